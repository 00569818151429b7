#include "platform/siblings/crvmisc/gltrans_description.h"

#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"

namespace crvmisc {

void GLTRANSDESCRIPTION() { crvdata::GLTRANSDESC = crvdata::GLT.Description.view(); }

} // namespace crvmisc
