// The sales-tax tables: a code's total made of its state, local items and the additional tax,
// stored when the code is saved; its postal codes written with it in one transaction; the
// states, local items and postal-code rates in their lists.
#include <sqlite3.h>

#include "crvdata/ARTCODE.h"
#include "crvdata/ARTITEM.h"
#include "crvdata/ARZIPTAX.h"
#include "crvdata/PRSTATE.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "harness.h"

using namespace crvdata;
using setuptest::line;

namespace {

class TaxTables : public setuptest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        settings(0, [](SYSTEMS_Record& s) { s.VATAXPERCENT = 5; });
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARTCODE, &ARTITEM, &ARZIPTAX, &PRSTATE})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }

    void state(const char* id, const char* name, double rate)
    {
        ASSERT_EQ(PRSTATE.open(), 0);
        PRSTATE.clear();
        PRS.StateID = id;
        PRS.StateName = name;
        PRS.SalesTaxRate = rate;
        ASSERT_EQ(PRSTATE.add(), 0) << crv::data::error();
        PRSTATE.close();
    }
    void item(const char* id, const char* description, double rate)
    {
        ASSERT_EQ(ARTITEM.open(), 0);
        ARTITEM.clear();
        ARTI.LocalID = id;
        ARTI.Description = description;
        ARTI.Rate = rate;
        ASSERT_EQ(ARTITEM.add(), 0) << crv::data::error();
        ARTITEM.close();
    }
    void code(const char* taxCode, const char* state, const char* local1, double total, uint8_t vat = 0)
    {
        ASSERT_EQ(ARTCODE.open(), 0);
        ARTCODE.clear();
        ART.TaxCode = taxCode;
        ART.Description = taxCode;
        ART.StateID = state;
        ART.Local1 = local1;
        ART.TotalTaxRate = total;
        ART.INCLUDEVAT = vat;
        ASSERT_EQ(ARTCODE.add(), 0) << crv::data::error();
        ARTCODE.close();
    }
    void zip(const char* zipCode, const char* taxCode, const char* state)
    {
        ASSERT_EQ(ARZIPTAX.open(), 0);
        ARZIPTAX.clear();
        ARZ.ZipCode = zipCode;
        ARZ.TaxCode = taxCode;
        ARZ.StateID = state;
        ASSERT_EQ(ARZIPTAX.add(), 0) << crv::data::error();
        ARZIPTAX.close();
    }
    // The stored code (its total; -1 when there is none).
    double storedTotal(const char* taxCode)
    {
        EXPECT_EQ(ARTCODE.open(), 0);
        ARTCODE.clear();
        ART.TaxCode = taxCode;
        const double t = ARTCODE.fetch(ARTCODE.KeyTaxCode) == 0 ? ART.TotalTaxRate : -1;
        ARTCODE.close();
        return t;
    }
    // Reads the code into the buffer, as the list does before it opens the form.
    void readCode(const char* taxCode)
    {
        ASSERT_EQ(ARTCODE.open(), 0);
        ARTCODE.clear();
        ART.TaxCode = taxCode;
        ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyTaxCode), 0);
        ARTCODE.close();
    }
    // Every row of the tax tables and the settings, as stored.
    std::string dump()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
        std::string out;
        for (const char* t : {"ARTCODE", "ARZIPTAX", "ARTITEM", "PRSTATE", "SYSTEMS", "USERLOG"}) {
            out += std::string("[") + t + "]\n";
            const std::string sql = std::string("SELECT * FROM ") + t + " ORDER BY rowid";
            sqlite3_exec(
                db, sql.c_str(),
                [](void* o, int n, char** v, char**) {
                    auto& s = *static_cast<std::string*>(o);
                    for (int i = 0; i < n; ++i)
                        s += std::string(v[i] ? v[i] : "NULL") + "|";
                    s += "\n";
                    return 0;
                },
                &out, nullptr);
        }
        sqlite3_close(db);
        return out;
    }
    std::vector<std::string> zipsOf(const char* taxCode)
    {
        std::vector<std::string> out;
        EXPECT_EQ(ARZIPTAX.open(), 0);
        ARZIPTAX.set(ARZIPTAX.KeyZipCode);
        while (ARZIPTAX.next() == 0)
            if (ARZ.TaxCode.clip() == taxCode)
                out.push_back(ARZ.ZipCode.str() + "/" + ARZ.StateID.str());
        ARZIPTAX.close();
        return out;
    }
};

