#pragma once
// Developer shortcut: "p" jumps from the laboratory to the house.
#include "platform/core/Core.h"

namespace zarn {

class ShortCuts : public Component {
 public:
  ObjectRef gm;

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<ShortCuts>& d) { d.field("gm", &ShortCuts::gm); }
};

}  // namespace zarn
