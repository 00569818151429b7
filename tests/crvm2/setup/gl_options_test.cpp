// The general-ledger and equipment options, the paper-trail dialog, the journal number and the
// current fiscal period: their checks, what OK stores and logs, and Cancel, which keeps nothing.
#include <sqlite3.h>

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/overview/statements/financial/financial.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"

using namespace crvdata;
using setuptest::line;

namespace {

class Ledger : public setuptest::Company {
protected:
    void TearDown() override
    {
        for (const char* name : {"CHANGEGLACCOUNT", "SETUPOVERVIEW"})
            crvm2::registerProcedure(name, nullptr);
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&GLMASTER, &GLSTMT, &GLGROUP, &GLFISCAL})
            while (f->isOpen())
                f->close();
        setuptest::Company::TearDown();
    }

    void accounts(std::initializer_list<const char*> numbers)
    {
        ASSERT_EQ(GLMASTER.open(), 0);
        for (const char* a : numbers) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Account ") + a;
            ASSERT_EQ(GLMASTER.add(), 0) << crv::data::error();
        }
        GLMASTER.close();
    }

    template <class F>
    void add(crv::data::File& file, F fill)
    {
        ASSERT_EQ(file.open(), 0);
        file.clear();
        fill();
        ASSERT_EQ(file.add(), 0) << crv::data::error();
        file.close();
    }

    // Every row of every table, with its row version: equal dumps are an unchanged database.
    std::string dump()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(company_->database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string out;
        auto each = [&](const std::string& sql, auto row) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
                return;
            while (sqlite3_step(st) == SQLITE_ROW)
                row(st);
            sqlite3_finalize(st);
        };
        std::vector<std::string> tables;
        each("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", [&](sqlite3_stmt* st) {
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        });
        for (const std::string& t : tables) {
            out += "#" + t + "\n";
            each("SELECT * FROM \"" + t + "\"", [&](sqlite3_stmt* st) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* v = sqlite3_column_text(st, c);
                    out += (v ? reinterpret_cast<const char*>(v) : "NULL") + std::string("|");
                }
                out += "\n";
            });
        }
        sqlite3_close(db);
        return out;
    }

    std::vector<std::string> newRows(size_t before)
    {
        std::vector<std::string> t = logTexts();
        t.erase(t.begin(), t.begin() + long(std::min(before, t.size())));
        return t;
    }
};

// ---------------------------------------------------------------------------------------------
// General-ledger options

TEST_F(Ledger, TheWindowShowsTheCompanyAndTheStructureAsAnExample)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.Segment1Digits = 4;
        s.Segment2Digits = 3;
        s.Segment3Digits = 3;
    });
    crv::Script s;
    s.window("SetupOptionsGL").read("open").type("SYS:Segment3Digits", "0").read("two").press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_EQ(line(r.reading("open"), "window"),
              "window \"General Ledger Setup Options  (Harbor Builders)\" (SetupOptionsGL)");
    EXPECT_NE(r.reading("open").find("LOC:Example prompt \"Example:\" = \"9999 999 999\""), std::string::npos)
        << r.reading("open");
    EXPECT_NE(r.reading("two").find("= \"9999 999\""), std::string::npos) << r.reading("two");
    // No right to the chart or the designer: both doors are shut.
    EXPECT_NE(line(r.reading("open"), "button ?SetupAccounts").find("[disabled]"), std::string::npos);
    EXPECT_NE(line(r.reading("open"), "button ?DesignStatement").find("[disabled]"), std::string::npos);
    // Departments off: their segment cannot be entered.
    EXPECT_NE(line(r.reading("open"), "entry SYS:DepartmentSegment").find("[disabled]"), std::string::npos);
    EXPECT_EQ(r.response, Response::Cancelled);

    // The right to set up accounts opens the chart, the other one stays shut.
    ASSERT_EQ(USERFILE.open(), 0);
    USERFILE.clear();
    USR.UserID = "ADM";
    ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
    USR.GLSetupAccounts = 1;
    ASSERT_EQ(USERFILE.put(), 0);
    USERFILE.close();
    crv::Script again;
    again.window("SetupOptionsGL").read("rights").press("Set Up Accounts").press("&Cancel");
    again.window("SetupGLAccounts").press("&Close");
    const setuptest::Run second = setuptest::run(crvm2::SetupOptionsGL, again);
    EXPECT_EQ(line(second.reading("rights"), "button ?SetupAccounts").find("[disabled]"), std::string::npos);
    EXPECT_NE(line(second.reading("rights"), "button ?DesignStatement").find("[disabled]"), std::string::npos);
}