struct TotalCase {
    const char* name;
    const char* state;
    const char* local1;
    const char* local2;
    bool vat;
    double total;
    const char* shown;
};

TEST_F(TaxTables, TheCodesTotalIsItsStateLocalAndAdditionalRatesAddedAndStoredOnOK)
{
    state("CA", "California", 6);
    item("L1", "Somewhere City", 1);
    item("L2", "Somewhere County", 0.5);
    const TotalCase cases[] = {
        {"nothing named", "", "", "", false, 0, ""},
        {"the additional tax alone", "", "", "", true, 5, "5.0000%"},
        {"a state and one local", "CA", "L1", "", false, 7, "7.0000%"},
        {"a state, two locals and the additional tax", "CA", "L1", "L2", true, 12.5, "12.5000%"},
        {"an item the code names that has no record counts nothing", "CA", "", "", false, 6, "6.0000%"},
    };
    int n = 0;
    for (const TotalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string taxCode = "C" + std::to_string(++n);
        crv::Script s;
        auto& w = s.window("Adding a Tax Code");
        w.type("ART:TaxCode", taxCode);
        if (*c.state)
            w.type("ART:StateID", c.state);
        if (*c.local1)
            w.type("ART:Local1", c.local1);
        if (*c.local2)
            w.type("ART:Local2", c.local2);
        if (c.vat)
            w.press("ART:INCLUDEVAT");
        w.read("before").press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::UpdateARTCode, s, 1);
        EXPECT_EQ(r.response, 1);
        const std::string shown = line(r.reading("before"), "string ?TOTALTAXRATE");
        EXPECT_NE(shown.find(std::string("= \"") + (*c.shown ? " " : "")), std::string::npos) << shown;
        if (*c.shown)
            EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_DOUBLE_EQ(storedTotal(taxCode.c_str()), c.total);
    }
}

TEST_F(TaxTables, TheStoredTotalKeepsItsValueWhenAnItemChangesUntilTheCodeIsSavedAgain)
{
    state("CA", "California", 6);
    item("L1", "Somewhere City", 1);
    code("CITY", "CA", "L1", 7);
    // The item's rate changed in its list: the code keeps the total it was saved with.
    crv::Script items;
    items.window("Local Tax Items").doubleClick("?List", 1, 3).type("?EIPEntry", "2.25").read("after").press("&Close");
    const setuptest::Run changed = setuptest::run(crvm2::BrowseARTItem, items);
    EXPECT_NE(line(changed.reading("after"), "  1").find("2.2500"), std::string::npos) << changed.reading("after");
    EXPECT_DOUBLE_EQ(storedTotal("CITY"), 7);

    // The form shows the new rate when it reads the item, and OK stores the new total.
    crv::Script s;
    s.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("Close");
    s.window("Changing a Tax Code").read("form").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, s);
    EXPECT_NE(line(r.reading("form"), "string ?RATE1").find("2.2500%"), std::string::npos) << r.reading("form");
    EXPECT_NE(line(r.reading("form"), "string ?TOTALTAXRATE").find("8.2500%"), std::string::npos) << r.reading("form");
    EXPECT_DOUBLE_EQ(storedTotal("CITY"), 8.25);
}

