// Scenario steps that look at what the audio played:
//   expect-sound "clip"            the clip started at least once
//   expect-sound "clip" 2          ... exactly twice
//   expect-sound "clip" 0          ... never
//   expect-playing /Path true      the emitter on that object is playing
#include <limits>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scenario/Steps.h"

namespace zarn {
namespace {

// PlayCount returns an int, so this is the largest count that a step could be compared with.
constexpr int kMaxCount = std::numeric_limits<int>::max();

// Bad must not return when the service is null, because the next line dereferences it.
RecordingAudioBackend& Recording(scenario::StepContext& ctx) {
  auto* s = ctx.engine().service<AudioService>();
  if (!s) ctx.Bad("no audio service");
  return s->recording();
}

// The constant exists so that its initialiser registers the step. The first lambda runs the step;
// the second checks the arguments alone, with the same number range.
[[maybe_unused]] const bool g_expectSound = scenario::RegisterStep(
    "expect-sound",
    [](scenario::StepContext& ctx) {
      const std::string& clip = ctx.Word(0);
      // Counts from the last Clear of the recording, not from the previous step: after two plays,
      // an expected 2 passes and 1 fails.
      const int played = Recording(ctx).PlayCount(clip);
      if (ctx.args().size() > 1) {
        const int want = ctx.WholeNumber(1, 0, kMaxCount);
        if (played != want)
          ctx.Fail("sound \"" + clip + "\" played " + std::to_string(played) + " times, expected " +
                   std::to_string(want));
      } else if (played == 0) {
        ctx.Fail("sound \"" + clip + "\" never played");
      }
    },
    [](const scenario::StepArgs& a) {
      a.Count(1, 2);
      if (a.size() > 1) (void)a.WholeNumber(1, 0, kMaxCount);
    });

[[maybe_unused]] const bool g_expectPlaying = scenario::RegisterStep(
    "expect-playing",
    [](scenario::StepContext& ctx) {
      std::size_t next = 0;
      ObjectRef obj = ctx.TargetObject(0, &next);
      // TargetObject moves next past the words that name the object, so a word left over is the
      // flag. Without one, the emitter is expected to be playing.
      const bool want = next < ctx.args().size() ? ctx.Bool(next) : true;
      auto* src = obj ? obj->GetComponent<AudioSource>() : nullptr;
      if (!src) ctx.Fail("no sound emitter on " + (obj ? obj->path() : std::string("that object")));
      if (src->isPlaying() != want)
        ctx.Fail("emitter on " + obj->path() + (want ? " is not playing" : " is playing"));
    },
    [](const scenario::StepArgs& a) {
      // The allowed count depends on the target's length: if it ends at index 1, one or two
      // arguments pass.
      const std::size_t next = a.CheckTarget(0);
      a.Count(next, next + 1);
      if (a.size() > next) (void)a.Bool(next);
    });

}  // namespace
}  // namespace zarn
