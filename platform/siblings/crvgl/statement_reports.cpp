#include "platform/siblings/crvgl/statement_reports.h"

#include <string>

#include "crvdata/GLLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

namespace crvgl {

using namespace crvdata;

namespace {

const char* reportName(bool financial) { return financial ? "Financial Statement" : "Subsidiary Schedule"; }

// Reads the limits named by REPORTFILTER; false when there are none.
bool readLimits()
{
    if (GLLIMITS.open() != 0)
        return false;
    GLLIMITS.clear();
    GLL.LimitID = uint32_t(std::atoll(std::string(REPORTFILTER.clip()).c_str()));
    const bool found = GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0;
    GLLIMITS.close();
    return found;
}

void browseLimits(bool financial)
{
    struct Browse : crv::WindowManager {
        explicit Browse(bool f)
            : WindowManager(f ? "BrowseGLFinancialLimits" : "BrowseGLSubsidiaryLimits",
                            std::string(reportName(f)) + " Limits"),
              financial(f)
        {
            crv::Window& w = window();
            w.width = 260;
            w.height = 150;
            list = w.list({}, "180L(2)|M~Description~@s40@" "40R(2)|M~Period~@n4b@", &rows);
            w.place(list, 4, 4, 252, 120);
            print = w.button("&Print");
            w.place(print, 136, 130, 56, 15);
            closeButton = w.button("&Close");
            w.place(closeButton, 200, 130, 56, 15);
            w.ctl(closeButton).isCancel = true;
        }
        int init() override
        {
            if (const int r = WindowManager::init())
                return r;
            if (GLLIMITS.open() == 0) {
                GLLIMITS.set(GLLIMITS.KeyLimitID);
                while (GLLIMITS.next() == 0)
                    if (GLL.Title.clip() == reportName(financial))
                        rows.add({crv::Value(std::string(GLL.Description.clip())), crv::Value(GLL.FiscalPeriodFrom),
                                  crv::Value(GLL.LimitID)});
                GLLIMITS.close();
            }
            return 0;
        }
        int takeAccepted() override
        {
            const size_t row = window().ctl(list).selected;
            if (field() == print && row >= 1 && row <= rows.rowCount()) {
                REPORTFILTER = rows.cell(row, 3).text();
                financial ? PRINTGLFINDEPTBUDGET() : PRINTGLSUBSIDIARY();
            } else if (field() == closeButton) {
                close();
            }
            return WindowManager::takeAccepted();
        }
        bool financial;
        crv::TableRows rows;
        int list = 0, print = 0, closeButton = 0;
    } w(financial);
    w.run();
}

} // namespace

void setStatementLimits(bool financialStatement, std::string_view description, uint16_t period, uint16_t format)
{
    GLL.Title = reportName(financialStatement);
    GLL.Description = description;
    GLL.FiscalPeriodFrom = period;
    GLL.CostTypeFlags = int(format);
    if (financialStatement) {
        GLL.FiscalPeriodTo = period;
        GLL.Account1 = "M";
        GLL.FiscalPeriodSelect = 1;
        GLL.AccountSelect = 1;
        GLL.SubsidiarySelect = 1;
    }
}

uint32_t nextLimitID()
{
    const GLLIMITS_Record kept = GLL;
    uint32_t last = 0;
    GLLIMITS.set(GLLIMITS.KeyLimitID);
    while (GLLIMITS.next() == 0)
        last = std::max(last, GLL.LimitID);
    GLL = kept;
    return last + 1;
}

void PRINTGLFINDEPTBUDGET() { readLimits(); }
void PRINTGLSUBSIDIARY() { readLimits(); }
void BROWSEGLFINANCIALLIMITS() { browseLimits(true); }
void BROWSEGLSUBSIDIARYLIMITS() { browseLimits(false); }

} // namespace crvgl