TEST_F(TaxTables, AnIdWithoutARecordOpensItsPickListAndCancellingItKeepsTheTypedId)
{
    state("CA", "California", 6);
    item("L1", "Somewhere Very Far Away City", 1.25);
    item("M1", "Middle County", 2);
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "FAR")
        .type("ART:StateID", "XX")
        .type("ART:Local1", "ZZ")
        .read("picked")
        .type("ART:Local2", "MX")
        .read("cancelled")
        .press("&Cancel")
        .answer("&Yes");
    s.window("State/Province Sales Taxes").read("states").choose("?List", 1).press("&Select");
    s.window("Local Tax Items").doubleClick("?List", 1, 2); // picks it, as Select does
    s.window("Local Tax Items").read("at").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::UpdateARTCode, s, 1);
    EXPECT_NE(line(r.reading("states"), "button \"&Select\""), "") << "picking offers Select";
    const std::string picked = r.reading("picked");
    EXPECT_NE(line(picked, "entry ART:StateID").find("= \"CA\""), std::string::npos) << picked;
    EXPECT_NE(line(picked, "string ?STATENAME").find("California"), std::string::npos) << picked;
    EXPECT_NE(line(picked, "entry ART:Local1").find("= \"L1\""), std::string::npos) << picked;
    // The form shows the first 20 characters of the item's description.
    EXPECT_NE(line(picked, "string ?LOCAL1NAME").find("= \"Somewhere Very Far A\""), std::string::npos) << picked;
    EXPECT_EQ(line(picked, "string ?LOCAL1NAME").find("Aw"), std::string::npos) << picked;
    EXPECT_NE(line(picked, "string ?TOTALTAXRATE").find("7.2500%"), std::string::npos) << picked;
    const std::string cancelled = r.reading("cancelled");
    EXPECT_NE(cancelled.find("focus entry ART:Local2"), std::string::npos) << cancelled;
    EXPECT_NE(line(cancelled, "entry ART:Local2").find("= \"MX\""), std::string::npos) << cancelled;
    // The pick list opened at the first item that begins as the typed id does.
    EXPECT_NE(line(r.reading("at"), "list ?List").find("selected 2"), std::string::npos) << r.reading("at");
    EXPECT_DOUBLE_EQ(storedTotal("FAR"), -1) << "cancelled: nothing stored";
}

TEST_F(TaxTables, ABlankCodeKeepsTheFormOpenAndAStoredCodeCannotBeRetyped)
{
    code("CITY", "", "", 0);
    crv::Script s;
    s.window("Adding a Tax Code").type("ART:Description", "No code").press("&OK").read("refused").press("&Cancel").answer("&Yes");
    const setuptest::Run r = setuptest::run(crvm2::UpdateARTCode, s, 1);
    EXPECT_EQ(r.response, 2);
    EXPECT_NE(r.reading("refused").find("focus entry ART:TaxCode"), std::string::npos) << r.reading("refused");
    EXPECT_EQ(r.transcript().find("message"), r.transcript().find("message \"Update Cancelled\"")) << "no message: " << r.transcript();

    crv::Script c;
    c.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("Close");
    c.window("Changing a Tax Code").read("change").press("&Cancel");
    const setuptest::Run changed = setuptest::run(crvm2::BrowseTaxCodes, c);
    EXPECT_NE(line(changed.reading("change"), "entry ART:TaxCode").find("[disabled]"), std::string::npos)
        << changed.reading("change");
}

TEST_F(TaxTables, PostalCodesAreWrittenWithTheirCodeInOneTransactionAndCarryItsState)
{
    state("CA", "California", 6);
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "SF")
        .type("ART:StateID", "CA")
        .press("?ZipInsert")
        .type("?EIPEntry", "94107")
        .press("?ZipInsert")
        .type("?EIPEntry", "94108")
        .read("rows")
        .press("&OK");
    EXPECT_EQ(setuptest::run(crvm2::UpdateARTCode, s, 1).response, 1);
    EXPECT_EQ(zipsOf("SF"), (std::vector<std::string>{"94107/CA", "94108/CA"}));

    // Change: one row retyped, one deleted; Cancel first leaves every byte as it was.
    const std::string before = dump();
    crv::Script cancel;
    cancel.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("Close");
    cancel.window("Changing a Tax Code")
        .choose("?ZipList", 2)
        .key("9")
        .read("typed")
        .press("?ZipDelete")
        .read("one")
        .press("&Cancel")
        .answer("&Yes");
    const setuptest::Run cancelled = setuptest::run(crvm2::BrowseTaxCodes, cancel);
    EXPECT_NE(line(cancelled.reading("typed"), "list ?ZipList").find("selected 1"), std::string::npos) << cancelled.reading("typed");
    EXPECT_NE(cancelled.reading("one").find("94108"), std::string::npos);
    EXPECT_EQ(cancelled.reading("one").find("94107"), std::string::npos) << cancelled.reading("one");
    EXPECT_EQ(dump(), before);

    crv::Script change;
    change.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("Close");
    change.window("Changing a Tax Code")
        .choose("?ZipList", 1)
        .press("?ZipDelete")
        .doubleClick("?ZipList", 1)
        .type("?EIPEntry", "94110")
        .press("&OK");
    setuptest::run(crvm2::BrowseTaxCodes, change);
    EXPECT_EQ(zipsOf("SF"), (std::vector<std::string>{"94110/CA"}));
}