TEST_F(Ledger, AnEmptySettingsFileIsAddedWithTheDefaultsAndTheHubOpensBothWindows)
{
    struct Case {
        void (*proc)();
        const char* procedure;
        const char* exported;
        const char* button;
    };
    const Case cases[] = {
        {crvm2::SetupOptionsGL, "SetupOptionsGL", "SETUPOPTIONSGL", "?GL"},
        {crvm2::SetupOptionsEQ, "SetupOptionsEQ", "SETUPOPTIONSEQ", "?EQ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        if (systemsCount() != 0) {
            ASSERT_EQ(SYSTEMS.open(), 0);
            SYSTEMS.set();
            ASSERT_EQ(SYSTEMS.next(), 0);
            ASSERT_EQ(SYSTEMS.remove(), 0);
            SYSTEMS.close();
        }
        crvm2::registerProcedure(c.exported, c.proc);
        crv::Script s;
        s.window("SetupOptions").press(c.button).press("Close");
        s.window(c.procedure).read("open").press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptions, s);
        crvm2::registerProcedure(c.exported, nullptr);
        EXPECT_EQ(line(r.reading("open"), "window"),
                  std::string("window \"Record Will Be Added  (New)\" (") + c.procedure + ")");
        ASSERT_EQ(systemsCount(), 1);
        EXPECT_EQ(stored().Segment1Digits, 5);
        EXPECT_EQ(stored().CostCodeDigits, 5);
    }
}

