#pragma once
// The title menu's texts in both languages (0 English, 1 Spanish), read from
// content/texts/title.json when the engine starts: the warning's two
// sentences, the button captions, the chapters' introductions, the credits,
// the screen titles and the controls table (English only).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hud/BilingualTable.h"
#include "platform/core/Engine.h"

namespace zarn {

class TitleTexts : public EngineService {
 public:
  // Captions by the index of `buttonsTxt`; 2 (controls) is left to the scene.
  static constexpr int kCaptionCount = 7;
  static constexpr int kControlsCaption = 2;

  struct ControlRow {
    std::string keys;
    std::string action;
  };

  // Reads `textsDir`/title.json; nothing without a texts folder. Throws
  // ContentError naming the file and the entry when it is not whole.
  explicit TitleTexts(const std::filesystem::path& textsDir);
  // The running engine's texts; null without an engine.
  [[nodiscard]] static const TitleTexts* Current();

  BilingualTable<> warning;  // ids 0 and 1: the two sentences
  BilingualTable<> captions;
  BilingualTable<> intro;  // by chapter
  BilingualTable<> credits;
  BilingualTable<> controlsTitle;
  BilingualTable<> creditsTitle;
  std::vector<ControlRow> controls;
};

namespace title {

// The warning panel: two sentences with blank lines between them.
[[nodiscard]] std::string WarningText(int lang);
// Caption of `buttonsTxt[index]`; empty for an index without a caption.
[[nodiscard]] std::string_view Caption(int lang, int index);
// The introduction of chapter 0, 1 or 2; empty outside.
[[nodiscard]] std::string_view IntroText(int lang, int chapter);
[[nodiscard]] std::string_view CreditsText(int lang);
// Titles of the controls and credits screens.
[[nodiscard]] std::string_view ControlsTitle(int lang);
[[nodiscard]] std::string_view CreditsTitle(int lang);
// The two columns of the controls screen (keys and buttons; actions).
[[nodiscard]] std::string ControlsKeys();
[[nodiscard]] std::string ControlsActions();

}  // namespace title

}  // namespace zarn