TEST_F(TaxTables, ACodeMovedToAnotherStateTakesItsPostalCodesAlong)
{
    state("CA", "California", 6);
    state("NV", "Nevada", 4.6);
    code("CITY", "CA", "", 6);
    zip("94107", "CITY", "CA");
    zip("75001", "CITY", "TX"); // a code of the same name in another state
    crv::Script s;
    s.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("Close");
    s.window("Changing a Tax Code").type("ART:StateID", "NV").press("&OK");
    setuptest::run(crvm2::BrowseTaxCodes, s);
    EXPECT_EQ(zipsOf("CITY"), (std::vector<std::string>{"75001/TX", "94107/NV"}));
    EXPECT_DOUBLE_EQ(storedTotal("CITY"), 4.6);
}

TEST_F(TaxTables, AFailedPostalCodeWriteSavesNothingOfTheCodeAndSaysSo)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER refused BEFORE INSERT ON ARZIPTAX BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = dump();
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "SF")
        .press("?ZipInsert")
        .type("?EIPEntry", "94107")
        .press("&OK")
        .answer("OK", "Inserting ARZipTax")
        .read("kept")
        .press("&Cancel")
        .answer("&Yes");
    const setuptest::Run r = setuptest::run(crvm2::UpdateARTCode, s, 1);
    EXPECT_NE(r.transcript().find("Nothing was saved."), std::string::npos) << r.transcript();
    EXPECT_NE(r.reading("kept").find("94107"), std::string::npos) << "what was typed stays on screen";
    EXPECT_EQ(r.response, 2);
    EXPECT_EQ(dump(), before);
}

TEST_F(TaxTables, APostalCodeBelongsToOneCode)
{
    zip("94109", "OTHER", "CA");
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "SF")
        .press("?ZipInsert")
        .type("?EIPEntry", "94109")
        .answer("OK", "Postal code 94109 already belongs to tax code OTHER.")
        .key("Esc")
        .press("?ZipInsert")
        .type("?EIPEntry", "94110")
        .press("?ZipInsert")
        .type("?EIPEntry", "94110")
        .answer("OK", "Postal code 94110 is already in the list.")
        .key("Esc")
        .read("rows")
        .press("&OK");
    setuptest::run(crvm2::UpdateARTCode, s, 1);
    EXPECT_EQ(zipsOf("SF"), (std::vector<std::string>{"94110/"}));
    EXPECT_EQ(zipsOf("OTHER"), (std::vector<std::string>{"94109/CA"}));
}

TEST_F(TaxTables, TheCodeListPurgesBlankCodesAndDeletesACodeAfterAsking)
{
    code("", "CA", "", 1);
    code("CITY", "CA", "", 7);
    code("COUNTY", "CA", "", 6);
    zip("94107", "CITY", "CA");
    crv::Script s;
    s.window("Sales Tax Codes")
        .read("open")
        .choose("?List", "CITY")
        .press("&Delete")
        .answer("&No")
        .choose("?List", "CITY")
        .press("&Delete")
        .answer("&Yes", "Its postal code is deleted with it.")
        .read("deleted")
        .press("Close");
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, s);
    const std::string open = r.reading("open");
    EXPECT_NE(open.find("header | Tax Code | Description"), std::string::npos) << open;
    EXPECT_NE(line(open, "  1").find("CITY"), std::string::npos) << open;
    EXPECT_NE(line(open, "  2").find("COUNTY"), std::string::npos) << open;
    EXPECT_EQ(line(open, "  3"), "") << "the blank code is gone: " << open;
    EXPECT_EQ(line(open, "button \"&Select\""), "") << "Select only to pick";
    EXPECT_DOUBLE_EQ(storedTotal("CITY"), -1);
    EXPECT_DOUBLE_EQ(storedTotal("COUNTY"), 6);
    // The postal code goes with its code: left without one it would find no rate.
    EXPECT_EQ(zipsOf(""), std::vector<std::string>{});
    EXPECT_EQ(zipsOf("CITY"), std::vector<std::string>{});
}

