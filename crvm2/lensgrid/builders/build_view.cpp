#include "crvm2/lensgrid/builders/build_view.h"

namespace crvm2::lensgrid {

BuildOutcome BuildView() { return BuildOutcome::Built; }

} // namespace crvm2::lensgrid
