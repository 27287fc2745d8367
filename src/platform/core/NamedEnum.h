/*
 * Converts enum values to and from their names by linear search through a table that the enum's
 * author supplies. The macro generates a FieldTraits specialization whose four functions hand that
 * table to the shared NamedEnumTraits helpers. Reading checks against the table and lists the
 * accepted names on a mismatch, while writing falls back to a placeholder name.
 */
#pragma once
// Enum fields that scene files write by name ("TopToBottom") rather than by
// number; values set by code or a scenario may also be the enum's number. A
// type opts in with a name table and ZARN_NAMED_ENUM, beside the enum:
//
//   enum class Direction { LeftToRight, RightToLeft };
//   inline constexpr NamedEnumEntry<Direction> kDirectionNames[] = {
//       {Direction::LeftToRight, "LeftToRight"}, {Direction::RightToLeft, "RightToLeft"}};
//   ZARN_NAMED_ENUM(Direction, kDirectionNames);
#include <iterator>
#include <string>

#include "platform/core/Reflect.h"

namespace zarn {

// One row of a name table. The name is held as a bare pointer, so it must outlive the table, as a
// string literal does.
template <class E>
struct NamedEnumEntry {
  E value;
  const char* name;
};

namespace detail {
// N is the table's length, and taking the table by array reference lets the loops run over exactly
// its rows.
template <class E, std::size_t N>
struct NamedEnumTraits {
  using Table = const NamedEnumEntry<E> (&)[N];
  // The first matching row wins, so if two names share a value, Parse accepts both but only the
  // first is written back.
  static const char* NameOf(Table t, E v) {
    for (const auto& e : t)
      if (e.value == v) return e.name;
    // A value missing from the table does not fail here; Save and Get pass this text on.
    return "?";
  }
  // Needed for numbers, since a cast to an enum class can yield a value that no row lists.
  static bool Has(Table t, E v) {
    for (const auto& e : t)
      if (e.value == v) return true;
    return false;
  }
  // Matches the exact spelling, including case. On failure `*out` is left untouched, so a field
  // keeps its former value.
  static bool Parse(Table t, const std::string& s, E* out) {
    for (const auto& e : t)
      if (s == e.name) {
        *out = e.value;
        return true;
      }
    return false;
  }
  // Joins the names in table order for error messages, such as "LeftToRight, RightToLeft".
  static std::string Choices(Table t) {
    std::string out;
    for (const auto& e : t) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
  }
};
}  // namespace detail

}  // namespace zarn

// Use it in the global namespace or in zarn, where FieldTraits may be specialized, and before
// anything uses the traits of E. Load takes only names and reports a mismatch through the context,
// whereas Set also takes numbers and throws GameFault. With the Direction example above, Set turns
// 1 into RightToLeft and refuses 2. The number is checked before it is assigned, so a refused one
// leaves the field as it was.
#define ZARN_NAMED_ENUM(E, TABLE)                                                       \
  template <>                                                                           \
  struct zarn::FieldTraits<E> {                                                         \
    using N = ::zarn::detail::NamedEnumTraits<E, std::size(TABLE)>;                     \
    static void Load(E& t, const Json& j, LoadContext& c) {                             \
      if (!j.is_string() || !N::Parse(TABLE, j.get<std::string>(), &t))                 \
        c.Fail("expected one of " + N::Choices(TABLE));                                 \
    }                                                                                   \
    static Json Save(const E& t, const SaveContext&) { return N::NameOf(TABLE, t); }    \
    static Value Get(const E& t) { return std::string(N::NameOf(TABLE, t)); }           \
    static void Set(E& t, const Value& v) {                                             \
      if (v.is<double>()) {                                                             \
        const E n = static_cast<E>(::zarn::CheckedNumber<int>(v.AsNumber()));           \
        if (!N::Has(TABLE, n))                                                          \
          throw GameFault(v.ToString() + " is not one of " + N::Choices(TABLE));        \
        t = n;                                                                          \
        return;                                                                         \
      }                                                                                 \
      if (!N::Parse(TABLE, v.AsString(), &t))                                           \
        throw GameFault("\"" + v.AsString() + "\" is not one of " + N::Choices(TABLE)); \
    }                                                                                   \
  }
