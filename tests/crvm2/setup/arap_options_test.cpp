// The receivables and payables options: what each window shows for the settings it opens
// with, what its OK writes (the settings record, SYSTEMS2 and the activity rows in their exact
// texts), the A/R account check, the check-stock rules, the lien-waiver clean-up, the windows
// it hands off to by name, and Cancel, which leaves the company's data as it was.
#include <sqlite3.h>

#include "crvdata/APLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "harness.h"
#include "platform/display/qt/layout_check.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"

using namespace crvdata;
using setuptest::line;

namespace {

class Ledgers : public setuptest::Company {
protected:
    void SetUp() override
    {
        // The previewer's pages make the process's Qt application: on the screen the windows
        // are made for, as later tests of this program expect.
        crv::qt::useOffscreenScreen(1280, 800);
        Company::SetUp();
        ASSERT_EQ(GLMASTER.open(), 0);
        for (auto [a, type] : {std::pair{"1100-00", "R"}, {"1110-00", "R"}, {"2000-00", "P"}, {"4000-00", "I"}}) {
            GLMASTER.clear();
            GLM.AccountNumber = a;
            GLM.Description = std::string("Account ") + a;
            GLM.AccountType = type;
            ASSERT_EQ(GLMASTER.add(), 0) << crv::data::error();
        }
        GLMASTER.close();
    }
    void TearDown() override
    {
        // A window that failed in a test leaves its files open on the company about to go.
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&GLMASTER, &APLIMITS})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }

    void systems2(uint8_t customers, uint8_t vendors, uint8_t dba)
    {
        ASSERT_EQ(SYSTEMS2.open(), 0);
        SYSTEMS2.clear();
        SYS2.LOGCUSTOMERCHANGES = customers;
        SYS2.LOGVENDORCHANGES = vendors;
        SYS2.APCHECKDBA = dba;
        ASSERT_EQ(SYSTEMS2.add(), 0) << crv::data::error();
        SYSTEMS2.close();
    }
    SYSTEMS2_Record stored2()
    {
        EXPECT_EQ(SYSTEMS2.open(), 0);
        SYSTEMS2.set();
        SYSTEMS2_Record r{};
        if (SYSTEMS2.next() == 0)
            r = SYS2;
        SYSTEMS2.close();
        return r;
    }

    // Each case from its settings, its steps and OK: the rows it adds, with the window's activity.
    struct RowCase {
        const char* name;
        std::function<void(SYSTEMS_Record&)> before;
        std::function<void(crv::WindowScript&)> steps;
        std::vector<std::string> rows;
    };
    void expectRows(void (*proc)(), const char* procedure, const char* activity, const std::vector<RowCase>& cases)
    {
        for (const RowCase& c : cases) {
            SCOPED_TRACE(c.name);
            settings(2, c.before);
            const size_t before = log().size();
            crv::Script s;
            crv::WindowScript& w = s.window(procedure);
            c.steps(w);
            w.press("&OK");
            const setuptest::Run r = setuptest::run(proc, s);
            EXPECT_EQ(r.response, Response::Completed) << r.transcript();
            EXPECT_EQ(newRows(before), c.rows);
            for (const setuptest::LogRow& row : log())
                EXPECT_EQ(row.activity, activity);
        }
    }

    // The rows written since before.
    std::vector<std::string> newRows(size_t before)
    {
        std::vector<std::string> t = logTexts();
        t.erase(t.begin(), t.begin() + long(std::min(before, t.size())));
        return t;
    }
};

constexpr const char* kInvoices = "&Invoices && Statements";
constexpr const char* kCustomers = "Customer Defaults";
constexpr const char* kChecks = "&Checks && Due Terms";

bool disabled(const std::string& reading, const std::string& start)
{
    return line(reading, start).find("[disabled]") != std::string::npos;
}
bool shown(const std::string& reading, const std::string& start) { return !line(reading, start).empty(); }

// --- receivables ---

