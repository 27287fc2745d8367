/*
 * Keeps the registered cameras and video players, the display settings and the per-frame run of
 * image effects. A factory registered during static initialisation adds the service to an engine,
 * and the constructor lays the manifest's "display" section over the DisplayState defaults,
 * throwing ContentError on bad values. OnFrameEnd then takes the active cameras in list order and
 * runs their effects through the engine's Guard. The lists hold plain pointers and own nothing, so
 * an object must be removed before it is destroyed.
 */
#include "platform/render/RenderService.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Value.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"

namespace zarn {

namespace {
[[maybe_unused]] const bool g_registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<RenderService>(e.assets())); });

[[noreturn]] void Bad(const std::string& what) {
  throw ContentError("asset manifest, section \"display\": " + what);
}

int WholeNumber(const Json& j, const std::string& field) {
  // Empty both for a value that is not whole and for a whole number an int cannot hold; the
  // message below tells the two apart.
  const std::optional<int> n = j.is_number_integer() ? NumberAs<int>(j) : std::nullopt;
  if (!n)
    Bad(field + ": " + (j.is_number_integer() ? NumberMisfit<int>(j) : "expected a whole number"));
  return *n;
}

Resolution ReadResolution(const Json& j, const char* field) {
  if (!j.is_array() || j.size() < 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
    Bad(std::string(field) + ": expected [width, height]");
  Resolution r{WholeNumber(j[0], field), WholeNumber(j[1], field)};
  // The third element is optional: [1920, 1080] keeps the default refresh rate of 60.
  if (j.size() > 2 && j[2].is_number_integer()) r.refreshRate = WholeNumber(j[2], field);
  if (r.width <= 0 || r.height <= 0) Bad(std::string(field) + ": sizes must be positive");
  return r;
}

void ReadDisplay(const Json& j, DisplayState& d) {
  if (j.contains("resolutions")) {
    if (!j["resolutions"].is_array() || j["resolutions"].empty())
      Bad("resolutions: expected a list of [width, height]");
    d.resolutions.clear();
    for (const auto& r : j["resolutions"])
      d.resolutions.push_back(ReadResolution(r, "resolutions"));
  }
  if (j.contains("current")) d.current = ReadResolution(j["current"], "current");
  if (j.contains("fullScreen")) {
    if (!j["fullScreen"].is_boolean()) Bad("fullScreen: expected true or false");
    d.fullScreen = j["fullScreen"].get<bool>();
  }
  if (j.contains("quality")) {
    if (!j["quality"].is_array() || j["quality"].empty()) Bad("quality: expected a list of names");
    d.qualityNames.clear();
    for (const auto& n : j["quality"]) {
      if (!n.is_string()) Bad("quality: expected a list of names");
      d.qualityNames.push_back(n.get<std::string>());
    }
    // A new list selects its last name unless "qualityLevel" follows: three names give level 2.
    d.qualityLevel = static_cast<int>(d.qualityNames.size()) - 1;
  }
  if (j.contains("qualityLevel")) {
    d.qualityLevel = WholeNumber(j["qualityLevel"], "qualityLevel");
  }
  // Clamped last, once both the list and the level are final. The list has at least one name here,
  // so the upper bound is never below 0.
  d.qualityLevel = std::clamp(d.qualityLevel, 0, static_cast<int>(d.qualityNames.size()) - 1);
}
}  // namespace

RenderService::RenderService(const AssetStore& assets) {
  ReadDisplay(assets.section("display"), display_);
}

RenderService* RenderService::tryGet() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<RenderService>() : nullptr;
}

void RenderService::Remove(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

void RenderService::Remove(VideoPlayer& video) {
  videos_.erase(std::remove(videos_.begin(), videos_.end(), &video), videos_.end());
}

void RenderService::OnFrameEnd() {
  ++display_.frames;
  Engine& engine = Engine::current();
  // Copies kept as members so that a frame needs no storage of its own.
  frameCameras_.assign(cameras_.begin(), cameras_.end());
  for (Camera* cam : frameCameras_) {
    // An effect run earlier in this pass may have removed the camera, so the pointer is looked up
    // in the live list before it is used. Cameras added meanwhile wait for the next frame.
    if (std::find(cameras_.begin(), cameras_.end(), cam) == cameras_.end()) continue;
    if (!cam->isActiveAndEnabled()) continue;
    ImageEffect::Of(*cam, frameEffects_);
    for (ImageEffect* fx : frameEffects_)
      if (fx->isActiveAndEnabled()) engine.Guard(*fx, "OnRenderImage", [fx] { fx->RenderImage(); });
  }
}

}  // namespace zarn
