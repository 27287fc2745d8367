#include "platform/core/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Errors.h"

namespace zarn {

namespace {

// nlohmann reports a byte offset; a person wants a line and a column.
std::string Where(std::string_view text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The parser's message starts with "[json.exception.parse_error.101] parse
// error at line 1, column 2: "; keep only its reason.
std::string Reason(const std::string& what) {
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Json ParseContentText(std::string_view text, const std::filesystem::path& path) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentError(path.string() + ": " + Where(text, e.byte) + ": " + Reason(e.what()));
  } catch (const Json::exception& e) {
    throw ContentError(path.string() + ": " + Reason(e.what()));
  }
}

Json ReadContentFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path.string() + ": cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseContentText(ss.str(), path);
}

bool ContentFileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace zarn
