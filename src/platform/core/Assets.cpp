#include "platform/core/Assets.h"

#include <fstream>

#include "platform/core/Errors.h"

namespace zarn {

void AssetStore::LoadManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path + ": cannot open the asset manifest");
  nlohmann::ordered_json j;
  try {
    j = nlohmann::ordered_json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path + ": " + e.what());
  }
  if (!j.is_object()) throw ContentError(path + ": the manifest must be an object");
  // Sections merge all the way down, so that several files can each add
  // clips and controllers to "animations".
  for (const auto& [k, v] : j.items()) {
    if (raw_.contains(k) && raw_[k].is_object() && v.is_object())
      raw_[k].update(v, true);
    else
      raw_[k] = v;
  }
  if (j.contains("clips")) {
    const auto& clips = j["clips"];
    if (!clips.is_object()) throw ContentError(path + ": \"clips\" must be an object");
    for (const auto& [name, c] : clips.items()) {
      AudioClip clip;
      clip.name = name;
      if (!c.is_object()) throw ContentError(path + ": clip \"" + name + "\" must be an object");
      if (c.contains("length")) {
        if (!c["length"].is_number() || c["length"].get<float>() < 0)
          throw ContentError(path + ": clip \"" + name +
                             "\", field length: expected a number of seconds");
        clip.length = c["length"].get<float>();
      }
      if (c.contains("file")) clip.file = c["file"].get<std::string>();
      if (c.contains("kind")) clip.kind = c["kind"].get<std::string>();
      AddClip(std::move(clip));
    }
  }
}

void AssetStore::AddClip(AudioClip clip) {
  std::string name = clip.name;
  clips_[name] = std::move(clip);
}

const nlohmann::ordered_json& AssetStore::section(std::string_view name) const {
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  auto it = raw_.find(std::string(name));
  return it == raw_.end() ? empty : *it;
}

}  // namespace zarn