TEST_F(Ledgers, WithoutSettingsBothWindowsAddTheRecordAndTheirSystems2Fields)
{
    struct Case {
        void (*proc)();
        const char* procedure;
        const char* radio;
    };
    for (const Case& c : {Case{crvm2::SetupOptionsAR, "SetupOptionsAR", "Ask the user whether to create a note"},
                          Case{crvm2::SetupOptionsAP, "SetupOptionsAP", "Ask the user whether to create a note"}}) {
        SCOPED_TRACE(c.procedure);
        ASSERT_EQ(systemsCount(), 0);
        crv::Script s;
        s.window(c.procedure).read("open").press(c.radio).press("&OK");
        const setuptest::Run r = setuptest::run(c.proc, s);
        EXPECT_EQ(line(r.reading("open"), "window"), std::string("window \"Record Will Be Added  (New)\" (") + c.procedure + ")");
        EXPECT_EQ(r.response, Response::Completed) << r.transcript();
        EXPECT_EQ(systemsCount(), 1);
        EXPECT_EQ(stored().ARDueTerms.clip(), "Net 30");
        const SYSTEMS2_Record s2 = stored2();
        EXPECT_EQ(c.proc == crvm2::SetupOptionsAR ? s2.LOGCUSTOMERCHANGES : s2.LOGVENDORCHANGES, 2);
        ASSERT_EQ(SYSTEMS.open(), 0);
        SYSTEMS.set();
        ASSERT_EQ(SYSTEMS.next(), 0);
        ASSERT_EQ(SYSTEMS.remove(), 0);
        SYSTEMS.close();
    }
    ASSERT_EQ(SYSTEMS2.open(), 0);
    EXPECT_EQ(SYSTEMS2.records(), 1) << "the second window changed the record the first added";
    SYSTEMS2.close();
}

TEST_F(Ledgers, ReceivablesOpensWithTheAdditionalTaxNamedAndSavesItsDefaultNames)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.VATAbbreviation = "";
        s.VATDescription = "";
    });
    crv::Script s;
    s.window("SetupOptionsAR").read("open").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    EXPECT_EQ(line(r.reading("open"), "window"),
              "window \"Accounts Receivable Setup Options  (Harbor Builders)\" (SetupOptionsAR)");
    EXPECT_NE(r.reading("open").find("prompt \"GST Account:\""), std::string::npos) << r.reading("open");
    EXPECT_NE(r.reading("open").find("button ?VATSETTINGS \"GST Settings\""), std::string::npos);
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_EQ(stored().VATAbbreviation.clip(), "GST");
    EXPECT_EQ(stored().VATDescription.clip(), "Goods and Service Tax");
}