TEST_F(Ledger, TheSegmentRulesDecideWhetherOkSaves)
{
    struct Case {
        const char* s1;
        const char* s2;
        const char* s3;
        const char* refusal; // empty: saved
    };
    const Case cases[] = {
        {"5", "3", "2", ""},
        {"5", "3", "3", "The total of all segment lengths cannot exceed 10 digits"},
        {"6", "0", "2", "Segment 3 cannot contain a value if Segment 2 is set to 0"},
        {"6", "0", "0", ""},
        {"11", "0", "0", "must be between 0 and 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s1) + c.s2 + c.s3);
        settings(0, [](SYSTEMS_Record& s) {
            s.Segment1Digits = 4;
            s.Segment2Digits = 2;
            s.Segment3Digits = 0;
        });
        crv::Script s;
        crv::WindowScript& w = s.window("SetupOptionsGL");
        w.type("SYS:Segment1Digits", c.s1);
        if (std::string_view(c.s1) != "11")
            w.type("SYS:Segment2Digits", c.s2).type("SYS:Segment3Digits", c.s3);
        if (*c.refusal) {
            // The digit rule speaks as soon as the field is left, the structure's rules at OK.
            if (std::string_view(c.s1) == "11") {
                w.answer("OK", c.refusal).type("SYS:Segment1Digits", "4");
            } else {
                // Entering an account field tests the structure already, OK once more.
                w.answer("OK", c.refusal).press("&OK").answer("OK", c.refusal);
            }
            w.read("refused").press("&Cancel");
        } else {
            w.read("example").press("&OK");
        }
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
        const SYSTEMS_Record rec = stored();
        if (*c.refusal) {
            EXPECT_EQ(r.response, Response::Cancelled);
            EXPECT_EQ(rec.Segment1Digits, 4);
            EXPECT_EQ(rec.Segment2Digits, 2);
            EXPECT_EQ(rec.Segment3Digits, 0);
        } else {
            EXPECT_EQ(r.response, Response::Completed) << r.transcript();
            EXPECT_EQ(rec.Segment1Digits, std::stoi(c.s1));
            EXPECT_EQ(rec.Segment2Digits, std::stoi(c.s2));
            EXPECT_EQ(rec.Segment3Digits, std::stoi(c.s3));
            EXPECT_EQ(ACCNUMLEN, (std::array<uint8_t, 3>{rec.Segment1Digits, rec.Segment2Digits, rec.Segment3Digits}));
            if (std::string_view(c.s2) == "0") {
                EXPECT_NE(r.reading("example").find("LOC:Example prompt \"Example:\" = \"999999\"\n"), std::string::npos)
                    << r.reading("example");
            }
        }
    }
}

TEST_F(Ledger, WithAccountsOnFileTheStructureOnlyGrowsAndOnlyThroughTheChange)
{
    accounts({"100000000", "310000000"});
    auto start = [&] {
        settings(2, [](SYSTEMS_Record& s) {
            s.Segment1Digits = 4;
            s.Segment2Digits = 3;
            s.Segment3Digits = 2;
        });
    };
    {
        SCOPED_TRACE("shorter: refused");
        start();
        crv::Script s;
        s.window("SetupOptionsGL")
            .type("SYS:Segment3Digits", "1")
            .press("&OK")
            .answer("OK", "You cannot reduce the total number of digits")
            .press("&Cancel");
        EXPECT_EQ(setuptest::run(crvm2::SetupOptionsGL, s).response, Response::Cancelled);
        EXPECT_EQ(stored().Segment3Digits, 2);
    }
    {
        SCOPED_TRACE("longer, answered No: the old digits come back and the window stays");
        start();
        crv::Script s;
        s.window("SetupOptionsGL")
            .type("SYS:Segment1Digits", "5")
            .press("&OK")
            .answer("&No", "increase the total number of digits")
            .read("back")
            .press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
        EXPECT_NE(r.reading("back").find("entry SYS:Segment1Digits prompt \"Number of Digits in Segment 1\" = \"  4\""),
                  std::string::npos)
            << r.reading("back");
        EXPECT_EQ(stored().Segment1Digits, 4);
    }
    {
        SCOPED_TRACE("longer, the change not installed: nothing changes");
        start();
        crv::Script s;
        s.window("SetupOptionsGL")
            .type("SYS:Segment1Digits", "5")
            .press("&OK")
            .answer("&Yes")
            .answer("OK", "is not installed")
            .press("&Cancel");
        setuptest::run(crvm2::SetupOptionsGL, s);
        EXPECT_EQ(stored().Segment1Digits, 4);
        EXPECT_TRUE(log().empty());
    }
    {
        SCOPED_TRACE("longer, converted: the numbers and the structure are saved and logged");
        start();
        ASSERT_NO_FATAL_FAILURE(crv::test::writeSettings([](SYSTEMS_Record& s) { s.RetainedEarnings = "310000000"; }));
        crvm2::registerProcedure("CHANGEGLACCOUNT", crvm2::ChangeGLAccount);
        crv::Script s;
        s.window("SetupOptionsGL").type("SYS:Segment1Digits", "5").press("&OK").answer("&Yes");
        s.window("Change G/L Account Digits")
            .type("Characters", "7")
            .press("Proceed")
            .answer("&Yes", "7 will be added to the end of each account number")
            .answer("OK", "successfully updated");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
        EXPECT_EQ(r.response, Response::Completed) << r.transcript();
        const SYSTEMS_Record rec = stored();
        EXPECT_EQ(rec.Segment1Digits, 5);
        EXPECT_EQ(rec.RetainedEarnings.clip(), "3100000007");
        EXPECT_EQ(ACCNUMLEN, (std::array<uint8_t, 3>{5, 3, 2}));
        ASSERT_EQ(GLMASTER.open(), 0);
        GLMASTER.clear();
        GLM.AccountNumber = "1000000007";
        EXPECT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        GLMASTER.close();
        EXPECT_EQ(logTexts(), (std::vector<std::string>{"Segment 1 Digits changed from 4 to 5",
                                                        "Retained Earnings account changed from 310000000 to 3100000007"}));
        // The old length is not left behind for a change opened later from elsewhere.
        EXPECT_EQ(crvm2::maint::SavedAccountDigits, 0);
    }
}

TEST_F(Ledger, WithoutAccountsAnyStructureIsSavedWithoutAQuestion)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.Segment1Digits = 4;
        s.Segment2Digits = 3;
        s.Segment3Digits = 3;
    });
    crv::Script s;
    s.window("SetupOptionsGL").type("SYS:Segment1Digits", "3").press("&OK");
    EXPECT_EQ(setuptest::run(crvm2::SetupOptionsGL, s).response, Response::Completed);
    EXPECT_EQ(stored().Segment1Digits, 3);
}

TEST_F(Ledger, DepartmentsNeedTheirSegmentTwoOrThree)
{
    settings(0);
    crv::Script s;
    s.window("SetupOptionsGL")
        .press("Departmentalized Income Statement")
        .type("SYS:DepartmentSegment", "1")
        .answer("OK", "the department segment must be either segment 2 or segment 3")
        .read("reset")
        .press("&OK")
        .answer("OK", "have not indicated which account number segment will denote your department number.  Please")
        .type("SYS:DepartmentSegment", "3")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_NE(line(r.reading("reset"), "entry SYS:DepartmentSegment").find("= \"\""), std::string::npos)
        << r.reading("reset");
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_EQ(stored().IncomeStatementDepartments, 1);
    EXPECT_EQ(stored().DepartmentSegment, 3);
}

