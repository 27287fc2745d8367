/*
 * Loads the HUD's text tables into one engine service and answers lookups by language and id. The
 * free functions fetch the service through Current() on each call and return an empty view or null
 * when there is no engine, no service or no such text. What they return points into the service's
 * tables, so it must not outlive them.
 */
#include "hud/HudTexts.h"

#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"

namespace zarn {

namespace {

// The variable exists for its initializer, which registers the factory during static
// initialization, before an engine can ask for the service.
[[maybe_unused]] const bool registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<HudTexts>(e.config().contentDir / "texts")); });

std::string_view TextOf(const std::string* s) {
  return s ? std::string_view(*s) : std::string_view();
}

}  // namespace

HudTexts::HudTexts(const std::filesystem::path& dir) {
  // Leaves every table without entries, so each Find returns null.
  if (!std::filesystem::is_directory(dir)) return;
  subtitles.Read({dir / "subtitles.json", {"subtitles"}}, "subtitles", kSubtitleCount);
  notifications.Read({dir / "notifications.json", {"notifications"}}, "notifications",
                     kNotificationCount);
  notes.Read({dir / "notes.json", {"notes"}}, "notes", kNoteCount);
  const texts::File hud(dir / "hud.json", {"skipHint", "finalPanel"});
  skipHint.ReadOne(hud, "skipHint");
  finalPanel.ReadOne(hud, "finalPanel");
}

const HudTexts* HudTexts::Current() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<HudTexts>() : nullptr;
}

std::string_view SubtitleText(int lang, int id) {
  const HudTexts* t = HudTexts::Current();
  return t ? TextOf(t->subtitles.Find(lang, id)) : std::string_view();
}

// Any language but 0 reads as Spanish here and in NoteTextFor: 5 gives the Spanish text, whereas
// SubtitleText gives an empty one.
std::string_view NotificationText(int lang, int id) {
  const HudTexts* t = HudTexts::Current();
  return t ? TextOf(t->notifications.Find(lang == 0 ? 0 : 1, id)) : std::string_view();
}

const NoteText* NoteTextFor(int lang, int id) {
  const HudTexts* t = HudTexts::Current();
  return t ? t->notes.Find(lang != 0 ? 1 : 0, id) : nullptr;
}

std::string_view SkipHintText(int lang) {
  const HudTexts* t = HudTexts::Current();
  return t ? TextOf(t->skipHint.Find(lang)) : std::string_view();
}

const FinalPanelText* FinalPanelFor(int lang) {
  const HudTexts* t = HudTexts::Current();
  return t ? t->finalPanel.Find(lang) : nullptr;
}

}  // namespace zarn
