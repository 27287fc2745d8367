#include "platform/core/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/core/ContentFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"

namespace zarn {

namespace {

// Temporary names are unique per process and write, so two instances (or
// two engines in one process) never write into the same temporary file.
std::atomic<unsigned> g_writeSerial{0};

std::string TempPrefix(const std::filesystem::path& file) {
  return file.filename().string() + ".tmp-";
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads at most `limit` + 1 bytes, so that an oversized store is noticed
// without reading it all.
bool ReadUpTo(int fd, std::size_t limit, std::string& out) {
  char buf[8192];
  while (out.size() <= limit) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// The background writer: the caller leaves the latest store in `pending`
// and the thread writes it; stores that arrive while one is being written
// replace each other, so only the latest is written next.
struct Prefs::Writer {
  std::mutex mutex;
  std::condition_variable changed;  // a new store, a hold lifted, the end
  std::condition_variable written;  // a store written or given up
  std::optional<std::string> pending;
  unsigned long queued = 0;  // stores handed over
  unsigned long done = 0;    // of those, the ones written or given up
  int files = 0;             // store files written
  bool hold = false;
  bool stop = false;
  std::thread thread;  // last: it starts once the rest is there

  explicit Writer(const Prefs* prefs) : thread([this, prefs] { Loop(*prefs); }) {}
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      hold = false;
    }
    changed.notify_all();
    thread.join();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Loop(const Prefs& prefs) {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return (pending && !hold) || (stop && !pending); });
      if (!pending) return;  // stopping, and everything is written
      const std::string text = std::move(*pending);
      pending.reset();
      const unsigned long serial = queued;
      lock.unlock();
      const bool ok = prefs.WriteFile(text);
      lock.lock();
      done = serial;
      if (ok) ++files;
      written.notify_all();
    }
  }
};

Prefs::Prefs(std::filesystem::path file, PrefsWrites writes)
    : file_(std::move(file)), writes_(writes) {
  if (file_.empty()) return;
  Lock();
  if (!shared_) RemoveStaleTemporaries();
  Read();
  if (writes_ == PrefsWrites::InBackground) writer_ = std::make_unique<Writer>(this);
}

Prefs::~Prefs() {
  // The last change reaches the disk before the lock is let go: the next
  // run on this data directory reads what this one chose.
  writer_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void Prefs::Flush() {
  if (!writer_) return;
  std::unique_lock lock(writer_->mutex);
  writer_->written.wait(lock, [&] { return writer_->done == writer_->queued; });
}

int Prefs::filesWritten() const {
  if (!writer_) return filesWritten_;
  std::lock_guard lock(writer_->mutex);
  return writer_->files;
}

void Prefs::HoldWriterForTest(bool hold) {
  if (!writer_) return;
  {
    std::lock_guard lock(writer_->mutex);
    writer_->hold = hold;
  }
  writer_->changed.notify_all();
}

void Prefs::Lock() {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::string lockFile = file_.string() + ".lock";
  lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (lockFd_ < 0) {
    // Unknown whether another instance is there: behave as if one were.
    shared_ = true;
    log::Warn("preferences " + file_.string() + " cannot be locked (" + lockFile + ": " +
              std::strerror(errno) + "); another zarn on the same data directory would share them");
    return;
  }
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return;
  ::close(lockFd_);
  lockFd_ = -1;
  shared_ = true;
  log::Warn("preferences " + file_.string() +
            " are in use by another zarn on the same data directory; both write them and the "
            "last change wins (use --data-dir for a store of its own)");
}

void Prefs::RemoveStaleTemporaries() const {
  // What a killed writer left behind; only the lock holder may remove them,
  // since a sharing instance may be about to rename its own.
  std::error_code ec;
  const std::string prefix = TempPrefix(file_);
  for (const auto& e : std::filesystem::directory_iterator(file_.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) std::filesystem::remove(e.path(), ec);
  }
}

void Prefs::Read() {
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP)
      log::Warn("preferences " + file_.string() +
                " is a link, not a regular file; starting from the defaults and replacing it at "
                "the next change");
    else if (errno != ENOENT)
      log::Warn("preferences " + file_.string() + " cannot be read (" + std::strerror(errno) +
                "); starting from the defaults");
    return;
  }
  struct stat st {};
  std::string text;
  std::string problem;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    log::Warn("preferences " + file_.string() +
              " is not a regular file; starting from the defaults");
    return;
  }
  if (static_cast<std::size_t>(st.st_size) > kMaxBytes)
    problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
  else if (!ReadUpTo(fd, kMaxBytes, text))
    problem = std::string("cannot be read: ") + std::strerror(errno);
  else if (text.size() > kMaxBytes)  // grew while being read
    problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
  ::close(fd);
  Json j;
  if (problem.empty()) {
    try {
      j = ParseContentText(text, file_);
      if (!j.is_object()) problem = "not a JSON object";
    } catch (const ContentError& e) {
      problem = e.what();
    }
  }
  if (!problem.empty()) {
    SetAside(problem);
    return;
  }
  std::string badKeys;
  for (const auto& [k, v] : j.items()) {
    if (const auto n =
            WholeNumberIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
      values_[k] = static_cast<int>(*n);
    else
      badKeys += (badKeys.empty() ? "\"" : ", \"") + k + "\"";
  }
  if (!badKeys.empty())
    log::Warn("preferences " + file_.string() + ": " + badKeys +
              " not a whole number in the int range; using the default");
}