TEST_F(Ledgers, ReceivablesInvoiceAndStatementFormatsTurnTheirControlsOnAndOff)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.InvoiceFormat = "Blank Page";
        s.STATEMENTFORMAT = "Standard";
    });
    crv::Script s;
    s.window("SetupOptionsAR")
        .tab(kInvoices)
        .read("blank")
        .choose("SYS:INVOICEFORMAT", "Quillmark")
        .choose("SYS:STATEMENTFORMAT", "Quillmark")
        .read("designed")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    const std::string blank = r.reading("blank"), designed = r.reading("designed");
    EXPECT_FALSE(disabled(blank, "check LOC:InvoicePhone"));
    EXPECT_FALSE(disabled(blank, "check LOC:InvoiceData"));
    EXPECT_FALSE(disabled(blank, "button ?INVOICELOGO"));
    EXPECT_TRUE(disabled(blank, "entry SYS:ARInvFilename"));
    EXPECT_TRUE(disabled(blank, "button ?BILLFILELOOKUP"));
    EXPECT_TRUE(disabled(blank, "entry SYS:ARStatementFilename"));
    EXPECT_FALSE(disabled(blank, "button ?STATEMENTLOGO"));
    EXPECT_TRUE(disabled(designed, "check LOC:InvoicePhone"));
    EXPECT_TRUE(disabled(designed, "check LOC:InvoiceFax"));
    EXPECT_TRUE(disabled(designed, "button ?INVOICELOGO"));
    EXPECT_FALSE(disabled(designed, "entry SYS:ARInvFilename"));
    EXPECT_FALSE(disabled(designed, "entry SYS:ARBillFilename"));
    EXPECT_FALSE(disabled(designed, "entry SYS:ARStatementFilename"));
    EXPECT_TRUE(disabled(designed, "button ?STATEMENTLOGO"));
    // Customer boxes follow no format.
    EXPECT_FALSE(disabled(designed, "check LOC:InvoiceCustomerPhone"));
    // Reopened with the designed invoice saved, its company address boxes are editable.
    crv::Script again;
    again.window("SetupOptionsAR").read("first").tab(kInvoices).read("reopened").press("&Cancel");
    const setuptest::Run r2 = setuptest::run(crvm2::SetupOptionsAR, again);
    EXPECT_FALSE(disabled(r2.reading("reopened"), "check LOC:InvoicePhone"));
    EXPECT_TRUE(disabled(r2.reading("reopened"), "button ?INVOICELOGO"));
    EXPECT_TRUE(disabled(r2.reading("first"), "check SYS:ARPOSTINSUMMARY")) << "never enabled here";
}

TEST_F(Ledgers, ReceivablesShowsOneCopyLabelPerCopyBeyondTheFirst)
{
    settings(0, [](SYSTEMS_Record& s) { s.ARINVOICECOPIES = 1; });
    crv::Script s;
    crv::WindowScript& w = s.window("SetupOptionsAR").tab(kInvoices).read("1");
    for (const char* n : {"2", "3", "1"})
        w.type("SYS:ARINVOICECOPIES", n).read(std::string("after ") + n);
    w.press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    struct Case {
        const char* reading;
        bool one, two, three;
    };
    for (const Case& c : {Case{"1", false, false, false}, Case{"after 2", true, true, false},
                          Case{"after 3", true, true, true}, Case{"after 1", false, false, false}}) {
        SCOPED_TRACE(c.reading);
        EXPECT_EQ(shown(r.reading(c.reading), "entry SYS:ARInvoiceCopy1Label"), c.one);
        EXPECT_EQ(shown(r.reading(c.reading), "entry SYS:ARInvoiceCopy2Label"), c.two);
        EXPECT_EQ(shown(r.reading(c.reading), "entry SYS:ARInvoiceCopy3Label"), c.three);
    }
}

TEST_F(Ledgers, ReceivablesAddressBoxesAreTheBitsOfTheirByte)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.InvoiceFormat = "13405";
        s.ARINVOICEPRINTOPTIONS = 17;
        s.ARSTATEMENTPRINTOPTIONS = 0;
    });
    crv::Script s;
    s.window("SetupOptionsAR")
        .tab(kInvoices)
        .read("open")
        .press("LOC:InvoiceData") // off: 17 - 16
        .press("LOC:InvoiceFax")  // on: + 2
        .press("LOC:StatementCustomerFax")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    EXPECT_EQ(line(r.reading("open"), "check LOC:InvoicePhone"), "check LOC:InvoicePhone \"Include Phone Number\" = \"on\"");
    EXPECT_NE(line(r.reading("open"), "check LOC:InvoiceData").find("\"on\""), std::string::npos);
    EXPECT_NE(line(r.reading("open"), "check LOC:InvoiceFax").find("\"off\""), std::string::npos);
    EXPECT_EQ(stored().ARINVOICEPRINTOPTIONS, 3);
    EXPECT_EQ(stored().ARSTATEMENTPRINTOPTIONS, 8);
}

