// The ACH line browse and its line form, driven headless on a fixture company.
#include <gtest/gtest.h>

#include <filesystem>

#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/ach_export.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crvdata;

namespace {

const char* const kBrowse = "Viewing ACH File for Direct Deposit / Electronic Funds Transfer";

std::string line(char type, const std::string& text)
{
    std::string l = type + text;
    l.resize(94, ' ');
    return l;
}

struct Stored {
    std::string confirmation, text;
    crv::Date changed;
    std::string by;
};

class AchWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company->path());
        // KMS may see pay and set payroll up; PAY sees pay only; PM1 neither.
        postinglog_test::addUser("KMS", true, true);
        postinglog_test::addUser("PAY", true);
        postinglog_test::addUser("PM1", false);
        USERID = "KMS";
        ASSERT_EQ(PLDDEP.open(), 0);
        for (const auto& [c, t] : std::vector<std::pair<std::string, std::string>>{
                 {"A00000017", line('1', "01 FIRST")}, {"B00000099", line('1', "OTHER RUN")},
                 {"a00000017", line('5', "220 SECOND")}, {"A00000017", line('6', "22 THIRD")}}) {
            PLDDEP.clear();
            PLD.ConfirmationNo = c.c_str();
            PLD.DataString = t.c_str();
            ASSERT_EQ(PLDDEP.add(), 0);
        }
        PLDDEP.close();
    }
    void TearDown() override
    {
        while (PLDDEP.isOpen())
            PLDDEP.close();
        company.reset();
    }
    std::unique_ptr<crv::HeadlessDisplay> browse(crv::Script s, int request = 0)
    {
        auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            PLG.ConfirmationNo = "A00000017";
            GLOBALREQUEST = uint8_t(request);
            crvm2::BrowsePLDDep();
        });
        d->check();
        return d;
    }
    std::vector<Stored> stored()
    {
        std::vector<Stored> out;
        EXPECT_EQ(PLDDEP.open(), 0);
        PLDDEP.set(PLDDEP.KeyConfirmationNo);
        while (PLDDEP.next() == 0)
            out.push_back({std::string(PLD.ConfirmationNo.clip()), std::string(PLD.DataString.view()), PLD.ChangedDate,
                           std::string(PLD.ChangedBy.clip())});
        PLDDEP.close();
        return out;
    }
    std::unique_ptr<crv::test::TempCompany> company;
};

} // namespace

TEST_F(AchWindows, ListsThePostingsLinesInStoredOrder)
{
    crv::Script s;
    s.window(kBrowse).read("list").press("&Close");
    auto d = browse(std::move(s));
    const std::string& shown = d->reading("list");
    const size_t first = shown.find("101 FIRST"), second = shown.find("5220 SECOND"), third = shown.find("622 THIRD");
    ASSERT_NE(first, std::string::npos) << shown;
    ASSERT_NE(second, std::string::npos) << shown; // the confirmation number compares without case
    ASSERT_NE(third, std::string::npos) << shown;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(shown.find("OTHER RUN"), std::string::npos) << shown;
    for (const char* b : {"&Print", "&Export", "&Insert", "&Change", "&Close"})
        EXPECT_NE(shown.find(b), std::string::npos) << b;
    EXPECT_EQ(shown.find("&Delete"), std::string::npos);
}

TEST_F(AchWindows, ChangingALineStampsItAndSavingUnchangedDoesNot)
{
    const std::string changed = line('6', "22 THIRX");
    crv::Script s;
    // The browse stays open under each form: its steps go on when the form closes.
    s.window(kBrowse).choose("?LIST", 1).press("&Change").choose("?LIST", 3).press("&Change").choose("?LIST", 3)
        .press("&Change").press("&Close");
    s.window("Changing a Line Item").read("untouched").press("&OK");
    s.window("Changing a Line Item").type("PLD:DataString", changed).press("&OK");
    s.window("Changing a Line Item").read("stamped").press("&Cancel");
    auto d = browse(std::move(s));
    EXPECT_NE(d->reading("untouched").find("This line item has not been modified since the original check posting."),
              std::string::npos)
        << d->reading("untouched");
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].text, changed);
    EXPECT_EQ(rows[2].changed, crv::today());
    EXPECT_EQ(rows[2].by, "KMS");
    EXPECT_EQ(rows[0].changed, crv::Date()); // saved unchanged
    const std::string stamp = "Last modified " + crv::format(crv::Value(crv::today()), "d1") + " by user KMS.";
    EXPECT_NE(d->reading("stamped").find(stamp), std::string::npos) << d->reading("stamped");
}