void Prefs::SetAside(const std::string& why) {
  values_.clear();
  const std::string aside = file_.string() + ".corrupt";
  std::error_code ec;
  if (!shared_) std::filesystem::rename(file_, aside, ec);
  log::Warn("preferences " + file_.string() + " unreadable (" + why + "); " +
            (shared_ || ec ? std::string() : "kept as " + aside + ", ") +
            "starting from the defaults");
}

void Prefs::SetInt(std::string_view key, int value) {
  if (auto it = values_.find(key); it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  Write();
}
int Prefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}
bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Write();
}
void Prefs::DeleteAll() {
  values_.clear();
  Write();
}

void Prefs::Write() {
  if (file_.empty()) return;
  Json j = Json::object();
  for (const auto& [k, v] : values_) j[k] = v;
  std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (text.size() > kMaxBytes) {
    log::Warn("preferences " + file_.string() + " would exceed " + std::to_string(kMaxBytes) +
              " bytes; not written");
    return;
  }
  if (!writer_) {
    if (WriteFile(text)) ++filesWritten_;
    return;
  }
  {
    std::lock_guard lock(writer_->mutex);
    writer_->pending = std::move(text);  // an older store not yet taken is never written
    ++writer_->queued;
  }
  writer_->changed.notify_one();
}

bool Prefs::WriteFile(const std::string& text) const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Write a fresh temporary file, flush it to disk, then rename it over the
  // store: a crash mid-write leaves the previous store intact. O_EXCL and
  // O_NOFOLLOW: a file or link planted under the temporary name is never
  // written through.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = file_.parent_path() / (TempPrefix(file_) + std::to_string(::getpid()) + "-" +
                                 std::to_string(g_writeSerial.fetch_add(1)));
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    log::Warn("cannot write preferences " + tmp + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, text);
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(tmp.c_str(), file_.c_str()) != 0) {
    log::Warn("cannot write preferences " + file_.string() + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the directory.
  if (const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::filesystem::path Prefs::DataDir(const std::filesystem::path& override) {
  if (!override.empty()) return override;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "zarn";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zarn";
  return std::filesystem::current_path() / ".zarn";
}

std::filesystem::path Prefs::CacheDir() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "zarn";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "zarn";
  return {};
}

namespace PlayerPrefs {
void SetInt(std::string_view key, int value) {
  Engine::current().prefs().SetInt(key, value);
}
int GetInt(std::string_view key, int fallback) {
  return Engine::current().prefs().GetInt(key, fallback);
}
bool HasKey(std::string_view key) {
  return Engine::current().prefs().HasKey(key);
}
void DeleteAll() {
  Engine::current().prefs().DeleteAll();
}
}  // namespace PlayerPrefs

}  // namespace zarn
