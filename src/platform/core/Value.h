#pragma once
// A loosely typed value for everything that reaches components by name:
// scenario steps, UI bindings and animation key-frame events.
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/Errors.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zarn {

using Json = nlohmann::ordered_json;

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, double, std::string, Vec3, Color, ObjectRef,
                               ComponentId, Json>;
  Value() = default;
  Value(bool b) : v_(b) {}                            // NOLINT
  Value(int i) : v_(static_cast<double>(i)) {}        // NOLINT
  Value(long long i) : v_(static_cast<double>(i)) {}  // NOLINT
  Value(float f) : v_(static_cast<double>(f)) {}      // NOLINT
  Value(double d) : v_(d) {}                          // NOLINT
  Value(std::string s) : v_(std::move(s)) {}          // NOLINT
  Value(const char* s) : v_(std::string(s)) {}        // NOLINT
  Value(const Vec3& v) : v_(v) {}                     // NOLINT
  Value(const Color& c) : v_(c) {}                    // NOLINT
  Value(ObjectRef o) : v_(o) {}                       // NOLINT
  Value(ComponentId c) : v_(c) {}                     // NOLINT
  Value(Json j) : v_(std::move(j)) {}                 // NOLINT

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

// A number as messages show it: whole numbers in full, others to six digits.
[[nodiscard]] std::string FormatNumber(double d);

// ---- checked numbers ----
// Numbers from outside (scene and preference files, scenarios, UI bindings)
// reach an int or a float only when they fit: converting NaN, infinity or a
// value out of the target's range is undefined behaviour, and a silent
// wrap-around (99999999999 read as 1215752191) is a wrong value.
//
//   if (auto n = NumberAs<int>(json)) level = *n; else warn(NumberMisfit<int>(json));
//   t = CheckedNumber<int>(value.AsNumber());  // throws a GameFault saying why

// Why `d` cannot be a T ("2.5 is not a whole number", "nan is not a finite
// number", "99999999999 is outside -2147483648 to 2147483647"), or empty when
// it can.
template <class T>
[[nodiscard]] std::string NumberMisfit(double d) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (!std::isfinite(d)) return FormatNumber(d) + " is not a finite number";
  if constexpr (std::is_integral_v<T>) {
    if (d != std::trunc(d)) return FormatNumber(d) + " is not a whole number";
    // 2^digits is exact in a double, unlike the largest value itself.
    const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lo = std::is_signed_v<T> ? -end : 0.0;
    if (d < lo || d >= end)
      return FormatNumber(d) + " is outside " + std::to_string(std::numeric_limits<T>::min()) +
             " to " + std::to_string(std::numeric_limits<T>::max());
  } else if constexpr (sizeof(T) < sizeof(double)) {
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return FormatNumber(d) + " is too large (at most " +
             FormatNumber(static_cast<double>(std::numeric_limits<T>::max())) + " either way)";
  }
  return {};
}

template <class T>
[[nodiscard]] std::optional<T> NumberAs(double d) {
  if (!NumberMisfit<T>(d).empty()) return std::nullopt;
  return static_cast<T>(d);
}

// The same for a JSON number. Whole numbers are compared as integers, so
// that large ones are judged exactly; anything but a number does not fit.
template <class T>
[[nodiscard]] std::string NumberMisfit(const Json& j) {
  if (!j.is_number()) return "expected a number";
  if constexpr (std::is_integral_v<T>) {
    const bool fits = j.is_number_unsigned()  ? std::in_range<T>(j.get<std::uint64_t>())
                      : j.is_number_integer() ? std::in_range<T>(j.get<std::int64_t>())
                                              : NumberMisfit<T>(j.get<double>()).empty();
    if (fits) return {};
    if (j.is_number_float()) return NumberMisfit<T>(j.get<double>());
    return j.dump() + " is outside " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  } else {
    return NumberMisfit<T>(j.get<double>());
  }
}

template <class T>
[[nodiscard]] std::optional<T> NumberAs(const Json& j) {
  if (!NumberMisfit<T>(j).empty()) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) return static_cast<T>(j.get<std::uint64_t>());
    if (j.is_number_integer()) return static_cast<T>(j.get<std::int64_t>());
  }
  return static_cast<T>(j.get<double>());
}

// `d` as a T, or a GameFault that says why not.
template <class T>
[[nodiscard]] T CheckedNumber(double d) {
  if (std::string why = NumberMisfit<T>(d); !why.empty()) throw GameFault(why);
  return static_cast<T>(d);
}

// A whole number written in full and nothing else: "3" and "-12", but not
// "3abc", "3.0", " 3", "+3" or a number outside T.
template <class T>
[[nodiscard]] std::optional<T> ParseWholeNumber(std::string_view s) {
  static_assert(std::is_integral_v<T>);
  T out{};
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
  return out;
}

}  // namespace zarn
