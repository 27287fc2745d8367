#pragma once
// How the game copes with a slow or failing ad network, for both kinds of
// ad: a failed load is tried again after a delay that doubles each time up
// to a ceiling, and a request to show an ad that has not loaded within a
// few seconds is dropped, so an ad never turns up later at an unrelated
// moment of play.
#include <algorithm>

#include "platform/ads/AdNetwork.h"

namespace zarn::adtiming {

// Seconds of real time a show request waits for its ad.
inline constexpr double kShowPatience = 5.0;
// Seconds of game time before the first retry of a failed load, and the most.
inline constexpr float kFirstRetry = 2.0f;
inline constexpr float kMaxRetry = 60.0f;

[[nodiscard]] inline float NextRetry(float delay) {
  return std::min(delay * 2.0f, kMaxRetry);
}

// What a watched load does on a frame: keep waiting, try again in `retryIn`
// seconds (and the next failure waits twice as long), or stop watching.
enum class LoadStep { Wait, Retry, Stop };
struct LoadWatch {
  LoadStep step;
  float retryIn;
};

[[nodiscard]] inline LoadWatch Watch(ads::AdStatus status, float& retryDelay) {
  if (status == ads::AdStatus::Failed) {
    const float in = retryDelay;
    retryDelay = NextRetry(retryDelay);
    return {LoadStep::Retry, in};
  }
  if (status != ads::AdStatus::Created && status != ads::AdStatus::Loading) {
    retryDelay = kFirstRetry;
    return {LoadStep::Stop, 0};
  }
  return {LoadStep::Wait, 0};
}

}  // namespace zarn::adtiming
