#pragma once
// Clears the preference store when it starts. Whether a scene carries it is
// up to the scene.
#include "platform/core/Core.h"

namespace zarn {

class DeletePlayerPrefs : public Component {
 public:
  void OnStart() override;
};

}  // namespace zarn
