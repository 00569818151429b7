// The financial-statement layout: the balance sheet followed by the income statement, whose
// part the overview's profit adds up. One layout only: the company allows no other
// (SYS:MULTIPLESTATEMENTS 0), and the overview's printed series read every layout's lines.
#include <vector>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct LayoutLine {
    const char* description;
    char type;        // H heading, M lists member accounts, T totals lines
    const char* accountTypes; // the accounts a member line takes (by chart type)
    char creditDebit;
    std::vector<int> totals;  // for T: the lines it adds, by their place in the format (from 0)
    bool statementStart = false;
};

class Layout {
public:
    Layout(Books& b, Table& groups, Table& members) : b_(b), groups_(groups), members_(members) {}

    void write(uint16_t statement, uint16_t firstGroup, const std::vector<LayoutLine>& lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const LayoutLine& l = lines[i];
            const uint16_t group = uint16_t(firstGroup + i);
            groups_.clear()
                .set("GroupID", group)
                .set("Description", l.description)
                .set("CreditDebit", std::string(1, l.creditDebit))
                .set("SortID", group * 10)
                .set("StatementStart", l.statementStart ? 1 : 0)
                .set("Type", std::string(1, l.type))
                .set("HeadingType", l.type == 'H' ? "C" : "")
                .set("AllDepartments", 1)
                .set("StatementID", statement)
                .add();
            if (l.accountTypes)
                for (const Account& a : b_.accounts)
                    if (std::string_view(l.accountTypes).find(a.type) != std::string_view::npos)
                        member(group, a.number);
            for (int t : l.totals)
                members_.clear().set("GroupID", group).set("MemberType", "I").set("MemberGroupID", firstGroup + t).add();
        }
    }

private:
    void member(uint16_t group, const std::string& account)
    {
        members_.clear().set("GroupID", group).set("MemberType", "A").set("AccountNumber", account).add();
    }

    Books& b_;
    Table& groups_;
    Table& members_;
};

} // namespace

void writeStatement(Books& b)
{
    Table stmt(crvdata::GLSTMT);
    stmt.clear().set("StatementID", 1).set("Description", "Balance Sheet and Income Statement").add();
    Table groups(crvdata::GLGROUP);
    Table members(crvdata::GLGRPMEM);
    Layout layout(b, groups, members);

    // The equity line holds the current-earnings account, which shows the year's earnings.
    layout.write(1, 1,
                 {
                     {"[Company]", 'H', nullptr, 'D', {}},
                     {"Balance Sheet as of [Date]", 'H', nullptr, 'D', {}},
                     {"Cash", 'M', "C", 'D', {}},
                     {"Receivables", 'M', "R", 'D', {}},
                     {"Equipment and Jobs in Progress", 'M', "A", 'D', {}},
                     {"Total Assets", 'T', nullptr, 'D', {2, 3, 4}},
                     {"Payables", 'M', "PBV", 'C', {}},
                     {"Accrued Liabilities and Billings", 'M', "L", 'C', {}},
                     {"Total Liabilities", 'T', nullptr, 'C', {6, 7}},
                     {"Equity", 'M', "Q", 'C', {}},
                     {"Total Liabilities and Equity", 'T', nullptr, 'C', {8, 9}},
                     // The income statement: its first line opens it.
                     {"INCOME STATEMENT [Heading]", 'H', nullptr, 'C', {}, true},
                     {"Revenue", 'M', "S", 'C', {}},
                     {"Job Costs", 'M', "J", 'D', {}},
                     {"General and Administrative", 'M', "X", 'D', {}},
                     {"Net Income", 'T', nullptr, 'C', {12, 13, 14}},
                 });

}

} // namespace demo
