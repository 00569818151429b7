// The error handler: file errors as the managers report them, standard warnings, the name of
// the running procedure.
#include <gtest/gtest.h>

#include "platform/framework/data/file_manager.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crv::test;

namespace {

struct Limit {
    int32_t LimitID{};
    Str<20> Report;
};

const data::FileDesc& limitDesc()
{
    return describe<Limit>("ERRLIMITS", "ERL", [](auto& x) {
        x.field("LimitID", &Limit::LimitID).field("Report", &Limit::Report).key("KeyLimitID", {"LimitID"}, Unique);
    });
}

// A limits file whose manager reports to an installed error handler.
struct LimitsReporting : ::testing::Test {
    void SetUp() override
    {
        errors.init();
        manager.setErrors(&errors);
        ASSERT_EQ(manager.open(), 0);
    }
    void TearDown() override { manager.close(); }
    const data::FileDesc& desc = limitDesc();
    TempCompany company;
    TestFile<Limit> limits{desc};
    FileManager manager{limits, "JCLimits"};
    ErrorClass errors;
};

TEST_F(LimitsReporting, FileErrorShowsTheRuntimeTextThenOperationAndFile)
{

    // A print window that inserts the same temporary limits record twice.
    Script s;
    s.window("Print").answer("OK", "Creates Duplicate Key Inserting JCLimits");
    HeadlessDisplay hd(s);
    int second = -1;
    runMain([&] {
        WindowManager w("PrintJobDetail", "Print");
        w.window().button("&OK");
        w.init();
        w.open();
        limits.rec = {7, "Job Detail"};
        EXPECT_EQ(manager.insert(), 0);
        second = manager.insert();
        w.kill();
    });
    hd.check();
    EXPECT_EQ(second, data::DupKeyErr);
    EXPECT_EQ(hd.transcript().at(0), "message \"Error\" exclamation \"Creates Duplicate Key Inserting JCLimits\" [&OK] -> &OK");
    EXPECT_EQ(errorStatus().text, "Creates Duplicate Key Inserting JCLimits");
    EXPECT_EQ(errorStatus().procedure, "PrintJobDetail");
    EXPECT_EQ(errorStatus().errorCode, data::DupKeyErr);
}

TEST_F(LimitsReporting, RepeatedFailuresOfOneRunShowOnceWithTheirCount)
{
    limits.rec = {7, "Job Detail"};
    ASSERT_EQ(manager.insert(), 0);

    Script s;
    s.window("Process")
        .answer("OK", "Creates Duplicate Key Inserting JCLimits (118 times)")
        .answer("OK", "Record Not Found Fetching JCLimits");
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager w("ProcessLimits", "Process");
        w.init();
        w.open();
        {
            ErrorClass::Run run(errors);
            for (int i = 0; i < 118; ++i)
                EXPECT_EQ(manager.insert(), data::DupKeyErr);
            limits.rec.LimitID = 99;
            EXPECT_EQ(manager.fetch(data::KeyRef{0}), data::RecordNotFoundErr);
        }
        w.kill();
    });
    hd.check();
    ASSERT_EQ(hd.transcript().size(), 2u);
    EXPECT_EQ(hd.transcript().at(1), "message \"Error\" exclamation \"Record Not Found Fetching JCLimits\" [&OK] -> &OK");
}

TEST(ErrorClass, ProcedureNameFollowsNestedWindows)
{
    ErrorClass errors;
    errors.init();
    std::vector<std::string> seen;
    Script s;
    HeadlessDisplay hd(s);
    runMain([&] {
        WindowManager outer("Outer", "Outer");
        outer.init();
        seen.push_back(errors.procedureName());
        {
            WindowManager inner("Inner", "Inner");
            inner.init();
            seen.push_back(errors.procedureName());
            inner.kill();
        }
        seen.push_back(errors.procedureName());
        outer.kill();
        seen.push_back(errors.procedureName());
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Outer", "Inner", "Outer", ""}));
}

TEST(ErrorClass, NumberedWarningsShowTheirTextCaptionAndButtons)
{
    ErrorClass errors;
    std::vector<std::string> ended;
    errors.halt = [&](std::string_view text) { ended.emplace_back(text); };
    Script s;
    s.outside.answer("OK", "attempting to access a record from the GLLimits file")
        .answer("No", "Payroll key file is invalid.")
        .answer("Yes", "Do you want to start again from the beginning?")
        .answer("Cancel", "Are you certain you want to stop loading Notes?");
    HeadlessDisplay hd(s);
    int answers[4] = {};
    runMain([&] {
        data::setDriverError(10, "disk I/O error");
        answers[0] = errors.message(35, "GLLimits   ");
        answers[1] = errors.throwMessage(2, "Payroll");
        answers[2] = errors.message(29, "Down");
        answers[3] = errors.message(27, "Notes");
        EXPECT_EQ(errors.message(39), 0);
        EXPECT_EQ(errors.message(0), 0);
    });
    hd.check();
    EXPECT_EQ(hd.transcript().at(0),
              "message \"Record Retrieval Error\" exclamation \"Error: (disk I/O error (10)) attempting to access a record "
              "from the GLLimits file.  Returning to previous window.\" [&OK] -> &OK");
    EXPECT_EQ(answers[1], button::No);
    EXPECT_EQ(ended, (std::vector<std::string>{"Invalid Key!"}));
    EXPECT_EQ(answers[2], button::Yes);
    EXPECT_EQ(answers[3], button::Cancel);
    EXPECT_EQ(hd.transcript().size(), 4u); // 0 and 39 show nothing
}

TEST(StandardWarning, TextsThatDependOnTheirArgumentsOrTheLastError)
{
    data::setError(data::Ok);
    EXPECT_EQ(standardWarning(15, "x")->text, "This record was changed by another station.");
    data::setError(data::DupKeyErr);
    EXPECT_EQ(standardWarning(15, "Bad key")->text, "An error (Creates Duplicate Key (40)) was experienced when attempting to "
                                                   "update a record from the file.  Probable Cause: Bad key.");
    EXPECT_EQ(standardWarning(29, "Up")->caption, "Beginning of File Error");
    EXPECT_EQ(standardWarning(31, "Put", "GLRecDet")->text,
              "An error was experienced when making changes to the GLRecDet file.  Error: Creates Duplicate Key (40)");
    EXPECT_EQ(standardWarning(31, "Delete", "GLRecDet")->caption, "Process DELETE Error");
    EXPECT_EQ(standardWarning(34, "Update", "GLTrans")->text,
              "Error: (Creates Duplicate Key (40)) attempting to frame the update transaction on GLTrans.  Update transaction cancelled.");
    EXPECT_EQ(standardWarning(8, "Amount", "100")->text, "The value of Amount must be lower than 100.");
    EXPECT_EQ(standardWarning(1, "GLTrans")->endText, "Invalid File!");
    EXPECT_EQ(standardWarning(7)->defaultButton, 0);
    EXPECT_FALSE(standardWarning(39));
}

} // namespace
