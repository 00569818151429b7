// The options windows' skeleton: their modes and titles, the defaults of a new settings record,
// the activity log rows of a save in every text shape, and Cancel, which writes nothing.
#include <thread>

#include "crvdata/GLMASTER.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/framework/window/record_fields.h"

using namespace crvdata;
using setuptest::line;

namespace {

struct OptionsWindow {
    void (*proc)();
    const char* procedure;
    const char* changeTitle;
    const char* insertTitle;
};

const OptionsWindow kWindows[] = {
    {crvm2::SetupOptionsSO, "SetupOptionsSO", "Sales Order Setup Options  (Harbor Builders)", "Record Will Be Added  (New)"},
    {crvm2::SetupOptionsPO, "SetupOptionsPO", "Purchase Order Setup Options  (Harbor Builders)", "Record Will Be Added  (New)"},
    {crvm2::SetupOptionsMisc, "SetupOptionsMisc", "Setup Options", "Record Will Be Added"},
};

class Options : public setuptest::Company {
protected:
    void accounts()
    {
        ASSERT_EQ(GLMASTER.open(), 0);
        for (const char* a : {"1000-00", "1010-00"}) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Cash ") + a;
            ASSERT_EQ(GLMASTER.add(), 0) << crv::data::error();
        }
        GLMASTER.close();
    }
};

TEST_F(Options, AnEmptySettingsFileOpensInInsertModeAndOkAddsTheRecordWithTheDefaults)
{
    for (const OptionsWindow& w : kWindows) {
        SCOPED_TRACE(w.procedure);
        ASSERT_EQ(systemsCount(), 0);
        crv::Script s;
        s.window(w.procedure).read("open").press("&OK");
        const setuptest::Run r = setuptest::run(w.proc, s, crvdata::Request::Change);
        EXPECT_EQ(line(r.reading("open"), "window"), std::string("window \"") + w.insertTitle + "\" (" + w.procedure + ")");
        EXPECT_EQ(r.response, Response::Completed);
        ASSERT_EQ(systemsCount(), 1);
        const SYSTEMS_Record rec = stored();
        EXPECT_EQ(rec.Segment1Digits, 5);
        EXPECT_EQ(rec.ARDueTerms.clip(), "Net 30");
        EXPECT_EQ(rec.ARDUETYPE.clip(), "N");
        EXPECT_EQ(rec.ARDUEDAYS.number(), crv::Number(30));
        EXPECT_EQ(rec.ARDiscTerms.clip(), "None");
        EXPECT_EQ(rec.JobNumberDigits, 3);
        EXPECT_EQ(rec.CostCodeDigits, 5);
        EXPECT_EQ(rec.EstimatedCompletionMethod.number(), crv::Number(1));
        // The next window finds the record and changes it.
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        ASSERT_EQ(SYSTEMS.next(), 0);
        ASSERT_EQ(SYSTEMS.remove(), 0);
        SYSTEMS.close();
    }
}

TEST_F(Options, AnExistingRecordOpensInChangeModeWhateverTheRequest)
{
    settings(0);
    for (const OptionsWindow& w : kWindows)
        for (int request : {0, int(Request::Insert)}) {
            SCOPED_TRACE(std::string(w.procedure) + " request " + std::to_string(request));
            crv::Script s;
            s.window(w.procedure).read("open").press("&OK");
            const setuptest::Run r = setuptest::run(w.proc, s, request);
            EXPECT_EQ(line(r.reading("open"), "window"),
                      std::string("window \"") + w.changeTitle + "\" (" + w.procedure + ")");
            EXPECT_EQ(systemsCount(), 1);
        }
}

struct ShapeCase {
    const char* name;
    void (*proc)();
    const char* procedure;
    std::function<void(SYSTEMS_Record&)> before;
    std::function<void(crv::WindowScript&)> steps;
    std::vector<std::string> rows;
};