TEST_F(Ledgers, ReceivablesWritesEachChangedSettingsRowInItsText)
{
    const std::vector<RowCase> cases = {
        {"an account", [](SYSTEMS_Record& s) { s.AccountsReceivableTrade = "1100-00"; },
         [](crv::WindowScript& w) { w.type("SYS:AccountsReceivableTrade", "1110-00"); },
         {"Changed AR Trade Account from 1100-00 to 1110-00"}},
        {"an account the schema once kept as a number", {},
         [](crv::WindowScript& w) { w.type("SYS:SalesIncome", "4000-00"); },
         {"Changed Sales Income Account from  to 4000-00"}},
        {"rates through their picture", [](SYSTEMS_Record& s) { s.SalesTaxRate = 6; },
         [](crv::WindowScript& w) { w.type("SYS:SALESTAXRATE", "6.5").type("SYS:FINANCECHARGERATE", "1.5"); },
         {"Changed Default Sales Tax Rate from 6.000% to 6.500%", "Changed Default Finance Charge Rate from 0.000% to 1.500%"}},
        {"the additional tax's rate under its abbreviation", [](SYSTEMS_Record& s) { s.VATAbbreviation = "HST"; },
         [](crv::WindowScript& w) { w.type("SYS:VATAXPERCENT", "13"); }, {"Changed HST rate from 0.000% to 13.000%"}},
        {"a switch", {}, [](crv::WindowScript& w) { w.press("SYS:ARLINEITEMPREF"); },
         {"Turned on Charge T&M Billing Line Items to Specific Cost Codes"}},
        {"the customer fax box of the invoice", {}, [](crv::WindowScript& w) { w.tab(kInvoices).press("LOC:InvoiceCustomerFax"); },
         {"Turned on Include Customer Fax Number on Invoice"}},
        {"one row for the aging periods",
         [](SYSTEMS_Record& s) {
             s.AgingPeriod1 = 30, s.AgingPeriod2 = 60, s.AgingPeriod3 = 90, s.AgingPeriod4 = 120, s.AgingPeriod5 = 150;
         },
         [](crv::WindowScript& w) { w.tab(kCustomers).type("SYS:AgingPeriod2", "45"); }, {"Aging Periods changed to 30, 45, 90, 120, 150"}},
        {"due days named by the due type",
         [](SYSTEMS_Record& s) {
             s.ARDUETYPE = "D";
             s.ARDUEDAYS = 30;
         },
         [](crv::WindowScript& w) { w.tab(kCustomers).type("SYS:ARDUEDAYS", "10"); }, {"Set Due Day of the Month to 10"}},
        {"quoted terms and memo, the next number", [](SYSTEMS_Record& s) { s.ARDueTerms = "Net 30"; },
         [](crv::WindowScript& w) {
             w.type("SYS:NEXTARINVOICE", "5001").tab(kInvoices).type("SYS:DEFAULTARMEMO", "Thank you");
             w.tab(kCustomers).type("SYS:ARDueTerms", "Net 15");
         },
         {"Changed Next Available Invoice Number from 0 to 5001", "Changed Default Invoice Memo to 'Thank you'",
          "Changed Due Terms from 'Net 30' to 'Net 15'"}},
        {"settings without a row", {},
         [](crv::WindowScript& w) {
             w.press("SYS:ARCHECKFORDUPLICATES").press("Ask the user whether to create a note");
             w.tab(kInvoices).type("SYS:ARInvEmailSubject", "Invoice");
         },
         {}},
    };
    expectRows(crvm2::SetupOptionsAR, "SetupOptionsAR", "Setup Accounting Options AR", cases);
    EXPECT_EQ(stored2().LOGCUSTOMERCHANGES, 2) << "SYSTEMS2 is written by OK";
}

