// Scenario steps for the ad service:
//   ads-network on|off         the local network has (no) connection
//   ads-fail on|off            loads end without an ad
//   expect-ads KIND COUNTER N  KIND interstitial|rewarded; COUNTER one of
//                              created loadsStarted loaded failed showCalls shown closed rewards
//   expect-ad-overlay true|false
#include <limits>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/scenario/Steps.h"

namespace zarn::ads {
namespace {

// Fail has to leave this function, because the next line dereferences both pointers. The local
// network is also null when another network has been plugged in.
LocalAdNetwork& Local(scenario::StepContext& ctx) {
  auto* s = ctx.engine().service<AdService>();
  if (!s || !s->local()) ctx.Fail("no local ad network in this run");
  return *s->local();
}

bool OnOff(const scenario::StepArgs& a) {
  return a.OneOf(0, {"on", "off"}) == "on";
}
// Takes the arguments without a step context, so a bad word or count can be rejected with no
// engine at hand; the parsed value itself is dropped.
void CheckOnOff(const scenario::StepArgs& a) {
  a.Count(1, 1);
  (void)OnOff(a);
}

struct CounterName {
  const char* name;
  int AdCounters::*counter;
};
// A counter added to AdCounters needs a row here before a scenario can name it.
constexpr CounterName kCounters[] = {
    {"created", &AdCounters::created},     {"loadsStarted", &AdCounters::loadsStarted},
    {"loaded", &AdCounters::loaded},       {"failed", &AdCounters::failed},
    {"showCalls", &AdCounters::showCalls}, {"shown", &AdCounters::shown},
    {"closed", &AdCounters::closed},       {"rewards", &AdCounters::rewards},
};

// The counter named at argument 1.
int AdCounters::*CounterAt(const scenario::StepArgs& a) {
  const std::string& name = a.Word(1);
  for (const CounterName& c : kCounters)
    if (name == c.name) return c.counter;
  // Bad must not return, as there is no counter to give back for an unknown name.
  a.Bad("unknown ad counter \"" + name + "\"");
}

// The lambda is called on the spot, so the steps are registered while globals initialize.
[[maybe_unused]] const bool registered = [] {
  // Goes through the method and not the config field, because ads already loading need a new due
  // time when the connection changes.
  scenario::RegisterStep(
      "ads-network", [](scenario::StepContext& ctx) { Local(ctx).SetNetworkAvailable(OnOff(ctx)); },
      CheckOnOff);
  // Setting the field is enough here: the network reads it when a load ends, so loads already
  // under way are affected too.
  scenario::RegisterStep(
      "ads-fail", [](scenario::StepContext& ctx) { Local(ctx).config().failLoads = OnOff(ctx); },
      CheckOnOff);
  scenario::RegisterStep(
      "expect-ads",
      [](scenario::StepContext& ctx) {
        const std::string& kind = ctx.Word(0);
        // Any word but "interstitial" counts as rewarded, which relies on the argument check
        // admitting just the two kinds.
        const AdKind k = kind == "interstitial" ? AdKind::Interstitial : AdKind::Rewarded;
        // For "expect-ads rewarded shown 2" this reads the shown field of the rewarded counters,
        // which is then compared with 2.
        const int seen = Local(ctx).counters(k).*CounterAt(ctx);
        const int want = ctx.WholeNumber(2, 0, std::numeric_limits<int>::max());
        if (seen != want)
          ctx.Fail("ads " + kind + " " + ctx.Word(1) + ": expected " + std::to_string(want) +
                   ", saw " + std::to_string(seen));
      },
      [](const scenario::StepArgs& a) {
        a.Count(3, 3);
        (void)a.OneOf(0, {"interstitial", "rewarded"});
        (void)CounterAt(a);
        (void)a.WholeNumber(2, 0, std::numeric_limits<int>::max());
      });
  scenario::RegisterStep(
      "expect-ad-overlay",
      [](scenario::StepContext& ctx) {
        const bool want = ctx.Bool(0);
        // Asks the network itself, not the service's suspended flag, which follows at the next
        // sync.
        if (Local(ctx).overlayVisible() != want)
          ctx.Fail(std::string("ad overlay: expected ") + (want ? "shown" : "hidden"));
      },
      [](const scenario::StepArgs& a) {
        a.Count(1, 1);
        (void)a.Bool(0);
      });
  return true;
}();

}  // namespace
}  // namespace zarn::ads
