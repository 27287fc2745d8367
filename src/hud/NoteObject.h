#pragma once
// A readable document lying in a scene (tag "Note"); the use ray opens it.
#include "platform/core/Core.h"

namespace zarn {

class NoteObject : public Component {
 public:
  int id = 0;  // which document
  ObjectRef gm;

  void GetNote();

  static void describe(Describe<NoteObject>& d) {
    d.field("id", &NoteObject::id).field("gm", &NoteObject::gm).op("GetNote", &NoteObject::GetNote);
  }
};

}  // namespace zarn