// The postal codes that find a code go with it in one transaction; a code of the same name in
// another state keeps its own.
TEST_F(TaxTables, ADeletedCodeTakesItsOwnPostalCodesAndNoOtherStates)
{
    code("CNTY", "CA", "", 7);
    code("CNTY", "NV", "", 8);
    ASSERT_EQ(ARTCODE.open(), 0);
    ARTCODE.set();
    while (ARTCODE.next() == 0) {
        ART.Description = ART.StateID == "CA" ? "California County" : "Nevada County";
        ASSERT_EQ(ARTCODE.put(), 0);
    }
    ARTCODE.close();
    zip("94107", "CNTY", "CA");
    zip("94108", "CNTY", "CA");
    zip("89501", "CNTY", "NV");
    zip("89502", "CNTY", "");
    crv::Script s;
    s.window("Sales Tax Codes")
        .choose("?List", "California County")
        .press("&Delete")
        .answer("&Yes", "Its 2 postal codes are deleted with it.")
        .read("deleted")
        .press("Close");
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, s);
    EXPECT_NE(r.reading("deleted").find("Nevada County"), std::string::npos);
    EXPECT_EQ(r.reading("deleted").find("California County"), std::string::npos) << r.reading("deleted");
    EXPECT_EQ(zipsOf("CNTY"), (std::vector<std::string>{"89501/NV", "89502/"}))
        << "a postal code without a state stays while another state has the code";
}

// The tax tables are the setup right's: a bookkeeper without it may pick a code or look at
// the lists, but neither keep them nor import rates.
TEST_F(TaxTables, AUserWithoutTheSetupRightMayPickButNotChangeTheTaxTables)
{
    code("CITY", "CA", "", 7);
    addUser("BKP", 0, 1);
    USERID = "BKP";
    const std::string before = dump();
    struct Refused {
        const char* title;
        void (*procedure)();
        int request;
    };
    for (const Refused& c : {Refused{"Sales Tax Codes", crvm2::BrowseTaxCodes, 0},
                             Refused{"Update the ARTCode File", crvm2::UpdateARTCode, 1},
                             Refused{"Local Tax Items", crvm2::BrowseARTItem, 0},
                             Refused{"State/Province Sales Taxes", crvm2::BrowsePRStateTax, 0},
                             Refused{"Update the PRState File", crvm2::UpdateTaxStates, 1},
                             Refused{"Import Taxes by Zip Code", crvm2::ImportZipTax, 0}}) {
        SCOPED_TRACE(c.title);
        crv::Script s;
        s.outside.answer("OK", std::string("You do not have the right to open ") + c.title + ".");
        EXPECT_EQ(setuptest::run(c.procedure, s, c.request).response, 2);
    }
    crv::Script pick;
    pick.window("Sales Tax Codes").read("pick").press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, pick, 4);
    EXPECT_EQ(r.response, 1);
    for (const char* b : {"button \"&Insert\"", "button \"&Change\"", "button \"&Delete\"", "button ?Import"})
        EXPECT_NE(line(r.reading("pick"), b).find("[disabled]"), std::string::npos) << b << "\n" << r.reading("pick");
    EXPECT_EQ(dump(), before);
}

// One code of a name under a state: two would give its postal codes two rates.
TEST_F(TaxTables, ASecondCodeOfTheSameNameAndStateIsRefused)
{
    state("WA", "Washington", 6.5);
    code("KING", "WA", "", 10.15);
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "king")
        .type("ART:StateID", "WA")
        .press("&OK")
        .answer("OK", "Tax code king already exists for WA.")
        .press("&Cancel")
        .answer("&Yes");
    const std::string before = dump();
    EXPECT_EQ(setuptest::run(crvm2::UpdateARTCode, s, 1).response, 2);
    EXPECT_EQ(dump(), before);
}

TEST_F(TaxTables, TheCodeListOffersItsActionsOnTheInsKeyAndARightClickAndNoneToView)
{
    code("CITY", "CA", "", 7);
    crv::Script s;
    s.window("Sales Tax Codes").choose("?List", 1).key("Insert").rightClick("?List", 1).popup("&Change").press("Close");
    s.window("Adding a Tax Code").press("&Cancel");
    s.window("Changing a Tax Code").press("&Cancel");
    setuptest::run(crvm2::BrowseTaxCodes, s);

    crv::Script view;
    view.window("Sales Tax Codes").choose("?List", 1).press("&Change").press("&Insert").press("?Import").press("Close");
    view.window("Import Taxes by Zip Code").close();
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, view, 6);
    EXPECT_EQ(r.response, 1);
}