TEST_F(Options, EachSettingChangedWritesItsRowInItsTextShape)
{
    accounts();
    const std::string ninety(90, 'f');
    const ShapeCase cases[] = {
        {"number from-to, a rate without trailing zeros", crvm2::SetupOptionsPO, "SetupOptionsPO",
         [](SYSTEMS_Record& s) { s.DEFAULTPOTAXRATE = crv::Number::parse("7.25").value(); },
         [](crv::WindowScript& w) { w.type("SYS:DEFAULTPOTAXRATE", "7.5"); },
         {"Changed Default PO Tax Rate from 7.25 to 7.5"}},
        {"number from-to, whole numbers", crvm2::SetupOptionsSO, "SetupOptionsSO",
         [](SYSTEMS_Record& s) { s.ORNEXTQUOTE = 1001; }, [](crv::WindowScript& w) { w.type("SYS:ORNEXTQUOTE", "2000"); },
         {"Changed Next Available Quote Number from 1001 to 2000"}},
        {"choice", crvm2::SetupOptionsPO, "SetupOptionsPO", [](SYSTEMS_Record& s) { s.POINVOICEDEFAULT = 'I'; },
         [](crv::WindowScript& w) { w.press("Always Enter Invoices by PO Number"); },
         {"Set Default Behavior for Invoice Entry to 'Always Enter Invoices by PO Number'"}},
        {"switch on", crvm2::SetupOptionsPO, "SetupOptionsPO", {},
         [](crv::WindowScript& w) { w.press("Acceptance Date"); },
         {"Turned on 'Include Acceptance Date during Purchase Order Entry'"}},
        {"switch off", crvm2::SetupOptionsSO, "SetupOptionsSO", [](SYSTEMS_Record& s) { s.ORTAXABLE = 1; },
         [](crv::WindowScript& w) { w.press("Sales Orders are Taxable"); }, {"Turned off Sales Orders are Taxable"}},
        {"from-to of texts", crvm2::SetupOptionsSO, "SetupOptionsSO",
         [](SYSTEMS_Record& s) { s.ORPrintName = "Sales Order"; },
         [](crv::WindowScript& w) { w.type("SYS:ORPrintName", "Work Order"); },
         {"Title for Printed Sales Orders from Sales Order to Work Order"}},
        {"set-to of a long file name, cut at 100", crvm2::SetupOptionsSO, "SetupOptionsSO",
         [](SYSTEMS_Record& s) { s.PRICEQUOTEFORMAT = "Standard"; },
         [&](crv::WindowScript& w) {
             w.choose("SYS:PRICEQUOTEFORMAT", "Quillmark").type("SYS:PriceQuoteFilename", "/forms/" + ninety + ".rpt");
         },
         {"Changed Price Quote Format from Standard to Quillmark",
          ("Set Quillmark Price Quote Filename to /forms/" + ninety).substr(0, 100)}},
        {"account from-to, no blanks before ' to '", crvm2::UpdatePRPostings, "UpdatePRPostings",
         [](SYSTEMS_Record& s) {
             s.TRANSFERPRFUNDS = 1;
             s.PRFundSource = "1000-00";
         },
         [](crv::WindowScript& w) { w.type("SYS:PRFundSource", "1010-00"); },
         {"Changed Source Account for Funds from 1000-00 to 1010-00"}},
        {"regular hours", crvm2::UpdatePRPostings, "UpdatePRPostings",
         [](SYSTEMS_Record& s) { s.REGULARHOURLIMIT = 40; },
         [](crv::WindowScript& w) { w.type("SYS:REGULARHOURLIMIT", "45"); },
         {"Changed Limit for Regular Hours from 40 to 45"}},
        {"a switch naming the company's label", crvm2::UpdatePRPostings, "UpdatePRPostings",
         [](SYSTEMS_Record& s) { s.VacationTitle = "PTO"; },
         [](crv::WindowScript& w) { w.press("SYS:PRVACATIONONSTUB"); },
         {"Turned on 'Remaining PTO Hours' to print on check stub"}},
        {"country and currency", crvm2::SetupOptionsMisc, "SetupOptionsMisc", {},
         [](crv::WindowScript& w) { w.press("Canada").press("Central African Franc (CFA 100.00)"); },
         {"Changed Country to Canada", "Changed Currency Symbol to Central African Franc (CFA 100.00)"}},
        {"OK's own work comes before the rows: the company's state for new employees", crvm2::UpdatePRPostings,
         "UpdatePRPostings",
         [](SYSTEMS_Record& s) {
             s.State = "TX";
             s.DEFAULTSTATE = "";
         },
         [](crv::WindowScript&) {}, {"Changed State for Entry of New Employees from  to TX"}},
        {"a choice from its list's text", crvm2::UpdatePRPostings, "UpdatePRPostings",
         [](SYSTEMS_Record& s) { s.PRPOSTINGDETAIL = 0; },
         [](crv::WindowScript& w) { w.choose("LOC:PostingDetail", "Summarize"); },
         {"Changed Payroll Posting Transaction Detail to 'Summarize'"}},
        {"changed and changed back: nothing", crvm2::SetupOptionsPO, "SetupOptionsPO", {},
         [](crv::WindowScript& w) { w.press("Acceptance Date").press("Acceptance Date"); }, {}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings(2, c.before);
        const size_t before = log().size();
        crv::Script s;
        crv::WindowScript& w = s.window(c.procedure);
        c.steps(w);
        w.press("&OK");
        const setuptest::Run r = setuptest::run(c.proc, s);
        EXPECT_EQ(r.response, Response::Completed) << r.transcript();
        std::vector<std::string> texts = logTexts();
        texts.erase(texts.begin(), texts.begin() + long(before));
        EXPECT_EQ(texts, c.rows);
        if (std::string_view(c.name) == "choice")
            EXPECT_EQ(stored().POINVOICEDEFAULT, uint8_t('A'));
    }
}

TEST_F(Options, ThreeChangesWriteThreeRowsInTheTablesOrderWithOneTime)
{
    settings(2, [](SYSTEMS_Record& s) { s.DEFAULTPOTAXRATE = crv::Number::parse("7.25").value(); });
    crv::Script s;
    s.window("SetupOptionsPO")
        .type("SYS:DEFAULTPOTAXRATE", "8")
        .press("Auto Assign PO Number during PO Entry")
        .press("Acceptance Date")
        .press("&OK");
    setuptest::run(crvm2::SetupOptionsPO, s);
    const std::vector<setuptest::LogRow> rows = log();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text, "Turned on 'Include Acceptance Date during Purchase Order Entry'");
    EXPECT_EQ(rows[1].text, "Turned on 'Auto Assign PO Number during PO Entry'");
    EXPECT_EQ(rows[2].text, "Changed Default PO Tax Rate from 7.25 to 8");
    for (const setuptest::LogRow& r : rows) {
        EXPECT_EQ(r.user, "ADM");
        EXPECT_EQ(r.activity, "Setup Accounting Options PO");
        EXPECT_EQ(r.date, rows[0].date);
        EXPECT_EQ(r.time, rows[0].time);
        EXPECT_NE(r.date, 0);
    }
    EXPECT_EQ(stored().ACCEPTANCEDATE, 1);
}

