#include "platform/siblings/crvgl/statement_reports.h"

#include <algorithm>

#include <string>

#include "crvdata/GLLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

namespace crvgl {

using namespace crvdata;

namespace {

const char* reportName(bool financial) { return financial ? "Financial Statement" : "Subsidiary Schedule"; }

} // namespace

void setStatementLimits(bool financialStatement, std::string_view description, uint16_t period, uint16_t format)
{
    GLL.Title = reportName(financialStatement);
    GLL.Description = description;
    GLL.FiscalPeriodFrom = period;
    StatementFormatToPrint = format;
    if (financialStatement) {
        GLL.FiscalPeriodTo = period;
        GLL.Account1 = "M";
        GLL.FiscalPeriodSelect = 1;
        GLL.AccountSelect = 1;
        GLL.SubsidiarySelect = 1;
    }
}


} // namespace crvgl