TEST_F(Ledger, EveryChangedSettingLeavesItsRowInTheTablesOrder)
{
    accounts({"3100", "3900", "9999"});
    settings(2, [](SYSTEMS_Record& s) {
        s.Segment1Digits = 4;
        s.RetainedEarnings = "3000";
        s.PreviewChecks = 0;
    });
    crv::Script s;
    s.window("SetupOptionsGL")
        .type("SYS:RetainedEarnings", "3100")
        .type("SYS:CurrentEarnings", "3900")
        .type("SYS:MissingAccounts", "9999")
        .press("Departmentalized Income Statement")
        .type("SYS:DepartmentSegment", "2")
        .press("Force Posting Date to Match Fiscal Period")
        .key("Ctrl+Alt+P")
        .answer("&Yes", "System is currently set to NOT preview checks")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    ASSERT_EQ(r.response, Response::Completed) << r.transcript();
    const std::vector<setuptest::LogRow> rows = log();
    std::vector<std::string> texts;
    for (const setuptest::LogRow& row : rows) {
        texts.push_back(row.text);
        EXPECT_EQ(row.activity, "Setup Accounting Options GL");
        EXPECT_EQ(row.time, rows[0].time);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Retained Earnings account changed from 3000 to 3100",
                         "Current Earnings account changed from  to 3900",
                         "Missing Accounts account changed from  to 9999",
                         "Turned on Departmentalized Income Statement",
                         "Department Segment changed from 0 to 2",
                         "Turned on Force Posting Date to Match Fiscal Period",
                         "Set to Preview Checks",
                     }));
    EXPECT_EQ(stored().PreviewChecks, 1);
    EXPECT_EQ(PREVIEWCHECKS, 1);
}

TEST_F(Ledger, AnAccountNotInTheChartOpensItAndCancellingItKeepsTheField)
{
    accounts({"3100", "3200"});
    settings(0);
    crv::Script s;
    s.window("SetupOptionsGL").type("SYS:RetainedEarnings", "3150").read("kept").type("SYS:RetainedEarnings", "3160").press("&OK");
    s.window("Select an Account").press("&Close");
    s.window("Select an Account").choose("?List", 2).press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_NE(line(r.reading("kept"), "focus"), "");
    EXPECT_NE(line(r.reading("kept"), "focus").find("SYS:RetainedEarnings"), std::string::npos) << r.reading("kept");
    EXPECT_EQ(stored().RetainedEarnings.clip(), "3200");
}

