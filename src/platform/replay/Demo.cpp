/*
 * Records a session's input as text and replays it against hashes of the game state. While
 * recording, DemoRecorder sits in front of the input's source: each poll captures devices and
 * screen, and EndFrame writes the frame's length, what changed, and a hash at whole seconds.
 * Demo::Load reads that back and checks every token, then PlayDemo makes a DemoPlayback the source
 * and steps the engine frame by frame. Frames hold only differences, so both sides must start from
 * a default DemoInput, and DemoChanges and ApplyDemoChanges must change together.
 */
#include "platform/replay/Demo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/core/App.h"
#include "platform/core/Core.h"
#include "platform/core/Prefs.h"
#include "platform/input/InputService.h"
#include "platform/render/RenderService.h"
#include "platform/replay/StateHash.h"

namespace zarn {

namespace {

constexpr const char* kMagic = "zarn-demo 1";

// The %a form keeps every bit of the value, and strtod reads the same bits back. Rounded decimals
// could send a replay another way.
std::string Hex(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// strtod stops at the first character it cannot use, so comparing its end pointer refuses trailing
// text such as "1.5x". Decimal numbers written by hand are accepted too.
double ParseNumber(const std::string& s) {
  if (s.empty()) throw std::invalid_argument("empty number");
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) throw std::invalid_argument("not a number: " + s);
  return v;
}

int ParseInt(const std::string& s) {
  const double v = ParseNumber(s);
  if (v != static_cast<double>(static_cast<int>(v)))
    throw std::invalid_argument("not a whole number: " + s);
  return static_cast<int>(v);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) out.push_back(part);
  // getline reports no empty part after a final separator. Adding it makes "1," two parts, the
  // second of which then fails as an empty number.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

Vec2 ParsePair(const std::string& s) {
  const auto p = Split(s, ',');
  if (p.size() != 2) throw std::invalid_argument("expected X,Y: " + s);
  return {static_cast<float>(ParseNumber(p[0])), static_cast<float>(ParseNumber(p[1]))};
}

std::string Pair(Vec2 v) {
  return Hex(v.x) + "," + Hex(v.y);
}

// Order counts: the same fingers listed in another order are a change, because the replay has to
// hand over the same list.
bool SameTouches(const std::vector<TouchPoint>& a, const std::vector<TouchPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].fingerId != b[i].fingerId || !(a[i].position == b[i].position)) return false;
  return true;
}

DemoInput PolledNow(const DeviceState& devices) {
  DemoInput in;
  in.devices = devices;
  in.screenWidth = Display::width();
  in.screenHeight = Display::height();
  in.fullScreen = Display::fullScreen();
  return in;
}

}  // namespace

// Returns the first second passed and skips the rest: a jump from 0.5 to 3.2 returns 1 and leaves
// next_ at 4, so seconds 2 and 3 get no hash.
std::optional<int> SecondMarks::Reached(double unscaledTime) {
  // A frame's end lands a hair under a whole second after sums of 1/60.
  if (unscaledTime + 1e-9 < next_) return std::nullopt;
  const int second = next_;
  while (unscaledTime + 1e-9 >= next_) ++next_;
  return second;
}

// Tokens carry new values, not amounts of change, and floats are compared exactly, so the smallest
// movement is recorded.
std::string DemoChanges(const DemoInput& before, const DemoInput& after) {
  std::string out;
  auto add = [&](const std::string& token) {
    if (!out.empty()) out += ' ';
    out += token;
  };
  if (before.screenWidth != after.screenWidth || before.screenHeight != after.screenHeight ||
      before.fullScreen != after.fullScreen)
    add("s:" + std::to_string(after.screenWidth) + "," + std::to_string(after.screenHeight) + "," +
        (after.fullScreen ? "1" : "0"));
  const DeviceState& a = before.devices;
  const DeviceState& b = after.devices;
  // Controls and axes are written by index, which makes their numbering part of the file format:
  // renumbering them changes what existing demos mean.
  for (int i = 0; i < Control::kControlCount; ++i)
    if (a.down[static_cast<std::size_t>(i)] != b.down[static_cast<std::size_t>(i)])
      add((b.down[static_cast<std::size_t>(i)] ? "+" : "-") + std::to_string(i));
  for (int i = 0; i < kRawAxes; ++i)
    if (a.axes[static_cast<std::size_t>(i)] != b.axes[static_cast<std::size_t>(i)])
      add("a" + std::to_string(i) + ":" + Hex(b.axes[static_cast<std::size_t>(i)]));
  if (!(a.mousePosition == b.mousePosition)) add("m:" + Pair(b.mousePosition));
  if (!(a.mouseScroll == b.mouseScroll)) add("w:" + Pair(b.mouseScroll));
  if (!SameTouches(a.touches, b.touches)) {
    // The whole list is written whenever any finger differs. With no fingers left the token is a
    // bare "t:", which the reader takes as an empty list.
    std::string t = "t:";
    for (std::size_t i = 0; i < b.touches.size(); ++i) {
      if (i) t += ';';
      t += std::to_string(b.touches[i].fingerId) + "," + Pair(b.touches[i].position);
    }
    add(t);
  }
  return out;
}

