/*
 * Loads the title menu's texts into an engine service and hands them out through free functions
 * that need no engine reference. The accessors look up the current service on each call, choose a
 * table by member pointer and take one language's entry from it. With no engine, service or texts
 * folder they work on empty tables, so the menu gets blank text in place of an error. The string
 * views they return point into the service's tables and must not outlive it.
 */
#include "menus/TitleTexts.h"

#include "platform/core/Errors.h"

namespace zarn {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr int kChapterCount = 3;

[[maybe_unused]] const bool registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<TitleTexts>(e.config().contentDir / "texts")); });

// Row numbers in messages count from 1, so a bad record at index 0 is reported as "controls, row
// 1".
std::vector<TitleTexts::ControlRow> ReadControls(const texts::File& file) {
  const Json& rows = file.doc["controls"];
  const std::string at = file.path.string() + ": controls";
  if (!rows.is_array())
    throw ContentError(at + R"(: expected a list of rows {"keys": ..., "action": ...})");
  std::vector<TitleTexts::ControlRow> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string where = at + ", row " + std::to_string(i + 1);
    texts::CheckRecord(rows[i], where, {"keys", "action"});
    out.push_back({texts::ReadText(rows[i]["keys"], where + ", keys"),
                   texts::ReadText(rows[i]["action"], where + ", action")});
  }
  return out;
}

// English for any language but 1, as the menu always chose.
std::string_view Pick(const BilingualTable<>& table, int lang, int id = 0) {
  const std::string* s = table.Find(lang == 1 ? 1 : 0, id);
  return s ? std::string_view(*s) : std::string_view();
}

// The static empty table outlives the call, so the accessors can dereference the result without a
// null check.
const BilingualTable<>* Table(BilingualTable<> TitleTexts::*which) {
  static const BilingualTable<> none;
  const TitleTexts* t = TitleTexts::Current();
  return t ? &(t->*which) : &none;
}

// One tab before each entry keeps both columns off the panel's edge.
std::string Column(std::string TitleTexts::ControlRow::*field) {
  std::string out;
  const TitleTexts* t = TitleTexts::Current();
  if (!t) return out;
  for (const auto& row : t->controls) {
    // The tab makes out non-empty after the first row even if its field is empty, so both columns
    // keep the same line for the same row: A and B give tab A, CR LF, tab B.
    if (!out.empty()) out += kCrLf;
    out += "\t";
    out += row.*field;
  }
  return out;
}

}  // namespace

TitleTexts::TitleTexts(const std::filesystem::path& dir) {
  // Returning here leaves the tables and the controls list empty, which the accessors treat as
  // having no text.
  if (!std::filesystem::is_directory(dir)) return;
  const texts::File file(dir / "title.json", {"warning", "captions", "intro", "credits",
                                              "controlsTitle", "creditsTitle", "controls"});
  warning.Read(file, "warning", 2);
  captions.Read(file, "captions", kCaptionCount, {kControlsCaption});
  intro.Read(file, "intro", kChapterCount);
  credits.ReadOne(file, "credits");
  controlsTitle.ReadOne(file, "controlsTitle");
  creditsTitle.ReadOne(file, "creditsTitle");
  controls = ReadControls(file);
}

const TitleTexts* TitleTexts::Current() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<TitleTexts>() : nullptr;
}

namespace title {

std::string WarningText(int lang) {
  // First sentence, a blank and a break, three lines of one blank, the second.
  const BilingualTable<>& warning = *Table(&TitleTexts::warning);
  // Without texts both sentences are empty, yet the result still holds four lines of one blank and
  // a break, 12 characters.
  std::string out(Pick(warning, lang, 0));
  out += " ";
  out += kCrLf;
  for (int i = 0; i < 3; ++i) {
    out += " ";
    out += kCrLf;
  }
  out += Pick(warning, lang, 1);
  return out;
}

std::string_view Caption(int lang, int index) {
  return Pick(*Table(&TitleTexts::captions), lang, index);
}

std::string_view IntroText(int lang, int chapter) {
  return Pick(*Table(&TitleTexts::intro), lang, chapter);
}

std::string_view CreditsText(int lang) {
  return Pick(*Table(&TitleTexts::credits), lang);
}

std::string_view ControlsTitle(int lang) {
  return Pick(*Table(&TitleTexts::controlsTitle), lang);
}

std::string_view CreditsTitle(int lang) {
  return Pick(*Table(&TitleTexts::creditsTitle), lang);
}

std::string ControlsKeys() {
  return Column(&TitleTexts::ControlRow::keys);
}
std::string ControlsActions() {
  return Column(&TitleTexts::ControlRow::action);
}

}  // namespace title

}  // namespace zarn