// OK's pass over the controls opens no look-up, so an account whose look-up was dismissed would
// be saved and logged, and postings would go to an account that does not exist: OK refuses it.
TEST_F(Ledger, OkRefusesAnAccountNotInTheChartInEveryOptionsWindow)
{
    accounts({"3100", "3200"});
    settings(0, [](SYSTEMS_Record& s) {
        s.JobNumberDigits = 3;
        s.CostCodeDigits = 5;
        s.EstimatedCompletionMethod = 1;
        s.TRANSFERPRFUNDS = 1; // the source account for funds is open for entry
    });
    struct Case {
        const char* window;
        void (*procedure)();
        const char* tab; // where the field is, "" for the first tab or none
        const char* field;
        const char* ok;
    };
    const Case cases[] = {
        {"SetupOptionsGL", crvm2::SetupOptionsGL, "", "SYS:RetainedEarnings", "&OK"},
        {"SetupOptionsAR", crvm2::SetupOptionsAR, "", "SYS:AccountsReceivableTrade", "&OK"},
        {"SetupOptionsJC", crvm2::SetupOptionsJC, "&Budget && Burden Defaults", "SYS:LaborOpen", "&OK"},
        {"UpdatePRPostings", crvm2::UpdatePRPostings, "", "SYS:PRFundSource", "&OK"},
        {"UpdateDirectDepositSettings", crvm2::UpdateDirectDepositSettings, "", "SYS:PRDDCASH", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string before = dump();
        crv::Script s;
        crv::WindowScript& w = s.window(c.window);
        if (*c.tab)
            w.tab(c.tab);
        w.type(c.field, "999999")
            .press(c.ok)
            .answer("OK", "Account 999999 is not in the chart of accounts.")
            .read("refused")
            .close();
        s.window("Select an Account").press("&Close");
        const setuptest::Run r = setuptest::run(c.procedure, s);
        EXPECT_NE(line(r.reading("refused"), "focus").find(c.field), std::string::npos) << r.reading("refused");
        EXPECT_EQ(dump(), before) << "nothing saved, nothing logged";
    }
}

TEST_F(Ledger, CancelKeepsNothingAcceptedInTheWindow)
{
    accounts({"3100"});
    settings(2, [](SYSTEMS_Record& s) {
        s.Segment1Digits = 4;
        s.PreviewChecks = 0;
        s.PreviewPostingReports = 0;
    });
    // A first visit makes the window's files; the database is then compared as it stands.
    {
        crv::Script s;
        s.window("SetupOptionsGL").press("&Cancel");
        setuptest::run(crvm2::SetupOptionsGL, s);
    }
    const std::string before = dump();
    const auto lengths = ACCNUMLEN;
    crv::Script s;
    s.window("SetupOptionsGL")
        .type("SYS:Segment1Digits", "5")
        .type("SYS:RetainedEarnings", "3100") // entering it takes the new structure for the look-up
        .key("Ctrl+Alt+P")
        .answer("&Yes")
        .press("Paper Trail Options")
        .key("Ctrl+Alt+J")
        .press("Allow Multiple Financial Statement Designs")
        .press("&Cancel");
    s.window("Preferences for Creating a Paper Trail").press("Paperless - Preview Posting Reports with the Option to Print").press("&OK");
    s.window("Adjust the Journal Number").type("SYS:JOURNALNUMBER", "77").press("OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(ACCNUMLEN, lengths);
    EXPECT_EQ(PREVIEWCHECKS, 0);
    EXPECT_EQ(PREVIEWPOSTINGREPORTS, 0);
    EXPECT_EQ(crvm2::MOD_PREVIEWPOSTINGREPORTS, 0) << "the paper-trail choice takes effect only on OK";
    EXPECT_EQ(crvm2::maint::SavedAccountDigits, 0);
}

TEST_F(Ledger, ThePaperTrailChoicesAreStoredByTheLedgersOk)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.PreviewPostingReports = 1;
        s.PreviewConfirmation = 0;
    });
    crv::Script s;
    s.window("SetupOptionsGL").press("Paper Trail Options").press("Paper Trail Options").press("&OK");
    s.window("Preferences for Creating a Paper Trail")
        .read("open")
        .press("Traditional - Always Print Posting Reports")
        .read("traditional")
        .press("&Cancel");
    s.window("Preferences for Creating a Paper Trail").read("again").press("MOD:PREVIEWCONFIRMATION").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_NE(r.reading("open").find("Each \\\"finished\\\" posting will automatically generate a PDF file"), std::string::npos)
        << r.reading("open");
    EXPECT_NE(r.reading("open").find("\"Preview Final Sheet (Confirmation) with the Option to Print\" = \"off\""),
              std::string::npos)
        << r.reading("open");
    EXPECT_NE(r.reading("open").find("= \"Paperless - Preview Posting Reports with the Option to Print\""),
              std::string::npos);
    EXPECT_NE(r.reading("traditional").find("\"Print Final Sheet (Confirmation)\" = \"off\""), std::string::npos)
        << r.reading("traditional");
    // The dialog's Cancel keeps the choice made in it.
    EXPECT_NE(r.reading("again").find("= \"Traditional - Always Print Posting Reports\""), std::string::npos)
        << r.reading("again");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.PreviewPostingReports, 0);
    EXPECT_EQ(rec.PreviewConfirmation, 1);
    EXPECT_EQ(PREVIEWPOSTINGREPORTS, 0);
    EXPECT_EQ(PREVIEWCONFIRMATION, 1);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Set Paper Trail Option to 'Traditional - Always Print Posting Reports'",
                                                    "Turned on Final Posting Report Sheet"}));
}

TEST_F(Ledger, TheJournalNumberIsStoredWhenTheLedgerWindowIsCompleted)
{
    settings(0, [](SYSTEMS_Record& s) { s.JournalNumber = 120; });
    crv::Script s;
    s.window("SetupOptionsGL").key("Ctrl+Alt+J").key("Ctrl+Alt+J").press("&OK");
    s.window("Adjust the Journal Number").read("open").type("SYS:JOURNALNUMBER", "5").press("Cancel");
    s.window("Adjust the Journal Number").read("again").type("SYS:JOURNALNUMBER", "131").press("OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_NE(r.reading("open").find("entry SYS:JOURNALNUMBER prompt \"Last Journal Number Used:\" = \"          120\""),
              std::string::npos)
        << r.reading("open");
    EXPECT_NE(r.reading("again").find(" 120\""), std::string::npos) << "cancelled: not kept";
    EXPECT_EQ(stored().JournalNumber, 131u);
}

