/*
 * Gives components their memory, their names for the log, and the calls by which enabling and
 * starting routines reach the engine. Ordinary allocations come from the component pool and
 * over-aligned ones from the global heap, so each operator delete must mirror its operator new.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Pool.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scheduler.h"

namespace zarn {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
  return ComponentPool().Take(size);
}
void Component::operator delete(void* p, std::size_t size) noexcept {
  ComponentPool().Give(p, size);
}
void* Component::operator new(std::size_t size, std::align_val_t align) {
  return ::operator new(size, align);
}
void Component::operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
  // The unsized form: clang offers the sized global delete only with -fsized-deallocation.
  ::operator delete(p, align);
}

ObjectRef Component::objectRef() const {
  return ObjectRef(object_);
}
const std::string& Component::typeName() const {
  return type_->name;
}

std::string Component::describeForLog() const {
  return (object_ ? object_->path() : std::string("?")) + ":" + (type_ ? type_->name : "?");
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already changed when the engine hears of it. On an object that is not live, only
  // the flag is kept.
  if (object_ && object_->isLive()) Engine::current().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->isLive() && object_->activeInHierarchy();
}

void Component::StartRoutine(Routine routine) {
  // A destroyed component can own no new routine, so the request is dropped silently.
  if (destroyed_) return;
  Engine::current().scheduler().Start(*this, std::move(routine));
}

}  // namespace zarn
