#pragma once
// A private X server for the window tests: Xvfb picks a free display number
// itself (-displayfd), so tests running side by side never share one. Mesa
// draws OpenGL in software there.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zarn::testing {

class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // Quiet: its start-up chatter is not the test's output.
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      why_ = "cannot fork";
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
      why_ = "Xvfb did not start (is the xvfb package installed?)";
      Stop();
      return;
    }
    display_ = ":" + number;
  }
  ~Xvfb() { Stop(); }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  [[nodiscard]] bool ok() const { return !display_.empty(); }
  [[nodiscard]] const std::string& display() const { return display_; }
  [[nodiscard]] const std::string& why() const { return why_; }

 private:
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  pid_t pid_ = -1;
  std::string display_;
  std::string why_;
};

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs `command` through the shell with `env` (a "NAME=value ..." prefix)
// and collects what it printed.
inline ProcessResult RunCommand(const std::string& env, const std::string& command,
                                const std::filesystem::path& outFile) {
  const std::string line = env + " " + command + " >" + outFile.string() + " 2>&1";
  const int status = std::system(line.c_str());
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(outFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  return r;
}

// What a child `zarn play` under the server needs: the display, Mesa's
// software renderer, and no leak report (Mesa and X keep their caches);
// the setting goes last so that it wins over one from the caller.
inline std::string WindowEnv(const Xvfb& x) {
  return "env DISPLAY=" + x.display() +
         " LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ZARN_QUIET=1"
         " ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0";
}

}  // namespace zarn::testing
