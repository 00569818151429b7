// The financial-statement layouts: format 1, the balance sheet followed by the income
// statement, whose part the overview's profit adds up; format 2, an income statement that shows
// each job cost type on its own line. The company allows several (SYS:MULTIPLESTATEMENTS 1).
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
    std::vector<int> accounts; // member accounts by their place in the chart, besides accountTypes
};

class Layout {
public:
    Layout(Books& b, Table& groups, Table& members) : b_(b), groups_(groups), members_(members) {}

    void write(uint16_t statement, uint16_t firstGroup, const std::vector<LayoutLine>& lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const uint16_t group = uint16_t(firstGroup + i);
            line(statement, firstGroup, group, uint16_t(group * 10), lines[i]);
        }
    }

    // One line with an id and place of its own, for a line added after the format's first
    // lines were laid out (their ids stay as they are).
    void line(uint16_t statement, uint16_t firstGroup, uint16_t group, uint16_t sort, const LayoutLine& l)
    {
        groups_.clear()
            .set("GroupID", group)
            .set("Description", l.description)
            .set("CreditDebit", std::string(1, l.creditDebit))
            .set("SortID", sort)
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
        for (int a : l.accounts)
            member(group, b_.accounts[size_t(a)].number);
        for (int t : l.totals)
            members_.clear().set("GroupID", group).set("MemberType", "I").set("MemberGroupID", firstGroup + t).add();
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
    // Each format names the lines behind the financial overview's categories (by the block's
    // word: 0 current assets, 3 total assets, 4 current liabilities, 8 equity, 9 total
    // liabilities and equity, 10 revenue, 11 direct costs, 13 overhead, 18 net profit, 19 to 24
    // the job cost types); the company's own block is format 1's.
    stmt.clear().set("StatementID", 1).set("Description", "Standard Statements");
    for (const auto& [word, group] : kStandardOverviewLines)
        stmt.set("OVAssignment", group, word);
    stmt.add();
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
                     {"Job Costs", 'T', nullptr, 'D', {17, 18, 19, 20, 21, 22}}, // the cost-type lines below
                     {"General and Administrative", 'M', "X", 'D', {}},
                     {"Net Income", 'T', nullptr, 'C', {12, 13, 14}},
                 });
    // The current assets, between the receivables and the equipment: what the financial
    // overview takes as current (its fixed assets are the rest of the total).
    layout.line(1, 1, 17, 45, {"Total Current Assets", 'T', nullptr, 'D', {2, 3}, false, {}});
    // The job costs by cost type, ahead of their total: the financial overview's cost lines.
    const char* const costTypes[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    for (uint16_t i = 0; i < 6; ++i)
        layout.line(1, 1, uint16_t(18 + i), uint16_t(131 + i),
                    {costTypes[i], 'M', nullptr, 'D', {}, false, {b.chart.costClosed[i]}});

    stmt.clear().set("StatementID", 2).set("Description", "Cost Type Statement");
    for (const auto& [word, group] : {std::pair{10, 103}, {11, 110}, {13, 112}, {18, 113}, {19, 104}, {20, 105},
                                      {21, 106}, {22, 107}, {23, 108}, {24, 109}})
        stmt.set("OVAssignment", group, word);
    stmt.add();
    const Chart& ch = b.chart;
    std::vector<LayoutLine> byType = {
        {"[Company]", 'H', nullptr, 'C', {}, true},
        {"Income Statement by Cost Type [Heading]", 'H', nullptr, 'C', {}},
        {"Revenue", 'M', "S", 'C', {}},
    };
    std::vector<int> costLines;
    for (size_t i = 0; i < 6; ++i) {
        costLines.push_back(int(byType.size()));
        byType.push_back({costTypes[i], 'M', nullptr, 'D', {}, false, {ch.costClosed[i]}});
    }
    const int totalCosts = int(byType.size());
    byType.push_back({"Total Job Costs", 'T', nullptr, 'D', costLines});
    const int gross = int(byType.size());
    byType.push_back({"Gross Profit", 'T', nullptr, 'C', {2, totalCosts}});
    const int overhead = int(byType.size());
    byType.push_back({"General and Administrative", 'M', "X", 'D', {}});
    byType.push_back({"Net Income", 'T', nullptr, 'C', {gross, overhead}});
    layout.write(2, 101, byType);

}

} // namespace demo
