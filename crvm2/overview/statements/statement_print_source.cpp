// The statement tree's build handed to the ledger's financial statement print, so the print
// shows the headings, lines and totals the tree shows, with the same figures.
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/statements/statement_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/siblings/crvgl/financial_limits.h"

namespace crvm2::statements {
namespace {

using namespace crvdata;

bool printLines(uint16_t format, uint16_t period, std::vector<crvgl::StatementPrintLine>& lines)
{
    crv::KeepBuffers kept(SYS);
    Statement s;
    buildStatement(s, {format, period, {}});
    // With department statements the tree shows one department at a time; the print shows the
    // balance sheet and the consolidated lines.
    const bool departments = SYS.IncomeStatementDepartments == 1;
    lines.clear();
    for (const StatementEntry& e : s.entries) {
        const std::string department(e.department.clip());
        if (departments && department != "BAL" && department != "CON")
            continue;
        crvgl::StatementPrintLine l;
        l.caption = std::string(e.description.clip());
        l.indent = e.indent;
        if (e.isHeading()) {
            l.kind = crvgl::StatementPrintLine::Heading;
        } else if (e.isLine()) {
            l.kind = e.type == "TO" || e.type == "CT" ? crvgl::StatementPrintLine::Total : crvgl::StatementPrintLine::Line;
            l.account = std::string(e.account.clip());
            l.month = natural(e, e.monthToDate);
            l.year = natural(e, e.yearToDate);
        } else {
            continue; // members show in the tree when a line is opened
        }
        lines.push_back(std::move(l));
    }
    return !lines.empty();
}

} // namespace

extern const bool printSourceSet;
const bool printSourceSet = (crvgl::setStatementSource(printLines), true);

} // namespace crvm2::statements
