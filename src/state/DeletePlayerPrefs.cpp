/*
 * Wipes the stored preferences once, as the component starts.
 */
#include "state/DeletePlayerPrefs.h"

namespace zarn {

ZARN_REGISTER(DeletePlayerPrefs);

void DeletePlayerPrefs::OnStart() {
  PlayerPrefs::DeleteAll();
}

}  // namespace zarn
