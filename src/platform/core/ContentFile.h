#pragma once
// The one way to read a JSON content file (scenes, layers, assets, bindings,
// settings, text tables, preferences). A file that cannot be used throws a
// ContentError naming the file and, for bad JSON, the parser's own reason
// with its line and column.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace zarn {

// Reads and parses `path`. Throws ContentError when it cannot be opened or
// parsed.
[[nodiscard]] Json ReadContentFile(const std::filesystem::path& path);

// Parses `text` as if it were the content of `path` (for messages).
[[nodiscard]] Json ParseContentText(std::string_view text, const std::filesystem::path& path);

// True when the file exists and can be opened; the readers of optional files
// ask before reading.
[[nodiscard]] bool ContentFileExists(const std::filesystem::path& path);

}  // namespace zarn
