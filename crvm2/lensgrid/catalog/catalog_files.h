#pragma once
// The catalog's reads through the thread's record buffers, which they leave as the reads leave
// them; the files must be open (a file that is not gives the defaults).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "crvm2/lensgrid/catalog/catalog.h"

namespace crvm2::lensgrid {

// The USERDEF record of a master file into its buffer, or the default captions put in the
// buffer when it has none; its fifteen captions.
std::array<std::string, 15> loadUserDefined(std::string_view masterFile);
// Every PRDED record in record order; the buffer is left after the end of the file.
std::vector<DeductionName> loadDeductions();

} // namespace crvm2::lensgrid
