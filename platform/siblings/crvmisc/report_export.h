#pragma once
// The report export of the miscellaneous module: a report's lines as a text file.
#include <string>

namespace crvmisc {

// Writes the lines of RXQUEUE, one a line, to a text file the user chooses. Returns the file
// written, or an empty text when the user cancelled or the file could not be written (which
// the user is told).
// The lines of a confidential report (pay or bank numbers) are written for this user alone.
std::string REPORTEXPORT(bool confidential = false);

} // namespace crvmisc
