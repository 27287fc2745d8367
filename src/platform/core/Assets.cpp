/*
 * Reads asset manifests and keeps them in two forms: typed clips by name, and the raw JSON by
 * section for readers that parse their own part. LoadManifest can be called for several files,
 * each adding to what is there. It validates the clips into a local list first, so a malformed
 * clip throws before either form has changed.
 */
#include "platform/core/Assets.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"

namespace zarn {

namespace {
const char* const kClipKinds[] = {"effect", "music", "voice", "ambient"};
}  // namespace

void AssetStore::LoadManifest(const std::string& path) {
  const Json j = ReadContentFile(path);
  if (!j.is_object()) throw ContentError(path + ": the manifest must be an object");
  // Check the clips before anything of this file is kept.
  std::vector<AudioClip> clips;
  if (j.contains("clips")) {
    const auto& list = j["clips"];
    if (!list.is_object()) throw ContentError(path + ": \"clips\" must be an object");
    for (const auto& [name, c] : list.items()) {
      const std::string at = path + ": clip \"" + name + "\"";
      AudioClip clip;
      clip.name = name;
      if (!c.is_object()) throw ContentError(at + " must be an object");
      // Keys not named here are ignored, and an absent one keeps its default: a clip given as {}
      // has length 1 and kind "effect".
      for (const auto& [key, v] : c.items()) {
        if (key == "length") {
          const auto len = NumberIn(v, 0, std::numeric_limits<float>::max());
          if (!len) throw ContentError(at + ", field length: expected a number of seconds");
          clip.length = static_cast<float>(*len);
        } else if (key == "file") {
          if (!v.is_string()) throw ContentError(at + ", field file: expected a file name string");
          clip.file = v.get<std::string>();
        } else if (key == "kind") {
          if (!v.is_string() || std::find(std::begin(kClipKinds), std::end(kClipKinds),
                                          v.get<std::string>()) == std::end(kClipKinds))
            throw ContentError(
                at + ", field kind: expected \"effect\", \"music\", \"voice\" or \"ambient\"");
          clip.kind = v.get<std::string>();
        }
      }
      clips.push_back(std::move(clip));
    }
  }
  // Sections merge all the way down, so that several files can each add
  // clips and controllers to "animations".
  for (const auto& [k, v] : j.items()) {
    // Only two objects merge; anything else is replaced by the later file. {"a": {"x": 1}}
    // followed by {"a": {"y": 2}} keeps both x and y.
    if (raw_.contains(k) && raw_[k].is_object() && v.is_object())
      raw_[k].update(v, true);
    else
      raw_[k] = v;
  }
  for (AudioClip& c : clips) AddClip(std::move(c));
}

void AssetStore::AddClip(AudioClip clip) {
  std::string name = clip.name;
  // A clip with a known name is overwritten in place. Map entries do not move, so AssetRef
  // pointers to it stay valid and see the new data.
  clips_[name] = std::move(clip);
}

const nlohmann::ordered_json& AssetStore::section(std::string_view name) const {
  // Shared by all lookups that miss, so that a reference can be returned without adding a section.
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  auto it = raw_.find(std::string(name));
  return it == raw_.end() ? empty : *it;
}

}  // namespace zarn
