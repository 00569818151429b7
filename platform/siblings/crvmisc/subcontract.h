#pragma once
// The miscellaneous module's subcontract windows, in the least form other modules call: the
// cost line of the subcontract shown read-only.
#include <string_view>

namespace crvmisc {

// The subcontract of a job's cost code (14 characters).
void VIEWSUBCONTRACT(std::string_view job, std::string_view costCode);
// The review of the subcontract of the cost line in the JCCOST buffer.
void UPDATEAPSUBREV();

} // namespace crvmisc
