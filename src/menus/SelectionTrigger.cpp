#include "menus/SelectionTrigger.h"

namespace zarn {

ZARN_REGISTER(SelectionTrigger);

}  // namespace zarn
