#pragma once
// How the game copes with a slow or failing ad network, for both kinds of
// ad: a failed load is tried again after a delay that doubles each time up
// to a ceiling, and a request to show an ad that has not loaded within a
// few seconds is dropped, so an ad never turns up later at an unrelated
// moment of play.
#include <algorithm>

namespace zarn::adtiming {

// Seconds of real time a show request waits for its ad.
inline constexpr double kShowPatience = 5.0;
// Seconds of game time before the first retry of a failed load, and the most.
inline constexpr float kFirstRetry = 2.0f;
inline constexpr float kMaxRetry = 60.0f;

[[nodiscard]] inline float NextRetry(float delay) {
  return std::min(delay * 2.0f, kMaxRetry);
}

}  // namespace zarn::adtiming