TEST_F(TaxTables, OpenedToPickTheCodeListLeavesThePickedCodeInItsBuffer)
{
    code("CITY", "CA", "", 7);
    code("COUNTY", "CA", "", 6);
    struct Pick {
        const char* name;
        bool select;
        int response;
        const char* code;
    };
    for (const Pick& p : {Pick{"Select", true, 1, "COUNTY"}, Pick{"Close", false, 2, ""}}) {
        SCOPED_TRACE(p.name);
        crv::Script s;
        auto& w = s.window("Sales Tax Codes").read("open").key("C").key("O");
        w.press(p.select ? "&Select" : "Close");
        std::string picked;
        const setuptest::Run r = setuptest::run(
            [&] {
                crvm2::BrowseTaxCodes();
                picked = GLOBALRESPONSE == 1 ? ART.TaxCode.str() : "";
            },
            s, 4);
        EXPECT_NE(line(r.reading("open"), "button \"&Select\""), "");
        EXPECT_EQ(r.response, p.response);
        EXPECT_EQ(picked, p.code);
    }
}

TEST_F(TaxTables, EachPostalCodeShowsTheStoredTotalOfItsCodeUnderItsState)
{
    state("CA", "California", 6);
    code("CITY", "CA", "", 7.25);
    zip("94107", "CITY", "CA");
    zip("94108", "CITY", "NV"); // the code exists only under another state
    zip("94109", "NONE", "CA"); // no such code
    zip("95001", "CITY", "CA");
    // A state's rate changed later: the list still shows the total the code was saved with.
    ASSERT_EQ(PRSTATE.open(), 0);
    PRS.StateID = "CA";
    ASSERT_EQ(PRSTATE.fetch(PRSTATE.KeyStateID), 0);
    PRS.SalesTaxRate = 8;
    ASSERT_EQ(PRSTATE.put(), 0);
    PRSTATE.close();
    crv::Script s;
    s.window("Tax Rates by Zip Code")
        .read("open")
        .key("9")
        .key("4")
        .key("1")
        .key("0")
        .key("8")
        .read("located")
        .key("Backspace")
        .key("Backspace")
        .key("Backspace")
        .key("2")
        .read("after")
        .press("&Select");
    const setuptest::Run r = setuptest::run(
        [] {
            crvm2::BrowseARZipTax();
            crvdata::GLOBALREQUEST = 0;
        },
        s, 4);
    const std::string open = r.reading("open");
    EXPECT_NE(open.find("header | Zip Code | Tax Code | Tax Rate"), std::string::npos) << open;
    EXPECT_NE(line(open, "  1").find("94107 | CITY | 7.2500%"), std::string::npos) << open;
    EXPECT_NE(line(open, "  2").find("94108 | CITY | 0.0000%"), std::string::npos) << open;
    EXPECT_NE(line(open, "  3").find("94109 | NONE | 0.0000%"), std::string::npos) << open;
    EXPECT_NE(line(open, "  4").find("95001 | CITY | 7.2500%"), std::string::npos) << open;
    const std::string located = r.reading("located");
    EXPECT_NE(line(located, "list ?List").find("selected 2"), std::string::npos) << located;
    EXPECT_NE(line(located, "string ?Locator").find("94108"), std::string::npos) << located;
    // No postal code begins with "942": the list goes to the first one after it.
    const std::string after = r.reading("after");
    EXPECT_NE(line(after, "list ?List").find("selected 4"), std::string::npos) << after;
    EXPECT_NE(line(after, "string ?Locator").find("942"), std::string::npos) << after;
    EXPECT_EQ(r.response, 1);
}

TEST_F(TaxTables, APurgeThatCannotDeleteEveryBlankCodeDeletesNoneAndSaysSo)
{
    code("", "CA", "", 1);
    code("CITY", "CA", "", 7);
    code("", "NV", "", 2);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER kept BEFORE DELETE ON ARTCODE WHEN OLD.StateID = 'NV' "
                           "BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = dump();
    crv::Script s;
    s.outside.answer("OK", "Deleting ARTCode");
    s.window("Sales Tax Codes").read("open").press("Close");
    const setuptest::Run r = setuptest::run(crvm2::BrowseTaxCodes, s);
    EXPECT_EQ(dump(), before) << "the first blank code is back as well";
    EXPECT_NE(line(r.reading("open"), "  3").find("CITY"), std::string::npos) << r.reading("open");
}

