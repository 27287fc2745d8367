#pragma once
// Small steps every menu repeats: switching panels, selecting a control for
// controller navigation, writing captions. Missing objects do nothing, as
// everywhere in the game; each step leaves a transcript line so a run shows
// which screen is up and what holds the selection.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn::menu {

// Shows or hides `obj`; the transcript names the object when it changes.
void Show(ObjectRef obj, bool val);
// Entry i of a scene list, or none when the list is shorter: a missing
// entry does nothing, it never stops the rest of a button's work.
template <class T>
[[nodiscard]] T Entry(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T{};
}
// Makes `obj` the UI's selected object (nothing when it already is).
void Select(ObjectRef obj);
// Lets every control of `obj` and its children take input, or none of them;
// they stay shown either way.
void SetInteractable(ObjectRef obj, bool val);
// The selection is a row of an open drop-down list: the UI's cancel closes
// the list, and a menu must not take the same press as its own back.
[[nodiscard]] bool SelectionInOpenList();
void Write(const Ref<UIText>& text, std::string_view value);
// The transcript line of a button press: "menu: PlayButton".
void Pressed(std::string_view op, bool ignored = false);
// Click sound and the selection sound of the menus.
inline constexpr int kClickSound = 18;
inline constexpr int kSelectSound = 17;
// An address from the "store" section of content/settings.json; empty when
// the file or the entry is missing.
[[nodiscard]] std::string StoreAddress(std::string_view key);

}  // namespace zarn::menu
