#pragma once
// A drop-down list. Clicking it (or submit while selected) opens the list:
// a child named "Dropdown List" drawn above everything else, holding a
// "Scrollbar" and a "Content" object whose rows are named "Item 0",
// "Item 1", ... (a Toggle each, on for the current option, with an
// "Item Label" text). The row of the current option is selected on
// opening; choosing a row sets `value`, calls `onValueChanged` with the
// index, closes the list and selects the drop-down again. Cancel, or a
// click outside the list, closes it without a change.
//
//   {"type": "Dropdown", "options": ["English", "Español"], "value": 0,
//    "captionText": "/Canvas/Lang/Label",
//    "onValueChanged": [{"target": "/Settings", "component": "GraphicsMenu", "op": "SetLang"}]}
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIText.h"

namespace zarn {

class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<UIText> captionText;
  float itemHeight = 30;    // canvas units per row
  int maxVisibleItems = 6;  // the list's height, in rows
  UIEvent onValueChanged;

  void Show();
  void Hide();
  [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
  [[nodiscard]] ObjectRef list() const { return list_; }

  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& more);
  // Writes the current option into the caption.
  void RefreshShownValue();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData&) override { Show(); }
  void OnSubmit() override { Show(); }
  void OnCancel() override { Hide(); }

  // Called by the rows of the open list.
  void Choose(int index);

  static void describe(Describe<Dropdown>& d) {
    d.base<Selectable>()
        .field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("captionText", &Dropdown::captionText)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("maxVisibleItems", &Dropdown::maxVisibleItems)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .op("Show", &Dropdown::Show)
        .op("Hide", &Dropdown::Hide)
        .op("SetValue", &Dropdown::SetValue)
        .op("RefreshShownValue", &Dropdown::RefreshShownValue);
  }

 private:
  void BuildRows(SceneObject& content);
  ObjectRef list_;
  ObjectRef blocker_;
};

}  // namespace zarn