// Writes into `input` token by token, so when one throws, those before it have already been
// applied.
void ApplyDemoChanges(const std::string& changes, DemoInput& input) {
  std::istringstream in(changes);
  std::string token;
  DeviceState& d = input.devices;
  while (in >> token) {
    const char kind = token[0];
    // Handled before the search for a colon, since these tokens have none.
    if (kind == '+' || kind == '-') {
      const int i = ParseInt(token.substr(1));
      if (i < 0 || i >= Control::kControlCount)
        throw std::invalid_argument("no such control: " + token);
      d.down[static_cast<std::size_t>(i)] = kind == '+';
      continue;
    }
    // Only an axis token has an index before its colon. The other kinds insist on the colon at
    // position 1, so "mx:1,2" is an unknown token and not a mouse move.
    const auto colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("unknown token: " + token);
    const std::string value = token.substr(colon + 1);
    if (kind == 'a') {
      const int i = ParseInt(token.substr(1, colon - 1));
      if (i < 0 || i >= kRawAxes) throw std::invalid_argument("no such axis: " + token);
      d.axes[static_cast<std::size_t>(i)] = static_cast<float>(ParseNumber(value));
    } else if (kind == 'm' && colon == 1) {
      d.mousePosition = ParsePair(value);
    } else if (kind == 'w' && colon == 1) {
      d.mouseScroll = ParsePair(value);
    } else if (kind == 't' && colon == 1) {
      d.touches.clear();
      if (!value.empty())
        for (const std::string& finger : Split(value, ';')) {
          const auto comma = finger.find(',');
          if (comma == std::string::npos) throw std::invalid_argument("expected ID,X,Y: " + finger);
          d.touches.push_back(
              {ParseInt(finger.substr(0, comma)), ParsePair(finger.substr(comma + 1))});
        }
    } else if (kind == 's' && colon == 1) {
      const auto p = Split(value, ',');
      if (p.size() != 3) throw std::invalid_argument("expected W,H,F: " + token);
      input.screenWidth = ParseInt(p[0]);
      input.screenHeight = ParseInt(p[1]);
      input.fullScreen = ParseInt(p[2]) != 0;
    } else {
      throw std::invalid_argument("unknown token: " + token);
    }
  }
}

// ---- recording ----

DemoRecorder::DemoRecorder(const std::filesystem::path& file, const std::string& language,
                           const std::string& prefsText, const std::vector<Resolution>& resolutions)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc) {
  if (!out_) throw ContentError(file.string() + ": cannot write the demo");
  out_ << kMagic << '\n';
  // JSON quoting escapes line breaks and quotes, so even a preference store of many lines stays on
  // the one line that the reader expects.
  out_ << "lang " << nlohmann::json(language).dump() << '\n';
  out_ << "prefs " << nlohmann::json(prefsText).dump() << '\n';
  out_ << "resolutions";
  for (const Resolution& r : resolutions) out_ << ' ' << r.width << 'x' << r.height;
  out_ << '\n';
}

// Gives the inner source back only while the recorder is still in front; a source set since then
// is left in place. After Close there is nothing to do, as input_ is null.
DemoRecorder::~DemoRecorder() {
  if (input_ && input_->source() == this) input_->SetSource(inner_);
}

