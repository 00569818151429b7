#include "platform/siblings/crvmisc/check_stocks.h"

namespace crvmisc {

namespace {

constexpr CheckStock kPayables[] = {
    {"9020", "Dot Matrix Form with check on bottom"},
    {"9021", "Dot Matrix Form with check on bottom"},
    {"9022", "Dot Matrix Form with check on top"},
    {"9022W", "Dot Matrix Form with check on top"},
    {"9024", "Dot Matrix Form with check on bottom"},
    {"9025", "Dot Matrix Form with check on top"},
    {"9039", "Laser form with check in middle"},
    {"9039(b)", "Laser form with check in middle"},
    {"9039L", "Laser form with check in middle"},
    {"9085", "Laser form with check on top"},
    {"9085(b)", "Laser form with check on top"},
    {"9099", "Laser form with check on bottom"},
    {"9099(b)", "Laser form with check on bottom"},
    {"9209", "Quickbooks compaible form with check on top"},
    {"Custom", "Custom Check Format (no image available)"},
    {"Magnetic", "Prints on blank check stock (requires magnetic toner)"},
    {"Quillmark", "User-designed check format"},
};

constexpr CheckStock kPayroll[] = {
    {"9000", "Dot Matrix Form with check on bottom"},
    {"9000M", "Dot Matrix Form with check on bottom"},
    {"9001", "Dot Matrix Form with check on bottom"},
    {"9004M", "Dot Matrix Form with check on bottom"},
    {"9020", "Dot Matrix Form with check on bottom"},
    {"9022", "Dot Matrix Form with check on top"},
    {"9022M", "Dot Matrix Form with check on top"},
    {"9024", "Dot Matrix Form with check on bottom"},
    {"9024M", "Dot Matrix Form with check on bottom"},
    {"9025", "Dot Matrix Form with check on top"},
    {"9025M", "Dot Matrix Form with check on top"},
    {"9039", "Laser form with check on top"},
    {"9039M", "Laser form with check on top (multi-rate)"},
    {"9039(b)", "Laser form with check on top (no shaded boxes)"},
    {"9039M(b)", "Laser form with check on top (multi-rate, no shaded boxes)"},
    {"9085", "Laser form with check in middle"},
    {"9085M", "Laser form with check in middle (multi-rate)"},
    {"9085(b)", "Laser form with check in middle (no shaded boxes)"},
    {"9085M(b)", "Laser form with check in middle (multi-rate,  no shaded boxes)"},
    {"9099", "Laser form with check on bottom"},
    {"9099M", "Laser form with check on bottom (multi-rate)"},
    {"9099(b)", "Laser form with check on bottom (no shaded boxes)"},
    {"9099M(b)", "Laser form with check in middle (multi-rate, no shaded boxes)"},
    {"9209", "Quickbooks compaible form with check on top"},
    {"9209M", "Quickbooks compaible form with check on top (multi-rate)"},
    {"9085(NGN)", "Laser form specific for Nigeria"},
    {"Custom", "Custom Check Format (no image available)"},
    {"Magnetic", "Prints on blank check stock (requires magnetic toner)"},
    {"Magnetic-M", "Prints on blank check stock (multi-rate, requires magnetic toner)"},
    {"Quillmark", "User-designed check format"},
};

} // namespace

std::span<const CheckStock> checkStocks(bool payables)
{
    return payables ? std::span<const CheckStock>(kPayables) : std::span<const CheckStock>(kPayroll);
}

CheckAt checkPlace(bool payables, const std::string& code)
{
    for (const CheckStock& s : checkStocks(payables)) {
        if (code != s.code)
            continue;
        const std::string d = s.description;
        if (code.rfind("Magnetic", 0) == 0 || d.find("on top") != std::string::npos)
            return CheckAt::Top;
        if (d.find("in middle") != std::string::npos)
            return CheckAt::Middle;
        if (d.find("on bottom") != std::string::npos)
            return CheckAt::Bottom;
        return CheckAt::None;
    }
    return CheckAt::None;
}

} // namespace crvmisc
