#include "crvm2/lensgrid/engine/prepare_view_build.h"

namespace crvm2::lensgrid {

std::string PrepareViewBuild() { return {}; }

} // namespace crvm2::lensgrid