TEST_F(Ledger, TurningOnStatementDesignsMakesTheStandardLayoutAndMovesStatementOnesLines)
{
    struct Case {
        const char* name;
        bool companyLayout;  // a layout with MultiCompany 0 exists
        bool ownLines;       // lines of the new layout exist already
        bool onAtOpen;
        int layouts;         // GLSTMT records afterwards
        int linesOfLayout2;  // afterwards
    };
    const Case cases[] = {
        {"none: made as number 2, lines moved", false, false, false, 2, 2},
        {"none, but number 2 has lines: nothing moved", false, true, false, 2, 1},
        {"one of the company's: nothing made", true, false, false, 1, 0},
        {"already on at open: nothing made", false, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(GLSTMT.open(), 0);
        while (GLSTMT.set() == 0 && GLSTMT.next() == 0)
            ASSERT_EQ(GLSTMT.remove(), 0);
        GLSTMT.close();
        ASSERT_EQ(GLGROUP.open(), 0);
        while (GLGROUP.set() == 0 && GLGROUP.next() == 0)
            ASSERT_EQ(GLGROUP.remove(), 0);
        GLGROUP.close();
        add(GLSTMT, [&] {
            GLS.StatementID = 1;
            GLS.Description = "Consolidated";
            GLS.MultiCompany = c.companyLayout ? 0 : 1;
        });
        for (uint16_t id : {1, 2, 3}) {
            if (id == 3 && !c.ownLines)
                continue;
            add(GLGROUP, [&] {
                GLG.GroupID = id;
                GLG.Description = "Line " + std::to_string(id);
                GLG.SortID = id;
                GLG.StatementID = id == 3 ? 2 : 1;
            });
        }
        settings(0, [&](SYSTEMS_Record& s) {
            s.MULTIPLESTATEMENTS = c.onAtOpen ? 1 : 0;
            s.OVTOTALASSETS = 2;
        });
        crv::Script s;
        crv::WindowScript& w = s.window("SetupOptionsGL");
        if (c.onAtOpen)
            w.press("Allow Multiple Financial Statement Designs").press("Allow Multiple Financial Statement Designs");
        else
            w.press("Allow Multiple Financial Statement Designs");
        w.press("&OK");
        ASSERT_EQ(setuptest::run(crvm2::SetupOptionsGL, s).response, Response::Completed);
        ASSERT_EQ(GLSTMT.open(), 0);
        EXPECT_EQ(GLSTMT.records(), c.layouts);
        GLSTMT.clear();
        GLS.StatementID = 2;
        if (c.layouts == 2 && GLSTMT.fetch(GLSTMT.KeyStatementID) == 0) {
            EXPECT_EQ(GLS.Description.clip(), "Standard Financial Statement");
            EXPECT_EQ(GLS.UserID.clip(), "ADM");
            EXPECT_EQ(GLS.OVAssignment[3], 2) << "the company's overview assignments go with it";
        }
        GLSTMT.close();
        ASSERT_EQ(GLGROUP.open(), 0);
        int moved = 0;
        GLGROUP.set();
        while (GLGROUP.next() == 0)
            moved += GLG.StatementID == 2;
        GLGROUP.close();
        EXPECT_EQ(moved, c.linesOfLayout2);
    }
}

TEST_F(Ledger, ALayoutThatCannotBeMadeSavesNeitherTheSettingsNorTheirRows)
{
    add(GLSTMT, [] {
        GLS.StatementID = 0xFFFF; // no number left for the company's own layout
        GLS.Description = "Consolidated";
        GLS.MultiCompany = 1;
    });
    settings(2, [](SYSTEMS_Record& s) { s.MULTIPLESTATEMENTS = 0; });
    crv::Script s;
    s.window("SetupOptionsGL")
        .press("Allow Multiple Financial Statement Designs")
        .press("Force Posting Date to Match Fiscal Period")
        .press("&OK")
        .answer("OK", "Nothing was saved")
        .press("&Cancel");
    EXPECT_EQ(setuptest::run(crvm2::SetupOptionsGL, s).response, Response::Cancelled);
    EXPECT_EQ(stored().MULTIPLESTATEMENTS, 0);
    EXPECT_EQ(stored().FORCEPOSTINGDATEMATCH, 0);
    EXPECT_TRUE(log().empty());
    ASSERT_EQ(GLSTMT.open(), 0);
    EXPECT_EQ(GLSTMT.records(), 1);
    GLSTMT.close();
}

TEST_F(Ledger, TheOverviewAccountsAreLoggedAndTheWindowsUnsavedEditsSurviveThem)
{
    accounts({"3100", "3200"});
    add(GLGROUP, [] {
        GLG.GroupID = 7;
        GLG.Description = "Total Current Assets";
        GLG.SortID = 1;
        GLG.StatementID = 1;
    });
    settings(2, [](SYSTEMS_Record& s) {
        s.RetainedEarnings = "3100";
        s.MULTIPLESTATEMENTS = 0;
    });
    crvm2::registerProcedure("SETUPOVERVIEW", crvm2::SetupOverview);
    crv::Script s;
    s.window("SetupOptionsGL")
        .type("SYS:RetainedEarnings", "3200")
        .press("Financial Overview Accounts")
        .read("back")
        .press("&Cancel");
    s.window("Financial Overview Setup").press("?LOOKUP0").press("&OK");
    s.window("Select a Financial Statement Line Item").choose("?List", 1).press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsGL, s);
    EXPECT_NE(line(r.reading("back"), "entry SYS:RetainedEarnings").find("= \"3200\""), std::string::npos)
        << r.reading("back");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.OVCURRENTASSETS, 7);
    EXPECT_EQ(rec.RetainedEarnings.clip(), "3100") << "the ledger window was cancelled";
    EXPECT_EQ(logTexts(),
              (std::vector<std::string>{"Financial Overview Current Assets changed from (none) to Total Current Assets"}));
}

