#include "crvm2/overview/activity/payroll/view_parts.h"

#include <algorithm>
#include <cstdint>

#include "crvdata/PREMP.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::payroll {

using namespace crvdata;

PictureSize fitPicture(PictureSize s, int maxHeight, int maxWidth)
{
    if (s.height > maxHeight) {
        s.width = std::max(1, int(int64_t(s.width) * maxHeight / s.height));
        s.height = maxHeight;
    }
    if (s.width > maxWidth) {
        s.height = std::max(1, int(int64_t(s.height) * maxWidth / s.width));
        s.width = maxWidth;
    }
    return s;
}

bool refusedRequest()
{
    const int req = GLOBALREQUEST;
    if (req != Request::Insert && req != Request::Delete)
        return false;
    StockWarning(req == Request::Insert ? 19 : 21);
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = Response::Cancelled;
    return true;
}

void emailEmployee()
{
    const std::string to(PRE.Email.clip());
    if (to.find('@') == std::string::npos) {
        crv::message("Please enter a valid email address.", "Unable to Send Email", crv::Icon::Information);
        return;
    }
    REPORTFILTER = "Email to " + std::string(PRE.FullName.clip()) + " <" + to + ">";
    if (Procedure p = findProcedure("SENDMESSAGE"))
        p();
}

int payString(crv::Window& w, bool sees, crv::Use use, const std::string& picture, crv::Str<18>& mask)
{
    const std::string name = use.name;
    const int f = sees ? w.string(std::move(use), picture) : w.string({crv::ref(mask), name}, "@s18");
    w.ctl(f).label = "?" + name;
    return f;
}

} // namespace crvm2::payroll
