// Translated filters and formulas evaluated against the records of a small company.
#include <gtest/gtest.h>

#include <memory>

#include "crvdata/files.h"
#include "tests/crvm2/lensgrid/binding/binding_test_support.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvm2::lensgrid;
using namespace crvdata;

class Evaluation : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        addLine(1, "C", 100);
        addLine(2, "D", 100);
        addUser("ANN", 1);
        addUser("BOB", 0);
        ASSERT_EQ(PREMP.open(), 0);
        PREMP.clear();
        PRE.EmployeeID = 7;
        PRE.FullName = "Dana Cole";
        PRE.RegularRate = 25.5;
        ASSERT_EQ(PREMP.add(), 0);
        ASSERT_EQ(JCHEADER.open(), 0);
        for (const char* name : {"{Job Name}", "Hall"}) {
            JCHEADER.clear();
            JCH.JobID = name[0] == '{' ? "J1" : "J2";
            JCH.JobName = name;
            ASSERT_EQ(JCHEADER.add(), 0);
        }
    }
    void TearDown() override
    {
        crv::expr::unbindAll();
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&GLTRANS, &USERFILE, &PREMP, &JCHEADER})
            while (f->isOpen())
                f->close();
        company_.reset();
    }

    void addLine(uint32_t id, const char* side, int amount)
    {
        ASSERT_EQ(GLTRANS.open(), 0);
        GLTRANS.clear();
        GLT.RecordID = id;
        GLT.CreditDebit = side;
        GLT.Amount = amount;
        ASSERT_EQ(GLTRANS.add(), 0);
    }
    void addUser(const char* id, uint8_t payrollAmounts)
    {
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = id;
        USR.PRAmounts = payrollAmounts;
        ASSERT_EQ(USERFILE.add(), 0);
        USERFILE.close();
    }
    // The ledger line in the buffer with its sign, as the ledger builders keep them.
    void loadLine(uint32_t id)
    {
        GLTRANS.clear();
        GLT.RecordID = id;
        ASSERT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
        CDsign = GLT.CreditDebit == "D" ? 1 : -1;
    }
    // The report view's set-up for the signed-on user, then a preparation of the source.
    void openViewAs(const char* user, uint8_t source)
    {
        USERID = user;
        ReadPayrollAmountRight();
        lgbind::prepare(source, HidePayrollAmounts != 0);
    }
    static crv::Value value(std::string_view captions)
    {
        const ViewExpression v = CompileViewExpression(lgbind::translate(captions));
        EXPECT_TRUE(v.ok()) << v.message;
        return v.compiled.evaluate();
    }

    std::unique_ptr<crv::test::TempCompany> company_;
};

TEST_F(Evaluation, ALedgerAmountCarriesTheSignOfItsSide)
{
    lgbind::prepare(11);
    const ViewExpression positive = CompileViewExpression(lgbind::translate("{Amount} > 0"));
    const ViewExpression share = CompileViewExpression(lgbind::translate("100/{Amount}"));
    const ViewExpression square = CompileViewExpression(lgbind::translate("{Amount}^2"));
    ASSERT_TRUE(positive.ok() && share.ok() && square.ok()) << positive.message << share.message << square.message;
    loadLine(1); // a credit of 100
    EXPECT_FALSE(positive.compiled.isTrue());
    EXPECT_EQ(share.compiled.evaluate().text(), "-1");
    EXPECT_EQ(square.compiled.evaluate().text(), "10000");
    loadLine(2); // a debit of 100
    EXPECT_TRUE(positive.compiled.isTrue());
    EXPECT_EQ(share.compiled.evaluate().text(), "1");
}

TEST_F(Evaluation, APayrollAmountIsSeenOnlyWithTheRight)
{
    PREMP.clear();
    PRE.EmployeeID = 7;
    ASSERT_EQ(PREMP.fetch(PREMP.KeyEmployeeID), 0);

    openViewAs("ANN", 31);
    EXPECT_EQ(HidePayrollAmounts, 0);
    EXPECT_EQ(value("{Regular Rate} > 20").text(), "1");
    EXPECT_EQ(PayrollInfoRestricted, 0);

    for (const char* user : {"BOB", "ZED"}) { // without the right, and without a user record
        openViewAs(user, 31);
        EXPECT_EQ(HidePayrollAmounts, 1) << user;
        EXPECT_EQ(value("{Regular Rate} > 20").text(), "0") << user;
        EXPECT_EQ(value("CLIP({Full Name}) & ' ' & {Regular Rate}").text(), "Dana Cole 0") << user;
        EXPECT_EQ(PayrollInfoRestricted, 1) << user;
    }
}

TEST_F(Evaluation, AHiddenAmountCannotBeReachedByItsFieldName)
{
    openViewAs("BOB", 31);
    crv::expr::bindRecord(PREMP.desc(), PREMP.record()); // bound for some other purpose on this thread
    lgbind::translate("{Regular Rate} > 0");
    const ViewExpression raw = CompileViewExpression("PRE:RegularRate > 20");
    EXPECT_FALSE(raw.ok());
    EXPECT_NE(raw.message.find("PRE:RegularRate"), std::string::npos) << raw.message;
    EXPECT_NE(raw.message.find("position 1"), std::string::npos) << raw.message;
}

TEST_F(Evaluation, ANameBoundForAnEarlierViewDoesNotResolve)
{
    lgbind::prepare(4);
    lgbind::translate("{Job Number} = 'J1'");
    BoundFieldFlags = std::string(99, '0'); // the next preparation, the old binding still there
    DataSourceNo = 3;
    lgbind::translate("{Amount} > 0");
    ASSERT_NE(crv::expr::findBinding("JCH:JobID"), nullptr);
    const ViewExpression stale = CompileViewExpression("JCH:JobID = 'J1' AND (CDsign*GLT:Amount) > 0");
    EXPECT_FALSE(stale.ok());
    EXPECT_NE(stale.message.find("JCH:JobID"), std::string::npos) << stale.message;
}

TEST_F(Evaluation, ACaptionInsideQuotesIsReplacedLikeAnyOther)
{
    // The quoted label becomes the field's name as text, so no job's name equals it.
    lgbind::prepare(4);
    const ViewExpression same = CompileViewExpression(lgbind::translate("{Job Name} = '{Job Name}'"));
    ASSERT_TRUE(same.ok()) << same.message;
    for (const char* id : {"J1", "J2"}) {
        JCHEADER.clear();
        JCH.JobID = id;
        ASSERT_EQ(JCHEADER.fetch(JCHEADER.KeyJobID), 0);
        EXPECT_FALSE(same.compiled.isTrue()) << id;
    }
}

TEST_F(Evaluation, ACaptionWithoutABindingIsNamedInTheMessage)
{
    struct Case {
        uint8_t source;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {15, "{Check Amount} > 0",
         "The field {Check Amount} cannot be used in filters or formulas of \"Cash Disbursements\" views."},
        {52, "{In Stock} > 0 AND {Vendor Name} = ''",
         "The field {Vendor Name} cannot be used in filters or formulas of \"Item Listing\" views."},
        {11, "{Amount} > 0 AND {Ammount} < 5",
         "The field {Ammount} cannot be used in filters or formulas of \"Transaction Report\" views."},
        {26, "{Anything}", "The field {Anything} cannot be used in filters or formulas of this report type."},
    };
    for (const Case& c : cases) {
        lgbind::prepare(c.source);
        const ViewExpression v = CompileViewExpression(lgbind::translate(c.text));
        EXPECT_EQ(v.message, c.message);
    }
}

} // namespace
