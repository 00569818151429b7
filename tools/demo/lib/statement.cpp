// One financial-statement layout, the income statement, so that the overview's profit has
// lines to add up: revenue, job costs and overhead, each listing its accounts.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeStatement(Books& b)
{
    Table stmt(crvdata::GLSTMT);
    stmt.clear().set("StatementID", 1).set("Description", "Income Statement").add();

    struct Section {
        const char* description;
        char type;        // H heading, M lists member accounts, T totals the lines above
        char accountType; // the accounts a member line takes
        char creditDebit;
    };
    // The heading opens the income-statement part (the profit-start flag); the layout has no
    // balance-sheet part.
    const Section sections[] = {
        {"INCOME STATEMENT", 'H', 0, 'C'},
        {"Revenue", 'M', 'S', 'C'},
        {"Job Costs", 'M', 'J', 'D'},
        {"General and Administrative", 'M', 'X', 'D'},
        {"Net Income", 'T', 0, 'C'},
    };
    Table groups(crvdata::GLGROUP);
    Table members(crvdata::GLGRPMEM);
    uint16_t group = 0;
    for (const Section& s : sections) {
        ++group;
        groups.clear()
            .set("GroupID", group)
            .set("Description", s.description)
            .set("CreditDebit", std::string(1, s.creditDebit))
            .set("SortID", group * 10)
            .set("StatementStart", group == 1 ? 1 : 0)
            .set("Type", std::string(1, s.type))
            .set("HeadingType", s.type == 'H' ? "C" : "")
            .set("AllDepartments", 1)
            .set("StatementID", 1)
            .add();
        for (const Account& a : b.accounts)
            if (s.accountType && a.type == s.accountType)
                members.clear().set("GroupID", group).set("MemberType", "A").set("AccountNumber", a.number).add();
        if (s.type == 'T')
            for (uint16_t line = 2; line < group; ++line)
                members.clear().set("GroupID", group).set("MemberType", "I").set("MemberGroupID", line).add();
    }
}

} // namespace demo
