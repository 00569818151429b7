// The financial statement and subsidiary schedule as plain listings of the statement lines'
// accounts for one period.
#include "platform/siblings/crvgl/financial_limits.h"

#include <cstdlib>
#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvar/listing.h"

namespace crvgl {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

namespace {

bool limitsOfFilter()
{
    GLLIMITS.clear();
    GLL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    return GLL.LimitID != 0 && GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0;
}

std::string amount(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

// masters: only the master lines (the schedule), else every account line of the format.
void listing(const char* title, bool masters)
{
    crvar::Opened files({&GLLIMITS, &GLGROUP, &GLGRPMEM, &GLBAL, &GLMASTER});
    if (!limitsOfFilter()) {
        crv::message("The report limits could not be found.", title, crv::Icon::Exclamation);
        return;
    }
    const uint16_t period = GLL.FiscalPeriodFrom;
    const uint16_t format = masters ? 0 : StatementFormatToPrint;
    crvar::Listing out(std::string(title) + " - Period " + std::to_string(period),
                       {{"Line", 2200}, {"Account", 900}, {"Description", 2200}, {"Period", 1100}, {"Year to Date", 1100}});
    GLGROUP.clear();
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        if ((format && GLG.StatementID != format) || (masters ? GLG.Type[0] != 'M' : GLG.Type[0] != 'M' && GLG.Type[0] != 'S'))
            continue;
        const uint16_t group = GLG.GroupID;
        const std::string caption(GLG.Description.clip());
        const bool credit = GLG.CreditDebit.clip() == "C";
        GLGRPMEM.clear();
        GLGM.GroupID = group;
        GLGRPMEM.set(GLGRPMEM.KeyGroupID, GLGRPMEM.KeyGroupID);
        while (GLGRPMEM.next() == 0 && GLGM.GroupID == group) {
            if (GLGM.AccountNumber.blank())
                continue;
            GLBAL.clear();
            GLBAL_.AccountNumber = GLGM.AccountNumber;
            GLBAL_.FiscalPeriod = period;
            Money month, year;
            if (GLBAL.fetch(GLBAL.KeyAccountFP) == 0)
                month = GLBAL_.Balance, year = GLBAL_.RunningBalance;
            if (credit)
                month.setRaw(-month.raw()), year.setRaw(-year.raw());
            GLMASTER.clear();
            GLM.AccountNumber = GLGM.AccountNumber;
            const std::string name = GLMASTER.fetch(GLMASTER.KeyAccount) == 0 ? std::string(GLM.Description.clip()) : "";
            out.line({caption, std::string(GLGM.AccountNumber.clip()), name, amount(month), amount(year)});
        }
    }
    out.finish();
}

void limitsBrowse(const char* procedure, const char* title, const char* report, void (*print)())
{
    crvar::Opened files({&GLLIMITS});
    static crv::FileManager limits([]() -> crv::data::File& { return GLLIMITS; }, "GLLimits");
    crv::WindowManager w(procedure, title);
    crv::BrowseClass b(w, limits);
    b.list({{"Limit ID", crv::ref(GLL.LimitID), "n6", 36, 'R'},
            {"Description", crv::ref(GLL.Description), "s40", 160},
            {"Period", crv::ref(GLL.FiscalPeriodFrom), "n4", 30, 'R'}});
    b.sortOrders({{"", GLLIMITS.KeyLimitID, crv::ref(GLL.LimitID)}});
    b.setFilter(std::string("GLL:Title='") + report + "'");
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        int feq;
        void (*print)();
        PrintButton(crv::BrowseClass& b, int feq, void (*print)()) : b(b), feq(feq), print(print) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            if (b.fetchSelected()) {
                REPORTFILTER = std::to_string(GLL.LimitID);
                print();
            }
            return crv::level::Notify;
        }
    } printButton(b, w.window().button("&Print"), print);
    w.addService(printButton);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace

void PRINTGLFINDEPTBUDGET() { listing("Financial Statement", false); }
void PRINTGLSUBSIDIARY() { listing("Subsidiary Schedule", true); }
void BROWSEGLFINANCIALLIMITS()
{
    limitsBrowse("BrowseGLFinancialLimits", "Financial Statement Limits", "Financial Statement", PRINTGLFINDEPTBUDGET);
}
void BROWSEGLSUBSIDIARYLIMITS()
{
    limitsBrowse("BrowseGLSubsidiaryLimits", "Subsidiary Schedule Limits", "Subsidiary Schedule", PRINTGLSUBSIDIARY);
}

} // namespace crvgl
