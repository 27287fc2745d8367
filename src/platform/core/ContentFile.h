#pragma once
// The one way to read a JSON content file (scenes, layers, assets, bindings,
// settings, text tables, preferences). A file that cannot be used throws a
// ContentError naming the file and, for bad JSON, the parser's own reason
// with its line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace zarn {

// Deepest nesting of lists and objects a content file may have. Real files
// stay far below it; a hostile one would otherwise exhaust the stack of
// every recursive walk over the document.
inline constexpr int kMaxContentDepth = 256;

// Reads and parses `path`. Throws ContentError when it cannot be opened or
// parsed, or nests deeper than kMaxContentDepth.
[[nodiscard]] Json ReadContentFile(const std::filesystem::path& path);

// Parses `text` as if it were the content of `path` (for messages).
[[nodiscard]] Json ParseContentText(std::string_view text, const std::filesystem::path& path);

// True when the file exists and can be opened; the readers of optional files
// ask before reading.
[[nodiscard]] bool ContentFileExists(const std::filesystem::path& path);

// Checked numbers for the readers: the value when `j` is a number of that
// kind within [lo, hi], none otherwise (a string, a fraction where a whole
// number is wanted, a value a narrower type would wrap or overflow).
[[nodiscard]] std::optional<long long> WholeNumberIn(const Json& j, long long lo, long long hi);
[[nodiscard]] std::optional<double> NumberIn(const Json& j, double lo, double hi);

}  // namespace zarn
