#pragma once

namespace crvdata {

// Tells the data layer what the fields retyped since the first layouts were stored as, so a
// company made before its layouts were kept converts them when it opens.
void registerEarlierForms();

} // namespace crvdata
