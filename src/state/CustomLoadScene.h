#pragma once
// Developer shortcut: key "9" adds "Orfanato", key "8" adds "House".
#include "platform/core/Core.h"

namespace zarn {

class CustomLoadScene : public Component {
 public:
  ObjectRef gm;

  void OnStart() override;
  void OnUpdate() override;

  static void describe(Describe<CustomLoadScene>& d) { d.field("gm", &CustomLoadScene::gm); }
};

}  // namespace zarn
