#pragma once
// The director of the second house scene, on its object tagged "SME": the
// house director's fields and operations with a list of templates. Nothing
// in the code looks it up; its scene calls it.
#include <vector>

#include "platform/core/Core.h"
#include "story/SEM2.h"

namespace zarn {

class SEM3 : public HouseDirector {
 public:
  std::vector<ObjectRef> templates;  // template objects; not used

  static void describe(Describe<SEM3>& d) {
    d.base<HouseDirector>().field("templates", &SEM3::templates);
  }
};

}  // namespace zarn
