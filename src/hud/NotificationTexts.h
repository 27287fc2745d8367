#pragma once
// The objective texts, by id 0 to 24, in both languages
// (content/texts/notifications.json).
#include <string_view>

namespace zarn {

inline constexpr int kNotificationCount = 25;

// The text of `id`: English for `lang` 0, Spanish for any other value;
// empty outside the table.
[[nodiscard]] std::string_view NotificationText(int lang, int id);

}  // namespace zarn
