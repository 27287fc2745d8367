// The text tables: the first byte picks the file of content/texts/ that the
// rest stands in for; it is read as the game reads it, whole or rejected
// with one ContentError.
#include "FuzzSupport.h"
#include "hud/BilingualTable.h"
#include "hud/HudTexts.h"
#include "hud/NoteTexts.h"
#include "hud/NotificationTexts.h"
#include "hud/SubtitleTexts.h"
#include "menus/TitleTexts.h"
#include "platform/core/Errors.h"

namespace {

using namespace zarn;

void ReadHudFile(int which, const std::filesystem::path& file) {
  switch (which) {
    case 0: {
      BilingualTable<> t;
      t.Read({file, {"subtitles"}}, "subtitles", kSubtitleCount);
      break;
    }
    case 1: {
      BilingualTable<> t;
      t.Read({file, {"notifications"}}, "notifications", kNotificationCount);
      break;
    }
    case 2: {
      BilingualTable<NoteText> t;
      t.Read({file, {"notes"}}, "notes", kNoteCount);
      break;
    }
    default: {
      const texts::File hud(file, {"skipHint", "finalPanel"});
      BilingualTable<> skip;
      skip.ReadOne(hud, "skipHint");
      BilingualTable<FinalPanelText> panel;
      panel.ReadOne(hud, "finalPanel");
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const int which = data[0] % 5;
  const auto dir = fuzz::ScratchDir() / "texts";
  const auto file = dir / (which == 4 ? "title.json" : "table.json");
  fuzz::WriteBytes(file, fuzz::AsText(data + 1, size - 1));
  try {
    if (which == 4)
      TitleTexts title(dir);
    else
      ReadHudFile(which, file);
  } catch (const ContentError&) {
  }
  return 0;
}
