#pragma once
// A symbol the video camera can record (tag "R_Object"); `point` is where
// an alien goes to look once it has been recorded.
#include "platform/core/Core.h"

namespace zarn {

class Symbol : public Component {
 public:
  ObjectRef point;

  static void describe(Describe<Symbol>& d) { d.field("point", &Symbol::point); }
};

}  // namespace zarn
