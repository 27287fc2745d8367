/*
 * Passes the id of a picked-up document to the reader on "GM".
 */
#include "hud/NoteObject.h"

#include "hud/Notes.h"

namespace zarn {

ZARN_REGISTER(NoteObject);

void NoteObject::GetNote() {
  gm = FindWithTag("GM");
  if (!gm) return;
  if (auto* notes = gm->GetComponent<Notes>()) notes->SetTextNote(id);
}

}  // namespace zarn