TEST_F(TaxTables, TheDescriptionsCaseMenuMarksTheCurrentCaseAndKeepsTheChoice)
{
    crv::Script s;
    s.window("Adding a Tax Code")
        .type("ART:TaxCode", "NC")
        .click("ART:Description", 0, 0, "Ctrl+Left")
        .popup("Capitalized Text")
        .type("ART:Description", "north county sales tax")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::UpdateARTCode, s, 1);
    EXPECT_NE(r.transcript().find("\xE2\x80\xA2 small text|   Capitalized Text|   ALL CAPS"), std::string::npos)
        << r.transcript();
    ASSERT_EQ(ARTCODE.open(), 0);
    ART.TaxCode = "NC";
    ASSERT_EQ(ARTCODE.fetch(ARTCODE.KeyTaxCode), 0);
    EXPECT_EQ(ART.Description.clip(), "North County Sales Tax");
    ARTCODE.close();

    crv::Script again;
    again.window("Adding a Tax Code")
        .click("ART:Description", 0, 0, "Ctrl+Left")
        .popup("ALL CAPS")
        .type("ART:Description", "south")
        .read("upper")
        .press("&Cancel")
        .answer("&Yes");
    const setuptest::Run second = setuptest::run(crvm2::UpdateARTCode, again, 1);
    EXPECT_NE(second.transcript().find("   small text|\xE2\x80\xA2 Capitalized Text|   ALL CAPS"), std::string::npos)
        << second.transcript();
    EXPECT_NE(line(second.reading("upper"), "entry ART:Description").find("= \"SOUTH\""), std::string::npos)
        << second.reading("upper");
}

struct StateCase {
    const char* name;
    uint8_t country;
    const char* code;
    const char* stateName;
};

TEST_F(TaxTables, AChosenStateTakesItsNameFromTheTableAndCanadaChoosesProvinces)
{
    const StateCase cases[] = {
        {"District of Columbia", 0, "DC", "District of Columbia"},
        {"Overseas", 0, "OS", "Overseas"},
        {"Puerto Rico", 0, "PR", "Puerto Rico"},
        {"Northwest Territories, shortened", 1, "NT", "Northwest Terr."},
        {"Newfoundland", 1, "NL", "Newfoundland"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        settings(0, [&](SYSTEMS_Record& s) { s.COUNTRY = c.country; });
        const char* title = c.country ? "Adding a Tax Province" : "Adding a Tax State";
        crv::Script s;
        s.window(title).choose("PRS:StateID", c.code).type("PRS:SALESTAXRATE", "4.5").read("form").press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::UpdateTaxStates, s, 1);
        const std::string form = r.reading("form");
        EXPECT_NE(line(form, "string PRS:StateName").find(std::string("= \"") + c.stateName + "\""), std::string::npos) << form;
        EXPECT_NE(form.find(c.country ? "prompt = \"Province\"" : "prompt = \"State ID\""), std::string::npos) << form;
        ASSERT_EQ(PRSTATE.open(), 0);
        PRS.StateID = c.code;
        ASSERT_EQ(PRSTATE.fetch(PRSTATE.KeyStateID), 0);
        EXPECT_EQ(PRS.StateName.clip(), c.stateName);
        EXPECT_DOUBLE_EQ(PRS.SalesTaxRate, 4.5);
        PRSTATE.close();
    }
    // Cancel after a change leaves every byte as it was.
    const std::string before = dump();
    crv::Script cancel;
    cancel.window("State/Province Sales Taxes").choose("?List", 1).press("&Change").press("&Close");
    cancel.window("Changing a Tax Province").choose("PRS:StateID", "YT").type("PRS:SALESTAXRATE", "9").press("&Cancel").answer("&Yes");
    setuptest::run(crvm2::BrowsePRStateTax, cancel);
    EXPECT_EQ(dump(), before);
}

