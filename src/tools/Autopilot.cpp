/*
 * Decides when a chapter's automated run is complete and reports how far it has got. CreditWatch
 * latches two moments in order, the last credit panel and then the title's return, so Observe has
 * to see the frames in sequence. StoryStep reads progress from whichever director is loaded, and
 * ProgressLine draws that text on stderr. Chapter names and script paths come from the small
 * helpers at the top.
 */
#include "tools/Autopilot.h"

#include <cstdio>
#include <sstream>

#include "platform/core/Core.h"
#include "state/CreditRoll.h"
#include "state/GameManager.h"
#include "story/SEM2.h"
#include "story/Scene_Events.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::tools {

bool IsChapter(std::string_view chapter) {
  for (std::string_view c : kChapters)
    if (c == chapter) return true;
  return false;
}

std::string ChapterList() {
  std::string s;
  for (std::string_view c : kChapters) {
    if (!s.empty()) s += ", ";
    s += c;
  }
  return s;
}

std::filesystem::path PlaythroughPath(const std::filesystem::path& contentDir,
                                      std::string_view chapter) {
  // "house" gives contentDir/playthroughs/house.zsc; the name isn't checked here, so an unknown
  // one still yields a path.
  return contentDir / "playthroughs" / (std::string(chapter) + ".zsc");
}

namespace {

bool LastCreditShown(GameManager* gm) {
  if (!gm) return false;
  const int last = std::end(kCreditRoll)[-1].gmObject;
  // The credit table and the manager's object list are separate, so a list too short for the last
  // row's index counts as not shown.
  if (last >= static_cast<int>(gm->objects.size())) return false;
  const ObjectRef& panel = gm->objects[last];
  return panel && panel->activeSelf();
}

}  // namespace

void CreditWatch::Observe(Engine& engine) {
  if (titleBackAt_) return;
  const double now = engine.time().unscaledTime;
  const bool title = engine.scenes().IsLoaded(kTitleScene);
  if (!creditsAt_) {
    // The remembered object serves only while it is still there and active; otherwise the whole
    // engine is searched again.
    SceneObject* held = manager_.get();
    GameManager* gm =
        held && held->activeInHierarchy() ? held->GetComponent<GameManager>() : nullptr;
    if (!gm) {
      gm = engine.FindComponent<GameManager>();
      manager_ = gm ? ObjectRef(&gm->gameObject()) : ObjectRef();
    }
    // Returning here keeps titleLeft_ untouched until the credits are seen, so the title's absence
    // during play can't count as leaving it.
    if (!LastCreditShown(gm)) return;
    creditsAt_ = now;
  }
  // The title menu counts only once it came back: loaded again after a frame
  // without it, not a title that never went away.
  if (!title) {
    titleLeft_ = true;
  } else if (titleLeft_) {
    titleBackAt_ = now;
  }
}

std::string CreditWatch::Shortfall() const {
  if (titleBackAt_) return "";
  if (!creditsAt_) return "the closing credits were never reached";
  return "the title menu did not come back after the closing credits";
}

std::string StoryStep(Engine& engine) {
  std::ostringstream s;
  auto flags = [&](const char* what, const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b ? 1 : 0;
    s << what << ' ' << n << '/' << v.size();
  };
  // The first director found wins, and the title is named only when there is none.
  if (auto* lab = engine.FindComponent<Scene_Events_Lab>()) {
    flags("laboratory events", lab->events);
  } else if (auto* house = engine.FindComponent<HouseDirector>()) {
    flags("house events", house->events);
  } else if (auto* island = engine.FindComponent<Scene_Events>()) {
    s << "island evCount " << island->evCount;
  } else if (engine.scenes().IsLoaded(kTitleScene)) {
    s << "title menu";
  }
  return s.str();
}

ProgressLine::ProgressLine(bool enabled)
    : enabled_(enabled), start_(std::chrono::steady_clock::now()) {}

ProgressLine::~ProgressLine() {
  if (shown_) std::fputs("\n", stderr);
}

void ProgressLine::Update(Engine& engine, int scriptLine, bool force) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // After Clear, shown_ is false, so the next Update draws even within 100 ms.
  if (!force && shown_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  const double wall = std::chrono::duration<double>(now - start_).count();
  const double game = engine.time().unscaledTime;
  std::string step = StoryStep(engine);
  if (step.empty()) step = "loading";
  char line[200];
  // 60 unscaled game seconds in 4 wall seconds print as 15x; text beyond the buffer is cut off.
  std::snprintf(line, sizeof line,
                "\r\033[Kautopilot: line %d | %s | game %.1f s | %.0fx real time", scriptLine,
                step.c_str(), engine.time().time, wall > 0 ? game / wall : 0.0);
  std::fputs(line, stderr);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!enabled_ || !shown_) return;
  std::fputs("\r\033[K", stderr);
  shown_ = false;
}

}  // namespace zarn::tools