TEST_F(Ledgers, ReceivablesRefusesATradeAccountThatIsNotAReceivable)
{
    struct Case {
        const char* account;
        bool refused;
    };
    for (const Case& c : {Case{"2000-00", true}, Case{"1110-00", false}, Case{"", false}}) {
        SCOPED_TRACE(c.account);
        settings(2, [](SYSTEMS_Record& s) { s.AccountsReceivableTrade = "1100-00"; });
        const size_t before = log().size();
        crv::Script s;
        crv::WindowScript& w = s.window("SetupOptionsAR").type("SYS:AccountsReceivableTrade", c.account).press("&OK");
        if (c.refused)
            w.answer("&OK", "The A/R Account specified (2000-00) is not designated").read("kept").press("&Cancel");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
        EXPECT_EQ(r.response, c.refused ? Response::Cancelled : Response::Completed) << r.transcript();
        EXPECT_EQ(stored().AccountsReceivableTrade.clip(), c.refused ? "1100-00" : c.account);
        EXPECT_EQ(newRows(before).size(), c.refused ? 0u : 1u);
        if (c.refused) {
            EXPECT_NE(r.transcript().find("Invalid A/R Account"), std::string::npos) << r.transcript();
            EXPECT_NE(line(r.reading("kept"), "focus").find("SYS:AccountsReceivableTrade"), std::string::npos);
        }
    }
}

TEST_F(Ledgers, AnAccountNotInTheChartOpensTheListAndCancellingItKeepsTheFieldOpen)
{
    settings(0);
    crv::Script s;
    s.window("SetupOptionsAR").type("SYS:ARCash", "9999").read("refused").press("&Cancel");
    s.window("BrowseGLMaster").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    EXPECT_NE(line(r.reading("refused"), "focus").find("SYS:ARCash"), std::string::npos) << r.reading("refused");
    EXPECT_NE(line(r.reading("refused"), "entry SYS:ARCash").find("9999"), std::string::npos);
    // Chosen from the list, the account stands in the field.
    crv::Script pick;
    pick.window("SetupOptionsAR").press("?CALLLOOKUP:3").press("&OK");
    pick.window("BrowseGLMaster").choose("?List", "1110-00").press("&Select");
    setuptest::run(crvm2::SetupOptionsAR, pick);
    EXPECT_EQ(stored().ARCash.clip(), "1110-00");
}

// --- both windows ---

TEST_F(Ledgers, CancelLeavesTheCompanysDataAsItWas)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.APCHECKFORMAT = "9039";
        s.InvoiceFormat = "Blank Page";
    });
    systems2(0, 0, 0);
    struct Edit {
        void (*proc)();
        const char* procedure;
        std::function<void(crv::WindowScript&)> steps;
    };
    const Edit edits[] = {
        {crvm2::SetupOptionsAR, "SetupOptionsAR",
         [](crv::WindowScript& w) {
             w.type("SYS:NEXTARINVOICE", "77").press("Ask the user whether to create a note").tab(kInvoices).press("LOC:InvoicePhone");
         }},
        {crvm2::SetupOptionsAP, "SetupOptionsAP",
         [](crv::WindowScript& w) {
             w.type("SYS:FedTaxID", "12-3456789").press("SYS2:APCHECKDBA").tab(kChecks).press("?ALIGNMENT");
         }},
    };
    const std::string before = dump();
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.procedure);
        crv::Script s;
        crv::WindowScript& w = s.window(e.procedure);
        e.steps(w);
        w.press("&Cancel");
        if (e.proc == crvm2::SetupOptionsAP)
            s.window("Print Preview - AP Check Alignment (9039)").press("&Close");
        const setuptest::Run r = setuptest::run(e.proc, s);
        EXPECT_EQ(r.response, Response::Cancelled);
        EXPECT_EQ(dump(), before);
        // Nor do the shared buffers keep the edits for the next writer.
        EXPECT_EQ(SYS2.APCHECKDBA, 0);
        EXPECT_EQ(SYS2.LOGCUSTOMERCHANGES, 0);
    }
}

