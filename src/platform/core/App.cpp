/*
 * Answers application-wide questions from the running engine where there is one, and from the
 * process environment otherwise. A language set in the engine's config wins over the locale
 * variables, and both go through LanguageFromLocale. OpenURL asks isHeadless whether to start a
 * process or only log.
 */
#include "platform/core/App.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transcript.h"

extern char** environ;

namespace zarn {

SystemLanguage LanguageFromLocale(std::string_view locale) {
  if (locale.size() >= 2 && (locale[0] == 'e' || locale[0] == 'E') &&
      (locale[1] == 's' || locale[1] == 'S'))
    return SystemLanguage::Spanish;
  // rfind with position 0 is a prefix test, so "en_GB.UTF-8" is English while "de_DE" falls
  // through to Other.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("en", 0) == 0)
    return SystemLanguage::English;
  return SystemLanguage::Other;
}

SystemLanguage LanguageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset. The first one with text decides, even if it yields Other.
    if (v && *v) return LanguageFromLocale(v);
  }
  return SystemLanguage::English;
}

namespace Application {
SystemLanguage systemLanguage() {
  const Engine* e = Engine::tryCurrent();
  if (e && !e->config().language.empty()) return LanguageFromLocale(e->config().language);
  return LanguageFromEnvironment();
}

void OpenURL(std::string_view address) {
  if (address.empty()) return;
  if (Transcript::enabled()) Transcript::Line("open address: " + std::string(address));
  if (isHeadless()) {
    log::Info("open address (headless, not opened): " + std::string(address));
    return;
  }
  // The address goes to xdg-open as one argument; no shell sees it.
  std::string arg(address);
  char prog[] = "xdg-open";
  // argv needs writable strings and a closing null, hence the local copies of the name and
  // address.
  char* argv[] = {prog, arg.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0)
    log::Warn("cannot start xdg-open for " + arg);
}

void Quit() {
  if (Engine* e = Engine::tryCurrent()) e->RequestQuit();
}
void SetTargetFrameRate(int fps) { Engine::current().time().targetFrameRate = fps; }
int targetFrameRate() { return Engine::current().time().targetFrameRate; }
bool isHeadless() {
  const Engine* e = Engine::tryCurrent();
  // No engine counts as headless, so OpenURL then starts no process.
  return !e || e->config().headless;
}
}  // namespace Application

}  // namespace zarn