TEST_F(AchWindows, InsertTakesThePostingsNumberAndViewOffersNoEditing)
{
    crv::Script s;
    s.window(kBrowse).press("&Insert").press("&Close");
    s.window("Adding a Line Item").type("PLD:DataString", line('8', "220 ADDED")).press("&OK");
    browse(std::move(s));
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 5u);
    bool found = false;
    for (const Stored& r : rows)
        if (r.text == line('8', "220 ADDED"))
            found = r.confirmation == "A00000017";
    EXPECT_TRUE(found);

    crv::Script v;
    v.window(kBrowse).read("view").doubleClick("?LIST", 1).press("&Close");
    auto d = browse(std::move(v), Request::View);
    EXPECT_EQ(d->reading("view").find("&Insert"), std::string::npos);
    EXPECT_EQ(d->reading("view").find("&Change"), std::string::npos);
}

TEST_F(AchWindows, SummaryPrintsThePostingsLinesOrSaysThereAreNone)
{
    std::string page;
    bool confidential = true; // the pages hold bank numbers: any PDF of them is the user's alone
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            const crv::report::Page p = crv::report::readPageFile(file);
            confidential = confidential && p.confidential;
            for (const crv::report::PageOp* t : p.texts())
                page += t->text + "\n";
        }
        return std::string();
    });
    crv::Script s;
    s.outside.answer("&No", "Do you wish to PREVIEW this Report?"); // straight to the printer
    crv::HeadlessDisplay d(std::move(s));
    crv::runMain([&] {
        PLG.ConfirmationNo = "A00000017";
        COMPANYNAME = "Harbor Builders";
        CONFIRMATIONNO = "";
        crvm2::PrintACHFile();
    });
    d.check();
    crv::previewer::setPrintHook({});
    for (const char* want : {"Direct Deposit ACH Summary", "Contents of ACH file generated by this check run:",
                             "Harbor Builders", "101 FIRST", "5220 SECOND", "622 THIRD", "Page:", "Control Number:\nA00000017"})
        EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
    EXPECT_EQ(page.find("OTHER RUN"), std::string::npos) << page;
    EXPECT_TRUE(confidential);
    EXPECT_EQ(std::string(PDFFILENAME.clip()), (std::filesystem::path(company->path()) / "4.pdf").string());

    crv::Script none;
    none.outside.answer("&Yes", "Do you wish to PREVIEW this Report?").answer("&Ok", "The are no ACH transactions!");
    crv::HeadlessDisplay empty(std::move(none));
    crv::runMain([&] {
        PLG.ConfirmationNo = "C00000001";
        crvm2::PrintACHFile();
    });
    empty.check();
    ASSERT_EQ(empty.transcript().size(), 2u);
    EXPECT_EQ(empty.transcript()[1], "message \"Nothing to Print...\" exclamation \"The are no ACH transactions!\" [&Ok] -> &Ok");
}

// The lines hold every employee's bank account and net pay: a user without the pay right is
// refused on every road to them, and one without the payroll setup right cannot change them.
TEST_F(AchWindows, OnlyTheRightsSeeOrChangeTheLines)
{
    const std::string refused = "User access level is insufficient for viewing employee payment information.";
    const auto before = stored();
    USERID = "PM1";
    for (auto road : std::vector<std::function<void()>>{crvm2::BrowsePLDDep, crvm2::PrintACHFile,
                                                       crvm2::postinglog::exportAchLines, [] {
                                                           GLOBALREQUEST = Request::Change;
                                                           crvm2::UpdatePLDDep();
                                                       }}) {
        crv::Script s;
        s.outside.answer("OK", refused);
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] {
            PLG.ConfirmationNo = "A00000017";
            road();
        });
        d.check(); // told, and no window, file dialog or report came up
        EXPECT_EQ(d.transcript().size(), 1u);
    }

    USERID = "PAY";
    crv::Script list;
    list.window(kBrowse).read("list").doubleClick("?LIST", 1).press("&Close");
    auto shown = browse(std::move(list));
    EXPECT_NE(shown->reading("list").find("101 FIRST"), std::string::npos);
    EXPECT_EQ(shown->reading("list").find("&Insert"), std::string::npos);
    EXPECT_EQ(shown->reading("list").find("&Change"), std::string::npos);
    crv::Script change;
    change.outside.answer("OK", "You do not have the right to change the lines of an ACH file.");
    crv::HeadlessDisplay d(std::move(change));
    crv::runMain([] {
        GLOBALREQUEST = Request::Change;
        crvm2::UpdatePLDDep();
    });
    d.check();
    const auto after = stored();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].text, before[i].text);
}