// ---------------------------------------------------------------------------------------------
// Equipment options

TEST_F(Ledger, TheEquipmentAccountsAreLoggedWithTheOldOneInBrackets)
{
    accounts({"5100", "5150", "4100", "4200"});
    settings(2, [](SYSTEMS_Record& s) { s.EquipmentExpense = "5100"; });
    crv::Script s;
    s.window("SetupOptionsEQ")
        .read("open")
        .type("SYS:EquipmentExpense", "5150")
        .type("SYS:EquipmentInternalIncome", "4100")
        .press("Post Equipment Log Entries During Payroll Posting")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsEQ, s);
    EXPECT_EQ(line(r.reading("open"), "window"),
              "window \"Equipment Costing Setup Options  (Harbor Builders)\" (SetupOptionsEQ)");
    ASSERT_EQ(r.response, Response::Completed);
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.EquipmentExpense.clip(), "5150");
    EXPECT_EQ(rec.EquipmentInternalIncome.clip(), "4100");
    EXPECT_EQ(rec.POSTEQPR, 1);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{
                              "Equipment Expense account changed from (5100        ) 5150",
                              "Internal Income account changed from (            ) 4100",
                              "Turned on 'Post Equipment Log Entries During Payroll Posting'",
                          }));
}

TEST_F(Ledger, AnEquipmentAccountNotInTheChartIsPickedOrRefusedAndCancelKeepsNothing)
{
    accounts({"5100"});
    settings(2, [](SYSTEMS_Record& s) { s.EquipmentExpense = "5100"; });
    const std::string before = [&] {
        crv::Script s;
        s.window("SetupOptionsEQ").press("&Cancel");
        setuptest::run(crvm2::SetupOptionsEQ, s);
        return dump();
    }();
    crv::Script s;
    s.window("SetupOptionsEQ")
        .type("SYS:EquipmentContraExpense", "5999")
        .read("refused")
        .press("?LookupContra")
        .press("Post Equipment Log Entries During Payroll Posting")
        .read("picked")
        .press("&Cancel");
    s.window("Select an Account").press("&Close");
    s.window("Select an Account").choose("?List", 1).press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsEQ, s);
    EXPECT_NE(line(r.reading("refused"), "focus").find("SYS:EquipmentContraExpense"), std::string::npos)
        << r.reading("refused");
    EXPECT_NE(line(r.reading("picked"), "entry SYS:EquipmentContraExpense").find("= \"5100\""), std::string::npos)
        << r.reading("picked");
    EXPECT_EQ(dump(), before);
}

// ---------------------------------------------------------------------------------------------
// Current fiscal period and the stub

class Period : public Ledger {
protected:
    void periods()
    {
        for (uint16_t n : {1, 2, 3})
            add(GLFISCAL, [&] {
                GLF.FiscalPeriod = n;
                GLF.FPLabel = "P0" + std::to_string(n);
                GLF.Description = "Period " + std::to_string(n);
            });
    }
};

TEST_F(Period, OkStoresThePeriodWithTheLabelOfThePeriodFoundLast)
{
    periods();
    struct Case {
        const char* name;
        std::function<void(crv::Script&)> steps;
        int period;
        const char* label;
    };
    const Case cases[] = {
        {"OK at once: the period read at opening", [](crv::Script& s) { s.window("TailorCurrentPeriod").press("OK"); }, 2,
         "P02"},
        {"a period typed", [](crv::Script& s) { s.window("TailorCurrentPeriod").type("SYS:CURRENTFISCALPERIOD", "3").press("OK"); },
         3, "P03"},
        {"a period that does not exist: picked from the list",
         [](crv::Script& s) {
             s.window("TailorCurrentPeriod").type("SYS:CURRENTFISCALPERIOD", "9").press("OK");
             s.window("Select a Fiscal Period").choose("?List", 3).press("&Select"); // latest first: period 1
         },
         1, "P01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings(0, [](SYSTEMS_Record& s) {
            s.CURRENTFISCALPERIOD = 2;
            s.CurrentFPLabel = "old";
        });
        crv::Script s;
        c.steps(s);
        const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
        EXPECT_EQ(r.response, Response::Completed) << r.transcript();
        const SYSTEMS_Record rec = stored();
        EXPECT_EQ(rec.CURRENTFISCALPERIOD.number(), crv::Number(c.period));
        EXPECT_EQ(rec.CurrentFPLabel.clip(), c.label);
        EXPECT_EQ(CURRENTFISCALPERIOD, uint32_t(c.period));
        EXPECT_EQ(CURRENTFPLABEL.clip(), c.label);
    }
}