TEST_F(Options, OnlyLoggingAtTwoWritesRows)
{
    for (uint8_t logging : {0, 1, 3, 2}) {
        SCOPED_TRACE(int(logging));
        settings(logging, [](SYSTEMS_Record& s) { s.ORTAXABLE = 0; });
        crv::Script s;
        s.window("SetupOptionsSO").press("Sales Orders are Taxable").press("&OK");
        setuptest::run(crvm2::SetupOptionsSO, s);
        EXPECT_EQ(log().size(), logging == 2 ? 1u : 0u);
        EXPECT_EQ(stored().ORTAXABLE, 1);
    }
}

TEST_F(Options, CancelAfterEditsLeavesTheRecordAndTheLogAsTheyWere)
{
    accounts();
    settings(2, [](SYSTEMS_Record& s) {
        s.TRANSFERPRFUNDS = 1;
        s.PRFundSource = "1000-00";
    });
    struct Edit {
        void (*proc)();
        const char* procedure;
        std::function<void(crv::WindowScript&)> steps;
    };
    const Edit edits[] = {
        {crvm2::SetupOptionsSO, "SetupOptionsSO",
         [](crv::WindowScript& w) { w.type("SYS:ORNEXTQUOTE", "77").press("Sales Orders are Taxable"); }},
        {crvm2::SetupOptionsPO, "SetupOptionsPO",
         [](crv::WindowScript& w) { w.type("SYS:DEFAULTPOTAXRATE", "9.5").press("Acceptance Date"); }},
        {crvm2::SetupOptionsMisc, "SetupOptionsMisc",
         [](crv::WindowScript& w) { w.press("Canada").type("LOC:EmailServer", "smtp.example.test"); }},
        {crvm2::UpdatePRPostings, "UpdatePRPostings",
         [](crv::WindowScript& w) { w.type("SYS:PRFundSource", "1010-00").press("Track Premium Hours"); }},
    };
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    const int64_t version = SYSTEMS.version();
    const std::vector<crv::Value> values = crv::recordValues(SYSTEMS.desc(), SYSTEMS.record());
    SYSTEMS.close();
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.procedure);
        crv::Script s;
        crv::WindowScript& w = s.window(e.procedure);
        e.steps(w);
        w.press("&Cancel");
        const setuptest::Run r = setuptest::run(e.proc, s);
        EXPECT_EQ(r.response, Response::Cancelled);
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        ASSERT_EQ(SYSTEMS.next(), 0);
        EXPECT_EQ(SYSTEMS.version(), version);
        EXPECT_TRUE(crv::sameValues(crv::recordValues(SYSTEMS.desc(), SYSTEMS.record()), values));
        SYSTEMS.close();
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(crvdata::COUNTRY.clip(), "United States");
    }
}

