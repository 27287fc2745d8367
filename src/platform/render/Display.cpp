/*
 * Answers and changes the screen, quality and light-probe settings through one DisplayState, which
 * belongs to the render service when there is one and is a local fallback otherwise. State() looks
 * it up again on each call, so nothing here holds a stale copy. Changes of size, full screen or
 * quality level also put a line in the transcript when that is enabled.
 */
#include "platform/render/Display.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Transcript.h"
#include "platform/render/RenderService.h"

namespace zarn {

namespace {
// Without a running engine (tools, early start-up) the defaults answer.
DisplayState& State() {
  // The fallback is a separate object: settings made in it before a service exists are not carried
  // over to the service.
  if (RenderService* s = RenderService::tryGet()) return s->display();
  static DisplayState fallback;
  return fallback;
}

void Note(const std::string& what) {
  if (Transcript::enabled()) Transcript::Line(what);
}

std::string DisplayLine(const DisplayState& d) {
  char buf[64];
  // Even two 11-character ints with " full screen" make 43 characters, so the buffer holds them.
  std::snprintf(buf, sizeof buf, "display %dx%d%s", d.current.width, d.current.height,
                d.fullScreen ? " full screen" : " windowed");
  return buf;
}
}  // namespace

std::vector<Resolution> Display::resolutions() {
  return State().resolutions;
}
Resolution Display::currentResolution() {
  return State().current;
}
int Display::width() {
  return State().current.width;
}
int Display::height() {
  return State().current.height;
}
bool Display::fullScreen() {
  return State().fullScreen;
}

void Display::SetResolution(int width, int height, bool fullScreen) {
  // A size that is not positive drops the whole call, the full-screen flag included.
  if (width <= 0 || height <= 0) return;
  DisplayState& d = State();
  d.current.width = width;
  d.current.height = height;
  d.fullScreen = fullScreen;
  Note(DisplayLine(d));
}

void Display::SetFullScreen(bool fullScreen) {
  DisplayState& d = State();
  // An unchanged flag leaves no transcript line, unlike SetResolution, which writes one each time
  // it accepts a size.
  if (d.fullScreen == fullScreen) return;
  d.fullScreen = fullScreen;
  Note(DisplayLine(d));
}

void Display::SetAvailableResolutions(std::vector<Resolution> list) {
  State().resolutions = std::move(list);
}

const std::vector<std::string>& QualitySettings::names() {
  return State().qualityNames;
}
int QualitySettings::GetQualityLevel() {
  return State().qualityLevel;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  DisplayState& d = State();
  // With the six default names, level 9 becomes 5 and -1 becomes 0, which keeps the name lookup
  // below in range.
  d.qualityLevel = std::clamp(level, 0, static_cast<int>(d.qualityNames.size()) - 1);
  Note("quality " + std::to_string(d.qualityLevel) + " " +
       Transcript::Quote(d.qualityNames[static_cast<std::size_t>(d.qualityLevel)]));
}

void LightProbes::Tetrahedralize() {
  ++State().lightProbeRebuilds;
}
int LightProbes::tetrahedralizeCount() {
  return State().lightProbeRebuilds;
}

}  // namespace zarn
