#include "platform/siblings/crvap/aging_server.h"

#include "platform/siblings/crvap/crvap.h"

namespace crvap {

void PRINTAPAGINGSERVER() { PRINTAPAGINGSTANDARD(); }

} // namespace crvap
