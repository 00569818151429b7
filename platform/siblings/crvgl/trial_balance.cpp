// The ledger's trial balance: each account with a balance at the end of the limits' period, in
// the debit or the credit column, and the totals of both.
#include <cstdlib>
#include <string>

#include "crvdata/GLBAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/file_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/listing.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvmisc/book_figures.h"

namespace crvgl {

using namespace crvdata;

namespace {

std::string amount(const crv::Number& n) { return crv::clip(crv::left(crv::format(crv::Value(n), "n-21.2"))); }

crv::FileManager& limitsFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLLIMITS; }, "GLLimits");
    return m;
}

} // namespace

void PRINTGLTRIALBALANCE()
{
    crvar::Opened files({&GLLIMITS, &GLBAL, &GLMASTER});
    GLLIMITS.clear();
    GLL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    if (GLL.LimitID == 0 || GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0) {
        crv::message("The trial balance limits could not be found.", "Trial Balance", crv::Icon::Exclamation);
        return;
    }
    const uint16_t period = GLL.FiscalPeriodTo;
    crvar::Listing out("Trial Balance for Fiscal Period " + std::to_string(period),
                       {{"Account", 1200}, {"Description", 3300}, {"Debit", 1500, true}, {"Credit", 1500, true}});
    // Balances are debit-positive: a credit balance prints, unsigned, in the credit column.
    // Each account of the chart, its balance taken as every trial balance takes it.
    crv::Number debits, credits;
    GLMASTER.clear();
    GLMASTER.set(GLMASTER.KeyAccount);
    while (GLMASTER.next() == 0) {
        const std::string account = crv::clip(GLM.AccountNumber);
        const crv::Number balance = crvmisc::balanceAtPeriod(account, period);
        if (balance == crv::Number(0))
            continue;
        const bool debit = balance > crv::Number(0);
        const crv::Number shown = debit ? balance : crv::Number(0) - balance;
        out.line({account, crv::clip(GLM.Description), debit ? amount(shown) : "", debit ? "" : amount(shown)});
        (debit ? debits : credits) = (debit ? debits : credits) + shown;
    }
    if (out.lines())
        out.total({"", "Total", amount(debits), amount(credits)});
    out.finish();
}

void BROWSEGLTRIALBALANCELIMITS()
{
    crvar::Opened files({&GLLIMITS});
    crv::WindowManager w("BrowseGLTrialBalanceLimits", "Trial Balance Report Limits");
    crv::BrowseClass b(w, limitsFiles());
    b.list({{"Limit ID", crv::ref(GLL.LimitID), "n6", 36, 'R'},
            {"Description", crv::ref(GLL.Description), "s40", 160},
            {"Title", crv::ref(GLL.Title), "s30", 120}});
    b.sortOrders({{"", GLLIMITS.KeyLimitID, crv::ref(GLL.LimitID)}});
    b.setFilter("UPPER(GLL:Description)='TRIAL BALANCE'");
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        int feq;
        PrintButton(crv::BrowseClass& b, int feq) : b(b), feq(feq) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            if (b.fetchSelected()) {
                REPORTFILTER = std::to_string(GLL.LimitID);
                PRINTGLTRIALBALANCE();
            }
            return crv::level::Notify;
        }
    };
    PrintButton print(b, w.window().button("&Print"));
    w.addService(print);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvgl
