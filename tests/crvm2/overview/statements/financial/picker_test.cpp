// The statement format picker, and the financial overview over a company that keeps several
// formats.
#include "crvdata/GLSTMT.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "fixture.h"

namespace {

using namespace fintest;
using crvm2::financial::MOD;

using Picker = FinancialTest;

TEST_F(Picker, OffersTheCompanysOwnFormatsAndHandsBackTheChoice)
{
    writeCompany();
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 2, 'Bank Format', 0)");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 3, 'All Companies', 1)");
    for (bool select : {true, false}) {
        SCOPED_TRACE(select ? "select" : "cancel");
        crv::Script s;
        auto& w = s.window("Select a Financial Statement").read("list");
        if (select)
            w.choose("?List", "Bank Format").press("&Select");
        else
            w.press("&Cancel");
        crvdata::GLSTMT.open();
        crvdata::GLSTMT.clear();
        crvdata::GLOBALREQUEST = 4;
        run(s, crvm2::OVPickStatement);
        EXPECT_EQ(crvdata::GLOBALRESPONSE, select ? 1 : 2);
        if (select)
            EXPECT_EQ(crvdata::GLS.StatementID, 2);
        crvdata::GLSTMT.close();
        EXPECT_EQ(reading("list").find("All Companies"), std::string::npos) << reading("list");
        EXPECT_NE(reading("list").find("Standard Financial Statement"), std::string::npos) << reading("list");
    }
}

TEST_F(Picker, OpensOnTheFormatInUse)
{
    writeCompany();
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 2, 'Bank Format', 0)");
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany) VALUES(1, 3, 'Short Format', 0)");
    crv::Script s;
    s.window("Select a Financial Statement").read("list").press("&Select");
    crvdata::GLSTMT.open();
    crvdata::GLSTMT.clear();
    crvdata::GLS.StatementID = 3;
    crvdata::GLSTMT.fetch(crvdata::GLSTMT.KeyStatementID);
    crvdata::GLOBALREQUEST = 4;
    run(s, crvm2::OVPickStatement);
    // Select without a move keeps the format in use.
    EXPECT_EQ(crvdata::GLOBALRESPONSE, 1);
    EXPECT_EQ(crvdata::GLS.StatementID, 3) << reading("list");
    crvdata::GLSTMT.close();
}

TEST_F(Picker, WithSeveralFormatsAndNoneOfItsOwnTheOverviewMakesTheStandardOne)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    sql("UPDATE GLSTMT SET MultiCompany = 1"); // only a consolidation format
    crv::Script s;
    s.window("Financial Overview").read("balance").press("&Close");
    run(s, crvm2::OVManagement);
    const auto made = sql("SELECT StatementID || ' ' || Description FROM GLSTMT WHERE MultiCompany = 0");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], "2 Standard Financial Statement");
    // It carries the company's assignments, which name format 1's lines: nothing of format 2's.
    EXPECT_NE(reading("balance").find("FORMATLIST"), std::string::npos);
    EXPECT_EQ(shown(reading("balance"), "MOD:CURRENTASSETS"), "0.00");
}

TEST_F(Picker, PickingAnotherFormatRecomputesForIt)
{
    writeCompany();
    sql("UPDATE SYSTEMS SET MULTIPLESTATEMENTS = 1");
    // Format 2 is a copy of format 1's balance sheet with its own lines and assignments.
    sql("INSERT INTO GLSTMT(_ver, StatementID, Description, MultiCompany, OVAssignment_1) VALUES(1, 2, 'Short Form', 0, 0)");
    const auto columns = sql("SELECT name FROM pragma_table_info('GLSTMT') WHERE name LIKE 'OVAssignment%' ORDER BY cid");
    ASSERT_EQ(columns.size(), 25u) << "the block's columns";
    sql("INSERT INTO GLGROUP(_ver, GroupID, Description, CreditDebit, SortID, Type, StatementID) VALUES(1, 50, 'Cash Only', 'D', 5, 'M', 2)");
    sql("INSERT INTO GLGRPMEM(_ver, GroupID, MemberType, AccountNumber) VALUES(1, 50, 'A', '1000')");
    sql("UPDATE GLSTMT SET " + columns[0] + " = 50, " + columns[3] + " = 50 WHERE StatementID = 2");
    crv::Script s;
    s.window("Financial Overview").read("first").choose("?FORMATLIST", "Short Form").read("second").press("&Close");
    run(s, crvm2::OVManagement);
    EXPECT_EQ(shown(reading("first"), "MOD:CURRENTASSETS"), "87,000.00");
    EXPECT_EQ(shown(reading("second"), "MOD:CURRENTASSETS"), "50,000.00");
    EXPECT_EQ(shown(reading("second"), "MOD:TOTALASSETS"), "50,000.00");
}

} // namespace