void DemoRecorder::Attach(InputService& input) {
  // Without this test a second Attach would make the recorder its own inner source, and Poll would
  // call itself without end.
  if (input.source() == this) return;
  input_ = &input;
  inner_ = input.source();
  input.SetSource(this);
}

// The inner source fills the state first, so what is recorded is what the game receives. If a
// frame polls more than once, the last poll is the one written.
void DemoRecorder::Poll(DeviceState& state) {
  if (inner_) inner_->Poll(state);
  polled_ = PolledNow(state);
  havePoll_ = true;
}

std::optional<std::string> DemoRecorder::EndFrame(Engine& engine) {
  // A frame without a poll (none happens without input) keeps the last state.
  if (!havePoll_) polled_ = previous_;
  havePoll_ = false;
  // previous_ begins as a default DemoInput, so the first line carries everything that differs
  // from it, and playback starts from the same default.
  const std::string changes = DemoChanges(previous_, polled_);
  previous_ = polled_;
  out_ << "f " << Hex(dt_);
  if (!changes.empty()) out_ << ' ' << changes;
  out_ << '\n';
  const std::optional<int> second = marks_.Reached(engine.time().unscaledTime);
  if (!second) return std::nullopt;
  const std::string hash = HashText(StateHash(engine));
  // Written after the frame's own line, because the reader attaches a hash to the last frame it
  // has read.
  out_ << "h " << *second << ' ' << hash << '\n';
  return "state at " + std::to_string(*second) + " s: " + hash;
}

// A failed write raises the exit code to at least 5: 0 becomes 5, while 7 stays 7.
int DemoRecorder::Finish(int code) {
  std::string error;
  if (Close(&error)) return code;
  std::fprintf(stderr, "zarn: %s\n", error.c_str());
  return std::max(code, 5);
}

bool DemoRecorder::Close(std::string* error) {
  if (input_ && input_->source() == this) input_->SetSource(inner_);
  input_ = nullptr;
  // Writes are buffered, so a full disk may show only at this flush; the stream's state is read
  // after it.
  out_.flush();
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok && error) *error = file_.string() + ": the demo could not be written whole";
  return ok;
}

// ---- playback ----

Demo Demo::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot read the demo");
  Demo demo;
  demo.file = file;
  std::string line;
  int n = 0;
  auto fail = [&](const std::string& why) {
    throw ContentError(file.string() + ":" + std::to_string(n) + ": " + why);
  };
  if (!std::getline(in, line) || line != kMagic) {
    n = 1;
    fail("not a zarn demo (the first line must be \"" + std::string(kMagic) + "\")");
  }
  n = 1;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    // The token parsers know neither file nor line. Their invalid_argument is caught below and
    // thrown again through fail, which adds both.
    try {
      if (word == "f") {
        Frame f;
        const auto end = rest.find(' ');
        f.dt = ParseNumber(rest.substr(0, end));
        // Written as a negation so that NaN, which strtod accepts, is refused as well.
        if (!(f.dt >= 0) || f.dt > 1) fail("a frame's length must be 0 to 1 s");
        f.changes = end == std::string::npos ? "" : rest.substr(end + 1);
        // Each frame gets a fresh scratch input: this checks the form and index ranges of the
        // tokens, not the state they add up to.
        DemoInput scratch;
        ApplyDemoChanges(f.changes, scratch);  // checked now, not halfway through a replay
        f.line = n;
        demo.frames.push_back(std::move(f));
      } else if (word == "h") {
        if (demo.frames.empty()) fail("a hash before the first frame");
        const auto end = rest.find(' ');
        if (end == std::string::npos) fail("expected: h SECOND HASH");
        DemoCheck c;
        c.second = ParseInt(rest.substr(0, end));
        const std::string hex = rest.substr(end + 1);
        char* stop = nullptr;
        c.hash = std::strtoull(hex.c_str(), &stop, 16);
        if (hex.size() != 16 || stop != hex.c_str() + hex.size()) fail("a hash is 16 hex digits");
        // A second h line after the same frame replaces the first.
        demo.frames.back().check = c;
      } else if (word == "lang" || word == "prefs") {
        // With exceptions off, bad JSON yields a discarded value, which is not a string and so
        // ends in the same error as a wrong type.
        const nlohmann::json j = nlohmann::json::parse(rest, nullptr, false);
        if (!j.is_string()) fail("expected a quoted string after " + word);
        (word == "lang" ? demo.language : demo.prefs) = j.get<std::string>();
      } else if (word == "resolutions") {
        std::istringstream rs(rest);
        std::string r;
        while (rs >> r) {
          const auto x = r.find('x');
          if (x == std::string::npos) fail("a resolution is WIDTHxHEIGHT: " + r);
          demo.resolutions.push_back({ParseInt(r.substr(0, x)), ParseInt(r.substr(x + 1))});
        }
      } else {
        fail("unknown line \"" + word + "\"");
      }
    } catch (const std::invalid_argument& e) {
      fail(e.what());
    }
  }
  return demo;
}