TEST_F(Ledgers, HandOffsThatAreNotInstalledSayso)
{
    settings(0);
    struct Case {
        void (*proc)();
        const char* procedure;
        const char* tab;
        const char* button;
        const char* exported;
    };
    for (const Case& c : {Case{crvm2::SetupOptionsAR, "SetupOptionsAR", "&Accounts && Miscellaneous", "?FORCEDEFAULTS", "FORCEARDEFAULTS"},
                          Case{crvm2::SetupOptionsAR, "SetupOptionsAR", "&Accounts && Miscellaneous", "?TAXCODES", "BROWSETAXCODES"},
                          Case{crvm2::SetupOptionsAP, "SetupOptionsAP", kChecks, "?FORCEDEFAULTS", "FORCEAPDEFAULTS"},
                          Case{crvm2::SetupOptionsAP, "SetupOptionsAP", kChecks, "?RECONCILIATION", "APCHECKEXPORT"}}) {
        SCOPED_TRACE(c.exported);
        if (crvm2::findProcedure(c.exported))
            continue; // installed in this build
        crv::Script s;
        s.window(c.procedure).tab(c.tab).press(c.button).answer("&OK", std::string(c.exported) + ") is not installed").press("&Cancel");
        const setuptest::Run r = setuptest::run(c.proc, s);
        EXPECT_EQ(r.response, Response::Cancelled);
    }
}

TEST_F(Ledgers, AfterTheAdditionalTaxSettingsTheWindowNamesTheTaxAnew)
{
    settings(0, [](SYSTEMS_Record& s) { s.VATAbbreviation = "GST"; });
    // The labels window keeps its edits in the settings buffer, saved with the options' OK.
    crvm2::registerProcedure("SETUPVAT", crvm2::SetupVAT);
    crv::Script s;
    s.window("SetupOptionsAR").press("?VATSETTINGS").read("after").press("?ORDERFORMS").document("wexmoor.com").press("&OK");
    s.window("SetupVAT").type("SYS:VATAbbreviation", "HST").press("OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAR, s);
    crvm2::registerProcedure("SETUPVAT", nullptr);
    EXPECT_NE(r.reading("after").find("prompt \"HST Account:\""), std::string::npos) << r.reading("after");
    EXPECT_NE(line(r.reading("after"), "entry SYS:VATaxAccount").find("prompt \"HST Account:\""), std::string::npos)
        << r.reading("after");
    EXPECT_NE(r.reading("after").find("button ?VATSETTINGS \"HST Settings\""), std::string::npos);
    EXPECT_EQ(stored().VATAbbreviation.clip(), "HST");
}

// --- payables ---

TEST_F(Ledgers, PayablesShowsTheControlsOfItsCheckStock)
{
    struct Case {
        const char* format;
        bool designedShown, copiesEnabled, summariesShown, summariesEnabled;
    };
    for (const Case& c : {Case{"Quillmark", true, false, true, false}, Case{"9039", false, true, true, true},
                          Case{"Custom", false, true, false, false}, Case{"9022", false, false, true, true}}) {
        SCOPED_TRACE(c.format);
        settings(0, [&](SYSTEMS_Record& s) {
            s.APCHECKFORMAT = c.format;
            s.SEPARATECHECKSBYSUB = 0;
        });
        crv::Script s;
        s.window("SetupOptionsAP").tab(kChecks).read("open").press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAP, s);
        const std::string open = r.reading("open");
        EXPECT_NE(open.find(std::string("Select Check Format (") + c.format + ")"), std::string::npos);
        EXPECT_EQ(shown(open, "entry SYS:APCheckFilename"), c.designedShown);
        EXPECT_EQ(shown(open, "button ?MODIFYCHECK"), c.designedShown);
        EXPECT_EQ(shown(open, "entry SYS:APCHECKLINEITEMS"), c.designedShown);
        EXPECT_EQ(!disabled(open, "button ?COLLATE"), c.copiesEnabled);
        EXPECT_EQ(shown(open, "check SYS:SEPARATECHECKSBYSUB"), c.summariesShown);
        if (c.summariesShown)
            EXPECT_EQ(!disabled(open, "check SYS:SEPARATECHECKSBYSUB"), c.summariesEnabled);
        EXPECT_EQ(stored().SEPARATECHECKSBYSUB, std::string_view(c.format) == "Custom" ? 1 : 0);
    }
}

