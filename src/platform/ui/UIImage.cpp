#include "platform/ui/UIImage.h"

namespace zarn {

ZARN_REGISTER(UIImage);

}  // namespace zarn
