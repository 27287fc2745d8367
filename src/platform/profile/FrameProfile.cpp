/*
 * Times each engine step and divides it among subsystems, then writes the run as a plot and a JSON
 * file. BeginFrame sets the clock marks, each PhaseEnd within a frame charges the time since the
 * previous mark to one subsystem, and EndFrame stores the finished frame. Scene events go to a
 * list of their own and flag the current frame. Time after the last PhaseEnd counts in the total
 * but in no part, so the parts may add up to less.
 */
#include "platform/profile/FrameProfile.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/core/Scene.h"

namespace zarn {

namespace {
double Seconds(FrameProbe::Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Scene names come from content files: quotes and control characters are
// escaped so that the JSON stays JSON.
std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative and
    // be escaped as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}
}  // namespace

const char* SubsystemName(Subsystem s) {
  switch (s) {
    case Subsystem::Logic:
      return "logic";
    case Subsystem::Physics:
      return "physics";
    case Subsystem::Navigation:
      return "navigation";
    case Subsystem::Routines:
      return "routines";
    case Subsystem::Other:
      break;
  }
  return "other";
}

Subsystem SubsystemOf(std::string_view phase) {
  // The names must match the engine's phase strings exactly; an unknown one ends up in Other.
  if (phase == "OnStart" || phase == "OnFixedUpdate" || phase == "OnUpdate" ||
      phase == "OnLateUpdate")
    return Subsystem::Logic;
  if (phase == "services OnFixedStep (physics)") return Subsystem::Physics;
  if (phase == "services OnAfterUpdate") return Subsystem::Navigation;
  if (phase == "routines") return Subsystem::Routines;
  return Subsystem::Other;
}

FrameProfile& FrameProfile::Attach(Engine& engine) {
  auto owned = std::make_unique<FrameProfile>();
  owned->engine_ = &engine;
  // Read before SetFrameProbe below; afterwards the active probe is this one, and reports would be
  // forwarded to itself without end.
  owned->next_ = ActiveFrameProbe();
  FrameProfile& ref = engine.AddService(std::move(owned));
  SetFrameProbe(&ref);
  return ref;
}

FrameProfile::~FrameProfile() {
  // Hands the place back only while still holding it, so a probe set later is not displaced.
  if (ActiveFrameProbe() == this) SetFrameProbe(next_);
}

void FrameProfile::BeginFrame() {
  current_ = Frame{};
  inFrame_ = true;
  // Both marks share one reading, so the first phase is timed from the frame's start.
  start_ = last_ = Clock::now();
}

void FrameProfile::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  current_.total = Seconds(Clock::now() - start_);
  if (engine_) {
    current_.frame = engine_->time().frameCount;
    current_.time = engine_->time().unscaledTime;
  }
  frames_.push_back(current_);
}

void FrameProfile::PhaseEnd(const char* name) {
  if (inFrame_) {
    const auto now = Clock::now();
    // With phases ending 2 ms and 5 ms into the frame, the first is charged 2 ms and the second 3
    // ms; phases of one subsystem add up.
    current_.parts[static_cast<std::size_t>(SubsystemOf(name))] += Seconds(now - last_);
    last_ = now;
  }
  // Forwarded outside a frame too, so the earlier probe misses nothing.
  if (next_) next_->PhaseEnd(name);
}

void FrameProfile::Call(const Component& c, const char* callback, double seconds) {
  if (next_) next_->Call(c, callback, seconds);
}

void FrameProfile::OnSceneLoaded(Scene& scene) {
  Mark(scene, false);
}
void FrameProfile::OnSceneUnloading(Scene& scene) {
  Mark(scene, true);
}

void FrameProfile::Mark(Scene& scene, bool unload) {
  current_.load = true;
  Load l;
  // Frames are counted from the start of Step, so the one under way has
  // its number already.
  if (engine_) {
    l.frame = engine_->time().frameCount;
    l.time = engine_->time().unscaledTime;
  }
  l.scene = scene.name();
  l.unload = unload;
  loads_.push_back(std::move(l));
}

std::filesystem::path FrameProfile::JsonBeside(const std::filesystem::path& png) {
  std::filesystem::path json = png;
  json.replace_extension(".json");
  return json;
}

void FrameProfile::Write(const std::filesystem::path& png, const std::string& title) const {
  // A failed plot throws here, before the JSON file is opened.
  profile::Draw(frames_, loads_, title, png);
  const std::filesystem::path json = JsonBeside(png);
  std::ofstream out(json);
  if (!out) throw std::runtime_error(json.string() + ": cannot write the profile");
  // One record a line, times in microseconds: a long run stays a file a
  // person can page through and a script can read.
  out << "{\n  \"title\": " << JsonString(title) << ",\n  \"units\": \"us\",\n  \"frames\": [\n";
  char buf[256];
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    // The parts are indexed in Subsystem order, and 0.0167 s prints as 16700.0.
    std::snprintf(buf, sizeof buf,
                  "    {\"frame\": %d, \"time_s\": %.4f, \"total\": %.1f, \"logic\": %.1f, "
                  "\"physics\": %.1f, \"navigation\": %.1f, \"routines\": %.1f, \"other\": %.1f, "
                  "\"load\": %s}%s\n",
                  f.frame, f.time, f.total * 1e6, f.parts[0] * 1e6, f.parts[1] * 1e6,
                  f.parts[2] * 1e6, f.parts[3] * 1e6, f.parts[4] * 1e6, f.load ? "true" : "false",
                  i + 1 < frames_.size() ? "," : "");
    out << buf;
  }
  out << "  ],\n  \"loads\": [\n";
  for (std::size_t i = 0; i < loads_.size(); ++i) {
    const Load& l = loads_[i];
    std::snprintf(buf, sizeof buf, "    {\"frame\": %d, \"time_s\": %.4f, \"event\": \"%s\", ",
                  l.frame, l.time, l.unload ? "unloaded" : "loaded");
    // The name bypasses buf, so its length cannot cut the record short.
    out << buf << "\"scene\": " << JsonString(l.scene) << "}" << (i + 1 < loads_.size() ? "," : "")
        << '\n';
  }
  out << "  ]\n}\n";
  // Pushes buffered output to the file so that the check below sees late write errors.
  out.flush();
  if (!out) throw std::runtime_error(json.string() + ": cannot write the profile");
}

}  // namespace zarn