// Each poll uses up one frame, so the engine has to poll once per step or the input drifts away
// from the frame lengths. Past the last frame the final state is held while next_ keeps counting.
void DemoPlayback::Poll(DeviceState& state) {
  if (next_ < demo_.frames.size()) {
    const Demo::Frame& f = demo_.frames[next_];
    ApplyDemoChanges(f.changes, current_);
  }
  ++next_;
  state = current_.devices;
  // A width of 0 means that no s: token has come yet, and the display then keeps its own size.
  if (current_.screenWidth > 0)
    if (RenderService* rs = RenderService::tryGet()) {
      rs->display().current.width = current_.screenWidth;
      rs->display().current.height = current_.screenHeight;
      rs->display().fullScreen = current_.fullScreen;
    }
}

ReplayOutcome PlayDemo(Engine& engine, const Demo& demo,
                       const std::function<void(const std::string&)>& print) {
  ReplayOutcome out;
  InputService* input = InputService::tryGet();
  if (!input) {
    out.matched = false;
    out.message = "the engine has no input service";
    return out;
  }
  if (!demo.resolutions.empty()) Display::SetAvailableResolutions(demo.resolutions);
  DemoPlayback playback(demo);
  input->SetSource(&playback);
  for (const Demo::Frame& f : demo.frames) {
    // Tested before each step, so a quit during the last recorded frame does not count as a
    // mismatch.
    if (engine.quitRequested()) {
      out.matched = false;
      out.message = "the game quit before the demo's end (" + demo.file.string() + ":" +
                    std::to_string(f.line) + ")";
      break;
    }
    engine.Step(f.dt);
    if (!f.check) continue;
    const std::uint64_t hash = StateHash(engine);
    print("state at " + std::to_string(f.check->second) + " s: " + HashText(hash));
    ++out.checks;
    if (hash != f.check->hash) {
      out.matched = false;
      out.message = "replay diverges at " + std::to_string(f.check->second) + " s: state " +
                    HashText(hash) + ", recorded " + HashText(f.check->hash);
      break;
    }
  }
  // playback lives on this function's stack, so the input must let go of it before the return. The
  // source set before the replay is not put back.
  input->SetSource(nullptr);
  return out;
}

// symlink_status does not follow links, so a linked prefs.json reads as none, as does one above
// the size limit. If the size cannot be read, file_size returns the largest value and the same
// test refuses it.
std::string ReadPrefsText(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = Prefs::DataDir(dataDir) / "prefs.json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return "";
  if (std::filesystem::file_size(file, ec) > Prefs::kMaxBytes) return "";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The order is the configured language, then the environment's, then "C" when that is neither
// English nor Spanish.
std::string RecordedLanguage(const std::string& configured) {
  if (!configured.empty()) return configured;
  switch (LanguageFromEnvironment()) {
    case SystemLanguage::English:
      return "en_US";
    case SystemLanguage::Spanish:
      return "es_ES";
    case SystemLanguage::Other:
      break;
  }
  return "C";
}

void WriteDemoPrefs(const Demo& demo, const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  // With no recorded preferences the directory is still created, but a prefs.json already in it is
  // left as it is.
  if (demo.prefs.empty()) return;
  std::ofstream out(dataDir / "prefs.json", std::ios::binary | std::ios::trunc);
  out << demo.prefs;
  if (!out) throw ContentError((dataDir / "prefs.json").string() + ": cannot write");
}

}  // namespace zarn
