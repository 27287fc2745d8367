#pragma once
// Application services: system language, opening an address, quitting,
// the frame-rate target.
#include <string>
#include <string_view>

namespace zarn {

enum class SystemLanguage { English, Spanish, Other };

// From a locale string such as "es_ES.UTF-8": a value starting "es" is Spanish.
[[nodiscard]] SystemLanguage LanguageFromLocale(std::string_view locale);
// From LC_ALL, LC_MESSAGES and LANG, in that order of precedence.
[[nodiscard]] SystemLanguage LanguageFromEnvironment();

namespace Application {
[[nodiscard]] SystemLanguage systemLanguage();
// Opens the address in the platform's browser. Empty does nothing; headless
// runs only log it. The address is passed as one argument, never to a shell.
void OpenURL(std::string_view address);
void Quit();
void SetTargetFrameRate(int fps);
[[nodiscard]] int targetFrameRate();
[[nodiscard]] bool isHeadless();
}  // namespace Application

}  // namespace zarn