TEST_F(Ledgers, PayablesCheckStockChosenSetsCopiesAndSummariesAndLogsThem)
{
    struct Case {
        const char* code;
        bool copiesShown;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"9022", false,
         {"Changed Check Format from 9039 to 9022", "Turned off AP Check Collation", "Changed number of check copies from 2 to 1"}},
        {"Custom", true, {"Changed Check Format from 9039 to Custom", "Turned on Print Subcontract Summaries on Checks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        settings(2, [](SYSTEMS_Record& s) {
            s.APCHECKFORMAT = "9039";
            s.APCheckCopies = 2;
            s.APCheckCollate = 1;
            s.SEPARATECHECKSBYSUB = 0;
        });
        const size_t before = log().size();
        crv::Script s;
        s.window("SetupOptionsAP").tab(kChecks).press("?SELECTCHECKFORMAT").read("chosen").press("&OK");
        s.window("SelectCheckFormat").choose("?LIST", c.code).press("&Select");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAP, s);
        EXPECT_EQ(shown(r.reading("chosen"), "button ?COLLATE"), c.copiesShown);
        EXPECT_NE(r.reading("chosen").find(std::string("Select Check Format (") + c.code + ")"), std::string::npos);
        EXPECT_EQ(newRows(before), c.rows);
        EXPECT_EQ(stored().APCHECKFORMAT.clip(), c.code);
    }
    // A cancelled catalogue changes nothing.
    crv::Script s;
    s.window("SetupOptionsAP").tab(kChecks).press("?SELECTCHECKFORMAT").press("&OK");
    s.window("SelectCheckFormat").press("&Cancel");
    const size_t before = log().size();
    setuptest::run(crvm2::SetupOptionsAP, s);
    EXPECT_EQ(stored().APCHECKFORMAT.clip(), "Custom");
    EXPECT_EQ(newRows(before).size(), 0u);
}

TEST_F(Ledgers, PayablesWritesEachChangedSettingsRowInItsText)
{
    const std::vector<RowCase> cases = {
        {"amounts through their picture", [](SYSTEMS_Record& s) { s.MINIMUM1099AMOUNT = 600; },
         [](crv::WindowScript& w) { w.type("SYS:MINIMUM1099AMOUNT", "1000"); },
         {"Changed Minimum Amount for 1099 Forms from 600.00 to 1,000.00"}},
        {"accounts, the tax id and a rate", [](SYSTEMS_Record& s) { s.AccountsPayable = "2000-00"; },
         [](crv::WindowScript& w) {
             w.type("SYS:AccountsPayable", "").type("SYS:DiscountsEarned", "4000-00").type("SYS:FedTaxID", "12-3456789")
                 .type("SYS:DEFAULTAPTAX", "8.25");
         },
         {"Changed AP Account from 2000-00 to", "Changed Discounts Earned Account from  to 4000-00",
          "Changed Federal Tax ID from  to 12-3456789", "Changed Default Tax Percent from 0.000% to 8.250%"}},
        {"posting order and switches", [](SYSTEMS_Record& s) { s.APPOSTINGORDER = "E"; },
         [](crv::WindowScript& w) { w.press("Post in Vendor Order").press("SYS:READYTOPAY"); },
         {"Turned on Post Invoices as Ready to Pay flag", "Set to post in Vendor Order"}},
        {"terms, types and days",
         [](SYSTEMS_Record& s) {
             s.APDUETYPE = "N";
             s.APDISCTYPE = "N";
             s.APDiscTerms = "None";
         },
         [](crv::WindowScript& w) {
             w.tab(kChecks).type("SYS:APDUEDAYS", "30").type("SYS:APDiscTerms", "2% 10").type("SYS:APDISCPERCENT", "2");
         },
         {"Set Number of Days until Due to 30", "Changed Discount Terms from 'None' to '2% 10'",
          "Changed Default Discount Percent from 0.000% to 2.000%"}},
        {"settings without a row", {},
         [](crv::WindowScript& w) {
             w.press("SYS:CHECKFORDUPLICATEVENDORS").press("SYS2:APCHECKDBA").press("Ask the user whether to create a note");
         },
         {}},
    };
    expectRows(crvm2::SetupOptionsAP, "SetupOptionsAP", "Setup Accounting Options AP", cases);
    const SYSTEMS2_Record s2 = stored2();
    EXPECT_EQ(s2.APCHECKDBA, 1);
    EXPECT_EQ(s2.LOGVENDORCHANGES, 2);
    EXPECT_EQ(stored().CHECKFORDUPLICATEVENDORS, 1);
}

