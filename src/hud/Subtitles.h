#pragma once
// Spoken and thought lines, item names, status lines and control hints on
// the one subtitle line, by id, in the language of the moment. A few ids
// chain the next line of a speech, play a sound or release the camera's
// forced look when they appear.
#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class Subtitles : public Component {
 public:
  Ref<UIText> subtitle;
  int lang = 0;  // language of the last request
  ObjectRef gm;

  // Language 1 starts the Spanish line, 0 the English one; any other value
  // does nothing at all, not even a clearing.
  void SetSubtitle(int text, float sec, float time);
  Routine ShowSubtitleEsp(int text, float sec, float time) { return Show(1, text, sec, time); }
  Routine ShowSubtitleEng(int text, float sec, float time) { return Show(0, text, sec, time); }
  Routine RemoveSubtitle(float sec);
  void PlaySound(int i);
  Routine DisableLookTarget(float sec);

  static void describe(Describe<Subtitles>& d) {
    d.field("subtitle", &Subtitles::subtitle)
        .field("lang", &Subtitles::lang)
        .field("gm", &Subtitles::gm)
        .op("SetSubtitle", &Subtitles::SetSubtitle)
        .op("ShowSubtitleEsp", &Subtitles::ShowSubtitleEsp)
        .op("ShowSubtitleEng", &Subtitles::ShowSubtitleEng)
        .op("RemoveSubtitle", &Subtitles::RemoveSubtitle)
        .op("PlaySound", &Subtitles::PlaySound)
        .op("DisableLookTarget", &Subtitles::DisableLookTarget);
  }

 private:
  Routine Show(int language, int text, float sec, float time);
  void RunExtras(int language, int text);
};

}  // namespace zarn
