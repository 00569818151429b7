#pragma once
// The statement chooser's lists: the balance sheet with one balance per line, the income
// statement with month and year to date, the subsidiary schedules of the master lines, and the
// over/under billings of the open jobs. Computed from the layout files for one period.
#include <cstdint>
#include <functional>
#include <string>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::financial {

struct BalanceRow { crv::Str<12> BSACCOUNT; crv::Str<60> BSDESC; Money BSBALANCE; };
struct IncomeRow { crv::Str<12> PLACCOUNT; crv::Str<60> PLDESC; Money PLMONTH, PLYEAR; };
struct ScheduleRow { crv::Str<12> SQACCOUNT; crv::Str<40> SQDESCRIPTION; Money SQMONTH, SQYEAR; };
crv::QueueFields queueFields(BalanceRow& r);
crv::QueueFields queueFields(IncomeRow& r);
crv::QueueFields queueFields(ScheduleRow& r);

struct StatementLists {
    crv::Queue<BalanceRow> balance;
    crv::Queue<IncomeRow> income;
    crv::Queue<ScheduleRow> schedules;
    // The year's earnings of the format's income statement, profit positive: what the
    // current-earnings account shows on the balance sheet.
    Money earnings;
};

struct ListInputs {
    uint16_t format = 1;
    std::string department;    // the income lines shown with departmental statements
    uint16_t period = 0;       // CURRENTFISCALPERIOD
    std::string company;       // "[Company]"
};

// Fills the three lists; reads SYSTEMS, GLGROUP, GLGRPMEM, GLDEPMEM, GLBAL, GLMASTER and
// GLFISCAL (opened and closed here). Writes nothing.
void buildStatementLists(const ListInputs& in, StatementLists& out);

// Line members ("I") whose owning line no longer exists in the layout: how many there are.
// They are left as they are; the layout belongs to the general ledger.
int orphanLineMembers();

// The caption of a heading line as a list shows it (macros, indent, 35 characters).
std::string headingText(std::string_view caption, char headingType, bool income, std::string_view periodDate,
                        std::string_view company, std::string_view today);

struct OverUnder {
    Money under, over;
};
// Every job not closed: earned revenue (cost to date plus the profit earned in proportion)
// against its billings. progress(done, total) is called as jobs are read.
OverUnder overUnderBillings(const std::function<void(size_t, size_t)>& progress = {});

} // namespace crvm2::financial
