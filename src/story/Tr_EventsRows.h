#pragma once
// Rows of the trigger-event catalogue kept beside Tr_Events.cpp: each scene
// family's file lists its ids and the small function each one runs, and
// the one dispatch table of Tr_Events looks them up after its own.
#include <span>

namespace zarn {

class Tr_Events;

struct TrEventRow {
  int id;
  void (*run)(Tr_Events&);
};

// Ids 38 to 49 (the house) and 72 to 90 (the later scenes):
// Tr_Events_House.cpp.
[[nodiscard]] std::span<const TrEventRow> HouseTrEventRows();
// Ids 50 to 71 (the laboratory): Tr_Events_Lab.cpp.
[[nodiscard]] std::span<const TrEventRow> LabTrEventRows();

}  // namespace zarn
