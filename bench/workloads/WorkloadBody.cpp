#include "WorkloadBody.h"

namespace zarn::bench {

ZARN_REGISTER(WorkloadBody);

}  // namespace zarn::bench
