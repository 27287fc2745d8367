#include "platform/core/Settings.h"

#include "platform/core/ContentFile.h"
#include "platform/core/Errors.h"

namespace zarn {

namespace {

// Every engine reads its settings at start, so a bad file is reported before
// the first frame rather than when a menu first asks.
[[maybe_unused]] const bool g_registered =
    Engine::RegisterServiceFactory([](Engine& e) { (void)Settings::Of(e); });

// Store addresses go to the desktop's URL opener: only web addresses, never
// a local file or an argument the opener would read as an option.
bool IsWebAddress(const std::string& a) {
  return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0;
}

void CheckStore(const Json& store, const std::filesystem::path& file) {
  if (!store.is_object()) throw ContentError(file.string() + ": store: expected an object");
  for (const auto& [key, v] : store.items()) {
    const std::string at = file.string() + ": store." + key;
    if (!v.is_string()) throw ContentError(at + ": expected an address string");
    const std::string& a = v.get_ref<const std::string&>();
    if (!a.empty() && !IsWebAddress(a))
      throw ContentError(at + ": \"" + a +
                         "\" is not an http or https address; leave it empty for none");
  }
}

}  // namespace

std::unique_ptr<Settings> Settings::Read(const std::filesystem::path& file) {
  Json doc = Json::object();
  if (ContentFileExists(file)) doc = ReadContentFile(file);
  if (!doc.is_object()) throw ContentError(file.string() + ": the settings must be an object");
  if (doc.contains("store")) CheckStore(doc["store"], file);
  return std::unique_ptr<Settings>(new Settings(std::move(doc), file));
}

Settings& Settings::Of(Engine& engine) {
  if (Settings* s = engine.service<Settings>()) return *s;
  return engine.AddService(Read(engine.config().contentDir / "settings.json"));
}

std::string Settings::StoreAddress(std::string_view key) const {
  const Json& store = section("store");
  if (!store.is_object()) return {};
  auto it = store.find(std::string(key));
  return it == store.end() ? std::string() : it->get<std::string>();
}

const Json& Settings::section(std::string_view name) const {
  static const Json none;
  auto it = doc_.find(std::string(name));
  return it == doc_.end() ? none : *it;
}

}  // namespace zarn
