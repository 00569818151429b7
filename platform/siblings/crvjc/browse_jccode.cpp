#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/lookups.h"

namespace crvjc {

void BROWSEJCCODE() { crvmisc::BROWSECOSTCODES(); }

} // namespace crvjc