TEST_F(TaxTables, TheStateListShowsRatesAndItsFormKeepsOneRecordAState)
{
    state("CA", "California", 7.25);
    state("NV", "Nevada", 0);
    crv::Script s;
    s.window("State/Province Sales Taxes").read("list").choose("?List", "NV").press("&Change").read("after").press("Close");
    s.window("Changing a Tax State")
        .read("form")
        .choose("PRS:StateID", "CA")
        .press("&OK")
        .answer("OK", "State CA already has a record.")
        .choose("PRS:StateID", "AZ")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::BrowsePRStateTax, s);
    const std::string list = r.reading("list");
    EXPECT_NE(list.find("header | ID | Name | Sales Tax Rate"), std::string::npos) << list;
    EXPECT_NE(line(list, "  1").find("CA | California | 7.2500"), std::string::npos) << list;
    EXPECT_NE(line(list, "  2").find("NV | Nevada | 0.0000"), std::string::npos) << "zero shows in the list" << list;
    EXPECT_NE(line(r.reading("form"), "entry PRS:SALESTAXRATE").find("= \"\""), std::string::npos) << "and blank in the form";
    // A new code replaces the stored name.
    EXPECT_NE(line(r.reading("after"), "  1").find("AZ | Arizona"), std::string::npos) << r.reading("after");
}

TEST_F(TaxTables, LocalItemsAreAddedChangedAndDeletedInTheList)
{
    item("L1", "Somewhere City", 1);
    crv::Script s;
    s.window("Local Tax Items")
        .press("&Insert")
        .type("?EIPEntry", "nyc")
        .doubleClick("?List", 2, 2)
        .type("?EIPEntry", "new york city tax")
        .doubleClick("?List", 2, 3)
        .type("?EIPEntry", "4.5")
        .read("added")
        .press("&Insert")
        .type("?EIPEntry", "L1")
        .answer("OK", "Local tax item L1 already exists.")
        .key("Esc")
        .read("refused")
        .choose("?List", 1)
        .press("&Delete")
        .answer("&Yes", "delete")
        .read("deleted")
        .press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::BrowseARTItem, s);
    const std::string added = r.reading("added");
    EXPECT_NE(line(added, "  2").find("NYC | New York City Tax | 4.5000"), std::string::npos) << added;
    EXPECT_EQ(line(r.reading("refused"), "  3"), "") << r.reading("refused");
    const std::string deleted = r.reading("deleted");
    EXPECT_NE(line(deleted, "  1").find("NYC"), std::string::npos) << deleted;
    EXPECT_EQ(line(deleted, "  2"), "") << deleted;
    ASSERT_EQ(ARTITEM.open(), 0);
    EXPECT_EQ(ARTITEM.records(), 1);
    ARTI.LocalID = "NYC";
    ASSERT_EQ(ARTITEM.fetch(ARTITEM.KeyLocalID), 0);
    EXPECT_EQ(ARTI.Description.clip(), "New York City Tax");
    EXPECT_DOUBLE_EQ(ARTI.Rate, 4.5);
    ARTITEM.close();
}

TEST_F(TaxTables, OpenedToViewTheItemListChangesNothing)
{
    item("L1", "Somewhere City", 1);
    const std::string before = dump();
    crv::Script s;
    s.window("Local Tax Items").read("view").press("&Insert").choose("?List", 1).key("Enter").press("&Delete").press("&Close");
    const setuptest::Run r = setuptest::run(crvm2::BrowseARTItem, s, 6);
    EXPECT_EQ(line(r.reading("view"), "button \"&Select\""), "");
    EXPECT_EQ(dump(), before);
}

TEST_F(TaxTables, TheAdditionalTaxLabelsEditTheCallersBufferAndWriteNothing)
{
    const std::string before = dump();
    std::string description, abbreviation;
    crv::Script s;
    s.window("Setup for Additional Tax")
        .type("SYS:VATDescription", "Harmonized Sales Tax of Ontario")
        .type("SYS:VATAbbreviation", "HSTX")
        .read("typed")
        .press("OK");
    const setuptest::Run r = setuptest::run(
        [&] {
            ASSERT_EQ(SYSTEMS.open(), 0);
            SYSTEMS.set();
            ASSERT_EQ(SYSTEMS.next(), 0);
            crvm2::SetupVAT();
            description = SYS.VATDescription.str();
            abbreviation = SYS.VATAbbreviation.str();
            SYSTEMS.close();
        },
        s);
    EXPECT_EQ(description, "Harmonized Sales Tax of Ontari") << "30 characters stored whole";
    EXPECT_EQ(abbreviation, "HST") << "a fourth character cannot be typed";
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(line(r.reading("typed"), "button \"Cancel\""), "") << "no Cancel";
}

} // namespace
