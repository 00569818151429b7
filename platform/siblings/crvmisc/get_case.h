#pragma once
// The utility module's remembered capitals of an entry, per signed-on user, in its least form:
// kept in the station's "CNSetup.ini" under the section "Case " + USERID.
#include <string>
#include <string_view>

namespace crvmisc {

// GETCASE: request is three letters and the entry's name ("000CRH:ReportTitle"). "000" answers
// the stored case ("DEF", "CAP", "UPR", or "" when none is stored); "DEF", "CAP" or "UPR" stores
// that case and answers it ("" when it could not be stored, after saying why).
std::string GETCASE(std::string_view request);

} // namespace crvmisc
