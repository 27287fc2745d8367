/*
 * Passes its id and amount to the GM's Inventory, then destroys itself.
 */
#include "player/Item.h"

#include "player/Inventory.h"

namespace zarn {

ZARN_REGISTER(Item);

void Item::GetItem() {
  if (auto* inv = FindWithTag<Inventory>("GM")) inv->AddItem(id, amount);
  Destroy(objectRef());
}

}  // namespace zarn
