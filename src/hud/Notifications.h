#pragma once
// The current objective in the notification box, by id, in the language of
// the moment, after a delay and for a given time.
#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class Notifications : public Component {
 public:
  Ref<UIText> notification;
  int lang = 0;  // language of the last request
  ObjectRef notificationBox;
  ObjectRef gm;

  // Language 0 shows English; any other value Spanish.
  void SetNotification(int text, float sec, float time);
  Routine ShowNotificationEng(int text, float sec, float time) { return Show(0, text, sec, time); }
  Routine ShowNotificationEsp(int text, float sec, float time) { return Show(1, text, sec, time); }
  // Empties the text and hides the box, whatever another request showed.
  Routine RemoveNotification(float sec);

  static void describe(Describe<Notifications>& d) {
    d.field("notification", &Notifications::notification)
        .field("lang", &Notifications::lang)
        .field("notificationBox", &Notifications::notificationBox)
        .field("gm", &Notifications::gm)
        .op("SetNotification", &Notifications::SetNotification)
        .op("ShowNotificationEng", &Notifications::ShowNotificationEng)
        .op("ShowNotificationEsp", &Notifications::ShowNotificationEsp)
        .op("RemoveNotification", &Notifications::RemoveNotification);
  }

 private:
  Routine Show(int language, int text, float sec, float time);
};

}  // namespace zarn
