#include "crvm2/lensgrid/builders/source_spec.h"

namespace crvm2::lensgrid {

void addPayablesSpecs(std::vector<SourceSpec>&) {}

} // namespace crvm2::lensgrid
