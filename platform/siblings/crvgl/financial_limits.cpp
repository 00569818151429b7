// The financial statement, as the module's statement tree builds it, and the subsidiary
// schedule of the master lines' accounts, for one period.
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

StatementSource& statementSource()
{
    static StatementSource s = nullptr;
    return s;
}

// The financial statement: the format's headings, lines and totals as the statement tree
// builds them.
void statement(const char* title)
{
    crvar::Opened files({&GLLIMITS});
    if (!limitsOfFilter()) {
        crv::message("The report limits could not be found.", title, crv::Icon::Exclamation);
        return;
    }
    const uint16_t period = GLL.FiscalPeriodFrom;
    std::vector<StatementPrintLine> lines;
    if (!statementSource() || !statementSource()(StatementFormatToPrint, period, lines)) {
        crv::message("The statement could not be built for this format.", title, crv::Icon::Exclamation);
        return;
    }
    crvar::Listing out(std::string(title) + " - Period " + std::to_string(period),
                       {{"Account", 1100}, {"Description", 3600}, {"Period", 1400, true}, {"Year to Date", 1400, true}});
    for (const StatementPrintLine& l : lines) {
        const std::string caption = std::string(size_t(l.indent) * 2, ' ') + l.caption;
        if (l.kind == StatementPrintLine::Heading)
            out.heading(caption);
        else if (l.kind == StatementPrintLine::Total)
            out.total({"", caption, amount(l.month), amount(l.year)});
        else
            out.line({l.account, caption, amount(l.month), amount(l.year)});
    }
    out.finish();
}

// The subsidiary schedule: each master line's accounts for the period, under the line's
// caption, with the line's total.
void schedule(const char* title)
{
    crvar::Opened files({&GLLIMITS, &GLGROUP, &GLGRPMEM, &GLBAL, &GLMASTER});
    if (!limitsOfFilter()) {
        crv::message("The report limits could not be found.", title, crv::Icon::Exclamation);
        return;
    }
    const uint16_t period = GLL.FiscalPeriodFrom;
    crvar::Listing out(std::string(title) + " - Period " + std::to_string(period),
                       {{"Account", 1100}, {"Description", 3600}, {"Period", 1400, true}, {"Year to Date", 1400, true}});
    GLGROUP.clear();
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        if (GLG.Type[0] != 'M')
            continue;
        const uint16_t group = GLG.GroupID;
        const std::string caption(GLG.Description.clip());
        const bool credit = GLG.CreditDebit.clip() == "C";
        Money monthTotal, yearTotal;
        bool any = false;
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
            if (!any)
                out.heading(caption);
            any = true;
            out.line({std::string(GLGM.AccountNumber.clip()), name, amount(month), amount(year)});
            monthTotal.setRaw(monthTotal.raw() + month.raw());
            yearTotal.setRaw(yearTotal.raw() + year.raw());
        }
        if (any)
            out.total({"", "Total " + caption, amount(monthTotal), amount(yearTotal)});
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

void setStatementSource(StatementSource source) { statementSource() = source; }
void PRINTGLFINDEPTBUDGET() { statement("Financial Statement"); }
void PRINTGLSUBSIDIARY() { schedule("Subsidiary Schedule"); }
void BROWSEGLFINANCIALLIMITS()
{
    limitsBrowse("BrowseGLFinancialLimits", "Financial Statement Limits", "Financial Statement", PRINTGLFINDEPTBUDGET);
}
void BROWSEGLSUBSIDIARYLIMITS()
{
    limitsBrowse("BrowseGLSubsidiaryLimits", "Subsidiary Schedule Limits", "Subsidiary Schedule", PRINTGLSUBSIDIARY);
}

} // namespace crvgl