TEST_F(Ledgers, PayablesAlignmentCheckPrintsTheScreensSettingsWithoutSavingThem)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.APCHECKFORMAT = "9039";
        s.APPRINTCHECKNUMBER = 0;
    });
    const std::string before = dump();
    crv::Script s;
    s.window("SetupOptionsAP").tab(kChecks).press("SYS:APPRINTCHECKNUMBER").press("?ALIGNMENT").read("after").press("&Cancel");
    s.window("Print Preview - AP Check Alignment (9039)").press("&Print");
    std::string printed;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& pages, const std::string&) {
        for (const std::string& p : pages) {
            const crv::report::Page page = crv::report::readPageFile(p);
            for (const crv::report::PageOp* t : page.texts())
                printed += t->text + "\n";
        }
        return std::string();
    });
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAP, s);
    crv::previewer::setPrintHook({});
    // The check number switched on a moment ago is on the page.
    EXPECT_NE(printed.find("Check Number"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Pay to the Order of"), std::string::npos) << printed;
    EXPECT_NE(line(r.reading("after"), "check SYS:APPRINTCHECKNUMBER").find("\"on\""), std::string::npos)
        << "the edit is still on screen";
    EXPECT_EQ(dump(), before);
}

TEST_F(Ledgers, LienReleaseFormsKeepsOneWaiverRecordAndOpensItsSettings)
{
    struct Case {
        int records;
        const char* title;
    };
    for (const Case& c : {Case{3, "LienWaiverSetup"}, Case{0, "LienWaiverSetup"}}) {
        SCOPED_TRACE(c.records);
        settings(2);
        ASSERT_EQ(APLIMITS.open(), 0);
        while (APLIMITS.records() > 0) {
            APLIMITS.set();
            ASSERT_EQ(APLIMITS.next(), 0);
            ASSERT_EQ(APLIMITS.remove(), 0);
        }
        for (int i = 0; i < c.records; ++i) {
            APLIMITS.clear();
            ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
            APL.Report = "Lien Waivers";
            APL.ReportTitle = "Waiver " + std::to_string(i + 1);
            ASSERT_EQ(APLIMITS.add(), 0) << crv::data::error();
        }
        APLIMITS.close();
        crv::Script s;
        s.window("SetupOptionsAP").tab(kChecks).press("?LIENFORMS").press("&Cancel");
        s.window(c.title).read("waivers").press("&OK"); // the remaining record changed, or the first added
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsAP, s);
        EXPECT_EQ(line(r.reading("waivers"), "window"), "window \"Lien Waiver Form Selection\" (LienWaiverSetup)");
        ASSERT_EQ(APLIMITS.open(), 0);
        EXPECT_EQ(APLIMITS.records(), 1);
        if (c.records) {
            APLIMITS.set();
            ASSERT_EQ(APLIMITS.next(), 0);
            EXPECT_EQ(APL.ReportTitle.clip(), "Waiver 1") << "the first record read stays";
        }
        APLIMITS.close();
    }
}

} // namespace