TEST_F(Period, AnUnknownPeriodWhosePickIsCancelledKeepsTheEntryAndCancelSavesNothing)
{
    periods();
    settings(0, [](SYSTEMS_Record& s) { s.CURRENTFISCALPERIOD = 2; });
    crv::Script s;
    s.window("TailorCurrentPeriod").read("open").type("SYS:CURRENTFISCALPERIOD", "8").read("kept").press("Cancel");
    s.window("Select a Fiscal Period").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
    EXPECT_EQ(line(r.reading("open"), "window"), "window \"Set Fiscal Period\" (TailorCurrentPeriod)");
    EXPECT_NE(r.reading("open").find("GLF:DESCRIPTION = \"Period 2\""), std::string::npos) << r.reading("open");
    EXPECT_NE(line(r.reading("kept"), "focus").find("SYS:CURRENTFISCALPERIOD"), std::string::npos) << r.reading("kept");
    EXPECT_NE(line(r.reading("kept"), "entry SYS:CURRENTFISCALPERIOD").find("= \"    8\""), std::string::npos);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(stored().CURRENTFISCALPERIOD.number(), crv::Number(2));
    EXPECT_EQ(CURRENTFISCALPERIOD, 2u);
}

// OK's pass skips the look-up, so OK itself checks that the period exists: whatever is not a
// stored period (periods are numbered from 1) is refused, and nothing is stored.
TEST_F(Period, WhatIsNotAStoredPeriodIsRefusedAtOkWhenItsLookUpWasDismissed)
{
    periods();
    struct Case {
        const char* typed;
        const char* said;
    };
    const Case cases[] = {{"99", "Fiscal period 99 does not exist."}, {"0", "Fiscal period (blank) does not exist."},
                          {"", "Fiscal period (blank) does not exist."}, {"abc", "Fiscal period (blank) does not exist."},
                          {"-1", "Fiscal period -1 does not exist."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        settings(0, [](SYSTEMS_Record& s) {
            s.CURRENTFISCALPERIOD = 2;
            s.CurrentFPLabel = "P02";
        });
        crv::Script s;
        s.window("TailorCurrentPeriod")
            .type("SYS:CURRENTFISCALPERIOD", c.typed)
            .press("OK")
            .answer("OK", c.said)
            .read("refused")
            .press("Cancel");
        s.window("Select a Fiscal Period").press("&Close");
        const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
        EXPECT_NE(line(r.reading("refused"), "focus").find("SYS:CURRENTFISCALPERIOD"), std::string::npos);
        EXPECT_EQ(r.response, Response::Cancelled);
        EXPECT_EQ(stored().CURRENTFISCALPERIOD.number(), crv::Number(2));
        EXPECT_EQ(stored().CurrentFPLabel.clip(), "P02");
        EXPECT_EQ(CURRENTFISCALPERIOD, 2u);
    }
}

// The host's Setup menu opens the period directly: a user without the setup right is refused.
TEST_F(Period, AUserWithoutTheSetupRightCannotChangeThePeriod)
{
    periods();
    settings(0, [](SYSTEMS_Record& s) { s.CURRENTFISCALPERIOD = 2; });
    addUser("BKP", 0, 1);
    USERID = "BKP";
    crv::Script s;
    s.outside.answer("OK", "You do not have the right to open Set Current Fiscal Period.");
    const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(stored().CURRENTFISCALPERIOD.number(), crv::Number(2));
}

TEST_F(Period, WithoutSettingsTheWindowRefusesToInsertThem)
{
    crv::Script s;
    s.outside.answer("OK", "inserts are not allowed for this procedure");
    const setuptest::Run r = setuptest::run(crvm2::TailorCurrentPeriod, s);
    EXPECT_EQ(systemsCount(), 0);
}

TEST_F(Period, TheLookUpStubOpensNothingAndAnswersCancelled)
{
    crv::Script s;
    s.outside.answer("OK", "LookupGLMaster2");
    const setuptest::Run r = setuptest::run(crvm2::LookupGLMaster2, s, Request::Select);
    EXPECT_EQ(r.response, Response::Cancelled);
}

} // namespace
