#include "platform/siblings/crvpr/email_vouchers.h"

#include <string>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvpr {

// The vouchers are mailed by the payroll module itself; without it nothing is sent, and the
// user is told so rather than shown a success.
void EMAILVOUCHERS()
{
    using namespace crvdata;
    const std::string kind(REPORTFILTER.clip());
    const std::string journal = std::to_string(crv::Number(DECIMALVARIABLE).toInt());
    crv::message("E-mailing the " + kind + " vouchers of journal " + journal +
                     " needs the payroll module, which is not part of this installation.",
                 "Email Vouchers", crv::Icon::Information);
}

} // namespace crvpr
