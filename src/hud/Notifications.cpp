/*
 * Runs a request as a chain of routines: SetNotification picks the language, Show waits `sec` and
 * opens the box, then RemoveNotification waits `time` and closes it. With 2 and 5, the box opens
 * after 2 seconds and closes 5 later.
 */
#include "hud/Notifications.h"

#include "hud/NotificationTexts.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(Notifications);

void Notifications::SetNotification(int text, float sec, float time) {
  GameManager* game = FindGameManager(gm);
  // The language comes from the GameManager, so without one nothing is shown.
  if (!game) return;
  lang = game->lang;
  if (lang == 0)
    StartRoutine(ShowNotificationEng(text, sec, time));
  else
    StartRoutine(ShowNotificationEsp(text, sec, time));
}

Routine Notifications::Show(int language, int text, float sec, float time) {
  co_await Wait(sec);
  notificationBox->SetActive(true);
  // An id outside the table shows the box with whatever text it holds.
  if (text >= 0 && text < kNotificationCount)
    notification->SetText(std::string(NotificationText(language, text)));
  if (Transcript::enabled())
    Transcript::Line("notification shown: " + Transcript::Quote(notification->text()));
  StartRoutine(RemoveNotification(time));
}

Routine Notifications::RemoveNotification(float sec) {
  co_await Wait(sec);
  notification->SetText("");
  notificationBox->SetActive(false);
  if (Transcript::enabled()) Transcript::Line("notification hidden");
}

}  // namespace zarn
