#include "platform/core/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Errors.h"

namespace zarn {

namespace {

// nlohmann reports a byte offset (one past the offending character); a
// person wants a line and a column.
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
  if (colon != std::string::npos) return what.substr(colon + 2);
  const auto tag = what.find("] ");
  return tag == std::string::npos ? what : what.substr(tag + 2);
}

// The byte one past the first bracket that opens a level beyond the limit,
// or 0. Linear, and done before parsing so that no deep tree is ever built.
std::size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxContentDepth) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

// The parser's DOM builder, keeping where a fault happened: nlohmann gives
// the position to the SAX handler but not in every exception (a number too
// large for a double comes as a range error without it).
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  PlacedDomParser(Json& root, std::string_view text)
      : json_sax_dom_parser(root, false), text(text) {}

  // `position` is one past the end of what the lexer read; for a number
  // that overflows, `token` is that number, and a person looks for where
  // it starts.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    byte = position;
    if (ex.id == 406 && !token.empty() && token.size() <= position &&
        text.substr(position - token.size(), token.size()) == token)
      byte = position - token.size() + 1;
    reason = Reason(ex.what());
    return json_sax_dom_parser::parse_error(position, token, ex);
  }

  std::string_view text;
  std::size_t byte = 0;
  std::string reason;
};

}  // namespace

Json ParseContentText(std::string_view text, const std::filesystem::path& path) {
  if (const std::size_t at = TooDeepAt(text))
    throw ContentError(path.string() + ": " + Where(text, at) +
                       ": lists and objects nested deeper than " +
                       std::to_string(kMaxContentDepth) + " levels");
  Json doc;
  PlacedDomParser sax(doc, text);
  try {
    if (Json::sax_parse(text.begin(), text.end(), &sax)) return doc;
  } catch (const Json::exception& e) {
    throw ContentError(path.string() + ": " + Reason(e.what()));
  }
  throw ContentError(path.string() + ": " + Where(text, sax.byte) + ": " + sax.reason);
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

// Range checks over the checked numbers of Value.h, so that what fits a type
// is decided in one place.
std::optional<long long> WholeNumberIn(const Json& j, long long lo, long long hi) {
  // A whole number is written as one: 3.0 is a fraction that happens to be whole.
  if (!j.is_number_integer()) return std::nullopt;
  const std::optional<long long> v = NumberAs<long long>(j);
  return v && *v >= lo && *v <= hi ? v : std::nullopt;
}

std::optional<double> NumberIn(const Json& j, double lo, double hi) {
  const std::optional<double> v = NumberAs<double>(j);
  return v && *v >= lo && *v <= hi ? v : std::nullopt;
}

}  // namespace zarn
