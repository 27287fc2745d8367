#pragma once
// A loosely typed value for everything that reaches components by name:
// scenario steps, UI bindings and animation key-frame events.
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zarn {

using Json = nlohmann::ordered_json;

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, double, std::string, Vec3, Color, ObjectRef,
                               ComponentId, Json>;
  Value() = default;
  Value(bool b) : v_(b) {}                                   // NOLINT
  Value(int i) : v_(static_cast<double>(i)) {}               // NOLINT
  Value(long long i) : v_(static_cast<double>(i)) {}         // NOLINT
  Value(float f) : v_(static_cast<double>(f)) {}             // NOLINT
  Value(double d) : v_(d) {}                                 // NOLINT
  Value(std::string s) : v_(std::move(s)) {}                 // NOLINT
  Value(const char* s) : v_(std::string(s)) {}               // NOLINT
  Value(const Vec3& v) : v_(v) {}                            // NOLINT
  Value(const Color& c) : v_(c) {}                           // NOLINT
  Value(ObjectRef o) : v_(o) {}                              // NOLINT
  Value(ComponentId c) : v_(c) {}                            // NOLINT
  Value(Json j) : v_(std::move(j)) {}                        // NOLINT

  template <class T>
  [[nodiscard]] bool is() const {
    return std::holds_alternative<T>(v_);
  }
  [[nodiscard]] bool isNone() const { return is<std::monostate>(); }
  [[nodiscard]] const Storage& storage() const { return v_; }

  // Strict conversions: a value of another kind throws a GameFault naming both.
  [[nodiscard]] bool AsBool() const;
  [[nodiscard]] double AsNumber() const;
  [[nodiscard]] const std::string& AsString() const;
  [[nodiscard]] Vec3 AsVec3() const;
  [[nodiscard]] Color AsColor() const;
  [[nodiscard]] ObjectRef AsObject() const;  // a component gives its object
  [[nodiscard]] Component* AsComponent() const;

  // Human-readable, as scenario messages and the transcript show values.
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] Json ToJson() const;
  // Equality as `expect` uses it: numbers within 1e-4, references by identity.
  [[nodiscard]] bool Matches(const Value& other) const;

 private:
  Storage v_;
};

}  // namespace zarn