TEST_F(Options, ASaveThatFailsWritesNeitherTheSettingsNorTheirRows)
{
    settings(2, [](SYSTEMS_Record& s) { s.TRACKPREMIUM = 0; });
    // Another station changes the settings while the window is open: its own writer thread.
    crvm2::registerProcedure("BROWSEPRSHIFT", [] {
        std::thread other([] {
            int e = SYSTEMS.open();
            SYSTEMS.set();
            if (!e && (e = SYSTEMS.next()) == 0) {
                SYS.ORPrintName = "Other Station";
                e = SYSTEMS.put();
            }
            SYSTEMS.close();
            if (e)
                ADD_FAILURE() << "the other station's write: " << e << " " << crv::data::error();
        });
        other.join();
    });
    crv::Script s;
    s.window("UpdatePRPostings")
        .press("Track Premium Hours")
        .press("Setup Shift Differentials")
        .press("&OK")
        .answer("OK")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::UpdatePRPostings, s);
    crvm2::registerProcedure("BROWSEPRSHIFT", nullptr);
    EXPECT_NE(r.transcript().find("Nothing was saved"), std::string::npos) << r.transcript();
    EXPECT_TRUE(log().empty());
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.TRACKPREMIUM, 0);
    EXPECT_EQ(rec.ORPrintName.clip(), "Other Station");
    EXPECT_EQ(crvdata::TRACKPREMIUM, 0) << "nothing of a failed save is applied";
}

TEST_F(Options, EachWindowChecksTheUsersRightItself)
{
    settings(0);
    addUser("NOS", 0, 1);
    addUser("NOP", 1, 0);
    struct Case {
        const char* user;
        void (*proc)();
        const char* procedure;
        bool opens;
    };
    const Case cases[] = {
        {"ZZZ", crvm2::SetupOptionsSO, "SetupOptionsSO", false}, // no USERFILE record
        {"NOS", crvm2::SetupOptionsPO, "SetupOptionsPO", false},
        {"NOS", crvm2::SetupOptionsMisc, "SetupOptionsMisc", false},
        {"NOS", crvm2::UpdatePRPostings, "UpdatePRPostings", true},
        {"NOP", crvm2::UpdatePRPostings, "UpdatePRPostings", false},
        {"NOP", crvm2::SetupOptionsSO, "SetupOptionsSO", true},
        {"NOP", crvm2::SetupOptionsPR, "SetupOptionsPR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        crvdata::USERID = c.user;
        crv::Script s;
        if (c.opens)
            s.window(c.procedure).press("&Cancel");
        else
            s.outside.answer("OK", "You do not have the right");
        const setuptest::Run r = setuptest::run(c.proc, s);
        EXPECT_EQ(r.response, Response::Cancelled);
    }
}

} // namespace
