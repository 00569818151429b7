// The financial-statement layouts: format 1, the balance sheet followed by the income statement
// (the overview's profit adds up its income part), and format 2, an income statement that
// shows each job-cost type on a line of its own with a gross profit.
#include <vector>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct LayoutLine {
    const char* description;
    char type;        // H heading, S single account, M lists member accounts, T totals lines
    const char* accountTypes; // the accounts a member line takes (by chart type)
    char creditDebit;
    std::vector<int> totals;  // for T: the lines it adds, by their place in the format (from 0)
    bool statementStart = false;
    int account = -1;         // for S: the account (index into the chart)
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
                .set("AccountNumber", l.account >= 0 ? b_.accounts[size_t(l.account)].number : std::string())
                .set("AllDepartments", 1)
                .set("StatementID", statement)
                .add();
            if (l.account >= 0)
                member(group, b_.accounts[size_t(l.account)].number);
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
    stmt.clear().set("StatementID", 2).set("Description", "Income Statement by Cost Type").add();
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

    const Chart& c = b.chart;
    std::vector<LayoutLine> byType = {
        {"[Company] - Income Statement by Cost Type [Heading]", 'H', nullptr, 'C', {}, true},
        {"Revenue", 'M', "S", 'C', {}},
    };
    for (int index : c.costClosed)
        byType.push_back({"", 'S', nullptr, 'D', {}, false, index});
    byType.push_back({"Total Job Costs", 'T', nullptr, 'D', {2, 3, 4, 5, 6, 7}});
    byType.push_back({"Gross Profit", 'T', nullptr, 'C', {1, 8}});
    byType.push_back({"Overhead", 'M', "X", 'D', {}});
    byType.push_back({"Net Income", 'T', nullptr, 'C', {9, 10}});
    // A single account line is captioned by its account.
    std::vector<std::string> captions;
    for (LayoutLine& l : byType)
        if (l.account >= 0)
            captions.push_back(b.accounts[size_t(l.account)].description);
    size_t caption = 0;
    for (LayoutLine& l : byType)
        if (l.account >= 0)
            l.description = captions[caption++].c_str();
    layout.write(2, 101, byType);
}

} // namespace demo
