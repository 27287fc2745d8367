#pragma once
// The UI events a component can answer. A component implements the
// interfaces of the events it wants; the event system finds the first
// object, from the one under the pointer up through its parents, that has
// an active and enabled component implementing the interface, and calls
// every such component on that object.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zarn {

struct PointerEventData {
  int pointerId = -1;        // -1 the mouse, otherwise the finger id of a touch
  Vec2 position{0, 0};       // screen pixels, origin bottom-left
  Vec2 delta{0, 0};          // movement since the previous frame
  Vec2 pressPosition{0, 0};  // where the press began
  ObjectRef pointerEnter;    // the top-most UI object under the pointer
  ObjectRef pointerPress;    // the object that took the press
  bool dragging = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };
// The move's sign on each screen axis: +1 right or up, -1 left or down, else 0.
[[nodiscard]] inline int MoveRight(MoveDirection m) {
  return m == MoveDirection::Right ? 1 : m == MoveDirection::Left ? -1 : 0;
}
[[nodiscard]] inline int MoveUp(MoveDirection m) {
  return m == MoveDirection::Up ? 1 : m == MoveDirection::Down ? -1 : 0;
}

struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vec2 moveVector{0, 0};
  bool used = false;  // set by a handler that consumed the move
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& e) = 0;
};
// Hover in and out together, as most controls want them.
class IPointerHandler : public IPointerEnterHandler, public IPointerExitHandler {};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Press and release on the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
// Every frame the pressed pointer moves, to the object that took the press.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};

class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};
// Controller navigation, sent to the selected object.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& e) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit() = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel() = 0;
};

}  // namespace zarn
