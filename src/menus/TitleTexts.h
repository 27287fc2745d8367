#pragma once
// The title menu's texts in both languages (0 English, 1 Spanish).
#include <string>
#include <string_view>

namespace zarn::title {

// The warning panel: two sentences with blank lines between them.
[[nodiscard]] std::string WarningText(int lang);
// Caption of `buttonsTxt[index]`; empty for an index without a caption.
[[nodiscard]] std::string_view Caption(int lang, int index);
// The introduction of chapter 0, 1 or 2; empty outside.
[[nodiscard]] std::string_view IntroText(int lang, int chapter);
[[nodiscard]] std::string_view CreditsText(int lang);
// The two columns of the controls screen (keys and buttons; actions).
[[nodiscard]] std::string ControlsKeys();
[[nodiscard]] std::string ControlsActions();

}  // namespace zarn::title
