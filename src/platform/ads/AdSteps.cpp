// Scenario steps for the ad service:
//   ads-network on|off         the local network has (no) connection
//   ads-fail on|off            loads end without an ad
//   expect-ads KIND COUNTER N  KIND interstitial|rewarded; COUNTER one of
//                              created loadsStarted loaded failed showCalls shown closed rewards
//   expect-ad-overlay true|false
#include <string>

#include "platform/ads/AdService.h"
#include "platform/scenario/Steps.h"

namespace zarn::ads {
namespace {

LocalAdNetwork& Local(scenario::StepContext& ctx) {
  auto* s = ctx.engine().service<AdService>();
  if (!s || !s->local()) ctx.Fail("no local ad network in this run");
  return *s->local();
}

bool OnOff(scenario::StepContext& ctx) {
  const std::string& w = ctx.Word(0);
  if (w != "on" && w != "off") ctx.Bad("expected on or off, saw \"" + w + "\"");
  return w == "on";
}

int Counter(const AdCounters& c, const std::string& name, scenario::StepContext& ctx) {
  if (name == "created") return c.created;
  if (name == "loadsStarted") return c.loadsStarted;
  if (name == "loaded") return c.loaded;
  if (name == "failed") return c.failed;
  if (name == "showCalls") return c.showCalls;
  if (name == "shown") return c.shown;
  if (name == "closed") return c.closed;
  if (name == "rewards") return c.rewards;
  ctx.Bad("unknown ad counter \"" + name + "\"");
}

[[maybe_unused]] const bool registered = [] {
  scenario::RegisterStep("ads-network", [](scenario::StepContext& ctx) {
    Local(ctx).SetNetworkAvailable(OnOff(ctx));
  });
  scenario::RegisterStep(
      "ads-fail", [](scenario::StepContext& ctx) { Local(ctx).config().failLoads = OnOff(ctx); });
  scenario::RegisterStep("expect-ads", [](scenario::StepContext& ctx) {
    const std::string& kind = ctx.Word(0);
    if (kind != "interstitial" && kind != "rewarded")
      ctx.Bad("expect-ads takes interstitial or rewarded, saw \"" + kind + "\"");
    const AdKind k = kind == "interstitial" ? AdKind::Interstitial : AdKind::Rewarded;
    const int seen = Counter(Local(ctx).counters(k), ctx.Word(1), ctx);
    const int want = static_cast<int>(ctx.Number(2));
    if (seen != want)
      ctx.Fail("ads " + kind + " " + ctx.Word(1) + ": expected " + std::to_string(want) + ", saw " +
               std::to_string(seen));
  });
  scenario::RegisterStep("expect-ad-overlay", [](scenario::StepContext& ctx) {
    const bool want = ctx.Literal(0).AsBool();
    if (Local(ctx).overlayVisible() != want)
      ctx.Fail(std::string("ad overlay: expected ") + (want ? "shown" : "hidden"));
  });
  return true;
}();

}  // namespace
}  // namespace zarn::ads
