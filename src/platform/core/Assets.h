#pragma once
// Named assets from the asset manifest (content/assets.json). Scene fields
// name them; the loader resolves the names once.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zarn {

// A sound clip: the headless audio only needs its name and length; the
// window build plays `file` when present and a generated placeholder otherwise.
struct AudioClip {
  std::string name;
  float length = 1.0f;
  std::string file;
  std::string kind = "effect";  // "effect", "music", "voice", "ambient"
};

template <class T>
struct AssetKind;
template <>
struct AssetKind<AudioClip> {
  static constexpr const char* kind = "clips";
};

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(const T* a) : a_(a) {}
  [[nodiscard]] const T* get() const { return a_; }
  [[nodiscard]] explicit operator bool() const { return a_ != nullptr; }
  const T* operator->() const { return a_; }
  friend bool operator==(const AssetRef&, const AssetRef&) = default;

 private:
  const T* a_ = nullptr;
};

class AssetStore {
 public:
  // Throws ContentError naming the file and entry on a malformed manifest.
  void LoadManifest(const std::string& path);
  void AddClip(AudioClip clip);

  template <class T>
  [[nodiscard]] const T* Find(std::string_view name) const;

  [[nodiscard]] const std::map<std::string, AudioClip, std::less<>>& clips() const {
    return clips_;
  }
  // Manifest sections other kinds read for themselves (animations, videos).
  [[nodiscard]] const nlohmann::ordered_json& section(std::string_view name) const;

 private:
  std::map<std::string, AudioClip, std::less<>> clips_;
  nlohmann::ordered_json raw_ = nlohmann::ordered_json::object();
};

template <>
inline const AudioClip* AssetStore::Find<AudioClip>(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace zarn
