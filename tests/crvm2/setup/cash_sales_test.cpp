// The cash-sales options (accounts, tax invoices, the station's hardware in its settings file,
// the receipt message in a note) and the credit-card options with the merchant password kept
// in the user's secret store.
#include <sys/stat.h>

#include <optional>

#include "crvm2/setup/options/cs_windows.h"
#include "cs_fixture.h"
#include "platform/kits/previewer/printer_dialog.h"
#include "platform/kits/secret/secret_store.h"
#include "platform/runtime/files/ini_file.h"
#include "tests/platform/kits/secret/files_holding.h"

using namespace crvdata;
using setuptest::line;

namespace {

class CashSales : public setuptest::CashCompany {
protected:
    void TearDown() override
    {
        crv::previewer::setPrinterDialogHook({});
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&NOTES, &APBATCH, &APVENDOR, &GLMASTER})
            while (f->isOpen())
                f->close();
        CashCompany::TearDown();
    }
    int32_t addNote(const std::string& text)
    {
        EXPECT_EQ(NOTES.open(), 0);
        NOTES.clear();
        EXPECT_EQ(NOTES.primeAutoInc(), 0);
        NOTE.Note = text;
        NOTE.Heading = "Receipt Text";
        EXPECT_EQ(NOTES.add(), 0);
        const int32_t id = NOTE.RecordID;
        NOTES.close();
        return id;
    }
    std::optional<NOTES_Record> note(int32_t id)
    {
        EXPECT_EQ(NOTES.open(), 0);
        NOTES.clear();
        NOTE.RecordID = id;
        std::optional<NOTES_Record> r;
        if (NOTES.fetch(NOTES.KeyRecordID) == 0)
            r = NOTE;
        NOTES.close();
        return r;
    }
    int64_t notes()
    {
        EXPECT_EQ(NOTES.open(), 0);
        const int64_t n = NOTES.records();
        NOTES.close();
        return n;
    }
};

TEST_F(CashSales, OpensWithTheStationsHardwareAndTheReceiptMessageAndSavesThemUnchanged)
{
    const int32_t id = addNote("Thank you for shopping at Harbor");
    settings(2, [&](SYSTEMS_Record& s) {
        s.ReceiptNoteID = id;
        s.CashDrawerAccount = "1000-00";
        s.SALESTAXBATCH = 12;
    });
    {
        crv::IniFile f(ini());
        ASSERT_TRUE(f.put("Wexmoor Corvana", "ReceiptPrinter", "Counter Epson"));
        ASSERT_TRUE(f.put("Wexmoor Corvana", "ReceiptPrinterPaper", "Roll"));
        ASSERT_TRUE(f.put("Wexmoor Corvana", "CashDrawer", "M-S Cash Drawer USB"));
    }
    crv::Script s;
    s.window("SetupOptionsCS").read("open").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    const std::string open = r.reading("open");
    EXPECT_EQ(line(open, "window"), "window \"Cash Sales Setup Options  (Harbor Builders)\" (SetupOptionsCS)");
    EXPECT_NE(line(open, "text LOC:ReceiptText").find("Thank you for shopping at Harbor"), std::string::npos) << open;
    EXPECT_NE(line(open, "entry LOC:ReceiptPrinter").find("\"Counter Epson\""), std::string::npos) << open;
    EXPECT_EQ(line(open, "droplist LOC:RECEIPTPAPER"), R"(droplist LOC:RECEIPTPAPER prompt "Receipt Paper" = "3\" Roll")");
    EXPECT_NE(line(open, "droplist LOC:CASHDRAWER").find("M-S Cash Drawer USB"), std::string::npos) << open;
    EXPECT_EQ(r.response, Response::Completed);
    EXPECT_TRUE(log().empty()) << "nothing changed";
    crv::IniFile f(ini());
    EXPECT_EQ(f.get("Wexmoor Corvana", "ReceiptPrinterPaper"), "Roll");
    EXPECT_EQ(f.get("Wexmoor Corvana", "ReceiptPrinter"), "Counter Epson");
    EXPECT_EQ(f.get("Wexmoor Corvana", "CashDrawer"), "M-S Cash Drawer USB");
    EXPECT_EQ(stored().ReceiptNoteID, id);
    EXPECT_EQ(note(id)->Note.clip(), "Thank you for shopping at Harbor");
}

TEST_F(CashSales, OkSavesEverySettingWithItsRowInTheTablesOrder)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.CashDrawerAccount = "1000-00";
        s.SALESTAXBATCH = 12;
        s.SALESTAXVENDORID = 501;
    });
    ASSERT_FALSE(std::filesystem::exists(ini()));
    crv::Script s;
    s.window("SetupOptionsCS")
        .type("LOC:ReceiptText", "Come again")
        .type("SYS:SALESTAXVENDORID", "733")
        .type("SYS:SALESTAXBATCH", "40")
        .choose("LOC:RECEIPTPAPER", "3\" Roll")
        .type("LOC:ReceiptPrinter", "Counter Epson")
        .choose("LOC:CASHDRAWER", "M-S Cash Drawer USB")
        .type("SYS:GiftCardAccount", "1040-00")
        .type("SYS:MerchantServicesAccount", "1030-00")
        .type("SYS:CashVaultAccount", "1020-00")
        .type("SYS:CashTransitAccount", "1010-00")
        .type("SYS:CashDrawerAccount", "1300")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    ASSERT_EQ(r.response, Response::Completed) << r.transcript();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{
                              "Cash Drawer Account changed from 1000-00 to 1300",
                              "Cash Transit Account changed from  to 1010-00",
                              "Merchant Services Account changed from  to 1030-00",
                              "Gift Card Account changed from  to 1040-00",
                              "Cash Drawer changed from  to M-S Cash Drawer USB",
                              "Receipt Printer changed from  to Counter Epson",
                              "Receipt Paper changed from Letter to 3\" Roll",
                              "Sales Tax Batch changed from 12 to 40",
                              "Sales Tax Vendor ID changed from 501 to 733",
                              "Receipt Text changed from '' to 'Come again'",
                          }));
    for (const setuptest::LogRow& row : log())
        EXPECT_EQ(row.activity, "Setup Accounting Options Cash Sales");
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.CashDrawerAccount.clip(), "1300");
    EXPECT_EQ(rec.CashTransitAccount.clip(), "1010-00");
    EXPECT_EQ(rec.CashVaultAccount.clip(), "1020-00") << "saved, though it has no row";
    EXPECT_EQ(rec.MerchantServicesAccount.clip(), "1030-00");
    EXPECT_EQ(rec.GiftCardAccount.clip(), "1040-00");
    EXPECT_EQ(rec.SALESTAXBATCH, 40);
    EXPECT_EQ(rec.SALESTAXVENDORID, 733u);
    crv::IniFile f(ini());
    EXPECT_EQ(f.get("Wexmoor Corvana", "ReceiptPrinter"), "Counter Epson");
    EXPECT_EQ(f.get("Wexmoor Corvana", "ReceiptPrinterPaper"), "Roll");
    EXPECT_EQ(f.get("Wexmoor Corvana", "CashDrawer"), "M-S Cash Drawer USB");
    struct stat st {};
    ASSERT_EQ(::stat(ini().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the station's settings are the user's alone";
    // The message is a note of the settings record.
    ASSERT_NE(rec.ReceiptNoteID, 0);
    const std::optional<NOTES_Record> n = note(rec.ReceiptNoteID);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Note.clip(), "Come again");
    EXPECT_EQ(n->Heading.clip(), "Receipt Text");
    EXPECT_EQ(n->EntityID.clip(), "1");
    EXPECT_EQ(n->FileName.clip(), "Systems");
    EXPECT_EQ(n->UserID.clip(), "ADM");
    EXPECT_EQ(n->Date.days, crv::today().days);
}

TEST_F(CashSales, ClearingTheMessageDeletesItsNoteAndANewMessageGetsANewNote)
{
    const int32_t id = addNote("Old message");
    addNote("A customer's note");
    settings(2, [&](SYSTEMS_Record& s) { s.ReceiptNoteID = id; });
    crv::Script clear;
    clear.window("SetupOptionsCS").type("LOC:ReceiptText", "").press("&OK");
    setuptest::run(crvm2::SetupOptionsCS, clear);
    EXPECT_FALSE(note(id));
    EXPECT_EQ(stored().ReceiptNoteID, id) << "the number is kept";
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Receipt Text changed from 'Old message' to ''"});

    crv::Script again;
    again.window("SetupOptionsCS").read("open").type("LOC:ReceiptText", "New message").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, again);
    EXPECT_EQ(line(r.reading("open"), "text LOC:ReceiptText"), "text LOC:ReceiptText = \"\"");
    const int32_t fresh = stored().ReceiptNoteID;
    EXPECT_NE(fresh, id);
    ASSERT_TRUE(note(fresh));
    EXPECT_EQ(note(fresh)->Note.clip(), "New message");
    EXPECT_EQ(notes(), 2);
}

TEST_F(CashSales, AMessageOfAThousandCharactersChangedAtItsEndWritesARowCutAtAHundred)
{
    const std::string message(999, 'm');
    const int32_t id = addNote(message + "a");
    settings(2, [&](SYSTEMS_Record& s) { s.ReceiptNoteID = id; });
    crv::Script s;
    s.window("SetupOptionsCS").type("LOC:ReceiptText", message + "b").press("&OK");
    setuptest::run(crvm2::SetupOptionsCS, s);
    const std::vector<std::string> rows = logTexts();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], ("Receipt Text changed from '" + message).substr(0, 100));
    EXPECT_EQ(note(id)->Note.clip(), message + "b");
}

TEST_F(CashSales, ANumberOrAccountNotOnFileOpensItsListAndACancelledListKeepsTheFocusThere)
{
    settings(0);
    crv::Script s;
    s.window("SetupOptionsCS")
        .type("SYS:SALESTAXBATCH", "99")
        .read("batch cancelled")
        .type("SYS:CashTransitAccount", "9999")
        .type("SYS:SALESTAXVENDORID", "1")
        .press("?LOOKUPVENDOR")
        .read("picked")
        .press("&OK");
    s.window("SelectUPBAPBatch").read("batches").press("&Close");
    s.window("LookupGLMaster").choose("?List", "1010-00").press("&Select");
    s.window("LookupAPVendor").choose("?List", "State Tax Board 501", 2).press("&Select");
    s.window("LookupAPVendor").choose("?List", "State Tax Board 733", 2).press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    EXPECT_EQ(line(r.reading("batch cancelled"), "focus"), "focus entry SYS:SALESTAXBATCH prompt \"A/P Batch for Invoices\"");
    EXPECT_NE(line(r.reading("batch cancelled"), "entry SYS:SALESTAXBATCH").find("99"), std::string::npos);
    EXPECT_NE(r.reading("batches").find("12"), std::string::npos) << r.reading("batches");
    EXPECT_NE(line(r.reading("picked"), "entry SYS:SALESTAXVENDORID").find("733"), std::string::npos);
    EXPECT_NE(line(r.reading("picked"), "entry SYS:CashTransitAccount").find("1010-00"), std::string::npos);
    const SYSTEMS_Record rec = stored();
    EXPECT_EQ(rec.CashTransitAccount.clip(), "1010-00");
    EXPECT_EQ(rec.SALESTAXVENDORID, 733u);
    EXPECT_EQ(rec.SALESTAXBATCH, 99) << "not looked up again in OK's pass";
}

TEST_F(CashSales, TheReceiptPrinterComesFromThePrinterDialog)
{
    settings(0);
    {
        crv::IniFile f(ini());
        ASSERT_TRUE(f.put("Wexmoor Corvana", "ReceiptPrinter", "Office Laser"));
    }
    std::vector<std::pair<std::string, std::string>> asked;
    std::vector<std::optional<std::string>> answers = {std::nullopt, std::string("Counter Epson")};
    crv::previewer::setPrinterDialogHook([&](const std::string& title, const std::string& initial) {
        asked.emplace_back(title, initial);
        std::optional<std::string> a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    crv::Script s;
    s.window("SetupOptionsCS")
        .press("?CHOOSEPRINTER")
        .read("cancelled")
        .press("?CHOOSEPRINTER")
        .read("chosen")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, "Choose a Credit Card Receipt Printer");
    EXPECT_EQ(asked[0].second, "Office Laser");
    EXPECT_NE(line(r.reading("cancelled"), "entry LOC:ReceiptPrinter").find("Office Laser"), std::string::npos);
    EXPECT_NE(line(r.reading("chosen"), "entry LOC:ReceiptPrinter").find("Counter Epson"), std::string::npos);
    EXPECT_EQ(crv::IniFile(ini()).get("Wexmoor Corvana", "ReceiptPrinter"), "Counter Epson");
}

TEST_F(CashSales, ANoteThatCannotBeWrittenSavesNothingAndSaysWhy)
{
    settings(2, [](SYSTEMS_Record& s) { s.CashDrawerAccount = "1000-00"; });
    sql("CREATE TRIGGER refuse BEFORE INSERT ON NOTES BEGIN SELECT RAISE(ABORT, 'disk quota'); END;");
    const std::string before = dump();
    crv::Script s;
    s.window("SetupOptionsCS")
        .type("SYS:CashDrawerAccount", "1010-00")
        .type("LOC:ReceiptText", "Come again")
        .press("&OK")
        .answer("OK", "Inserting Notes")
        .read("still open")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    EXPECT_NE(r.transcript().find("Nothing was saved"), std::string::npos) << r.transcript();
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
    EXPECT_FALSE(std::filesystem::exists(ini())) << "the station's settings wait for a saved OK";
}

TEST_F(CashSales, CancelAfterEditsLeavesTheDatabaseAndTheStationFileAsTheyWere)
{
    const int32_t id = addNote("Old message");
    settings(2, [&](SYSTEMS_Record& s) { s.ReceiptNoteID = id; });
    {
        crv::IniFile f(ini());
        ASSERT_TRUE(f.put("Wexmoor Corvana", "ReceiptPrinter", "Office Laser"));
    }
    const std::string before = dump();
    const std::string file = crv::test::readAll(ini());
    crv::Script s;
    s.window("SetupOptionsCS")
        .type("SYS:CashVaultAccount", "1020-00")
        .type("LOC:ReceiptText", "")
        .type("LOC:ReceiptPrinter", "Counter Epson")
        .choose("LOC:RECEIPTPAPER", "3\" Roll")
        .press("&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCS, s);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(crv::test::readAll(ini()), file);
}

class CreditCards : public setuptest::CashCompany {};

TEST_F(CreditCards, EachProcessorShowsItsCredentialsAndWritesItsRow)
{
    struct Case {
        const char* choice;
        uint8_t from, value;
        bool mercury, chargeItPro;
    };
    const Case cases[] = {
        {"ChargeItPro", 1, 2, false, true},
        {"None", 4, 0, false, false},
        {"Mercury Payment Systems (Using DSI Client)", 0, 1, true, false},
        {"GoEmerchant", 1, 3, true, false},
        {"Mercury Payment Systems", 2, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        settings(2, [&](SYSTEMS_Record& s) { s.CREDITCARDSYSTEM = c.from; });
        const size_t rows = log().size();
        crv::Script s;
        // From ChargeItPro, so that the two systems without a group of their own show it again.
        s.window("SetupOptionsCC").press("ChargeItPro").press(c.choice).read("chosen").press("&OK");
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCC, s);
        const std::string chosen = r.reading("chosen");
        EXPECT_EQ(line(chosen, "group \"Mercury Payment Systems\"") != "", c.mercury) << chosen;
        EXPECT_EQ(line(chosen, "entry SYS:MerchantNo") != "", c.mercury) << chosen;
        EXPECT_EQ(line(chosen, "group \"Charge It Pro\"") != "", c.chargeItPro) << chosen;
        EXPECT_EQ(stored().CREDITCARDSYSTEM, c.value);
        std::vector<std::string> texts = logTexts();
        texts.erase(texts.begin(), texts.begin() + long(rows));
        EXPECT_EQ(texts, std::vector<std::string>{std::string("Credit Card System set to '") + c.choice + "'"});
    }
}

TEST_F(CreditCards, TheMerchantPasswordIsKeptInTheSecretStoreAndNeverShownStoredOrLogged)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.CREDITCARDSYSTEM = 4;
        s.MerchantPassword = "0A1B2C3D4E5F6071"; // what an earlier version enciphered
    });
    const std::string password = "Harbor-Card-5521";
    crv::Script s;
    s.window("SetupOptionsCC")
        .read("open")
        .type("SYS:MerchantNo", "4455001")
        .type("SYS:MerchantUserName", "harborpos")
        .type("LOC:USERPASSWORD", password)
        .read("typed")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCC, s);
    EXPECT_NE(r.reading("open").find("No password is set"), std::string::npos) << r.reading("open");
    EXPECT_EQ(r.reading("typed").find(password), std::string::npos) << "shown as marks";
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), password);
    const SYSTEMS_Record rec = stored();
    EXPECT_TRUE(rec.MerchantPassword.blank()) << "the record holds no password, old or new";
    EXPECT_EQ(rec.MerchantNo.clip(), "4455001");
    EXPECT_EQ(rec.MerchantUserName.clip(), "harborpos");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Merchant Number changed from  to 4455001",
                                                    "User Name changed from  to harborpos"}));
    EXPECT_TRUE(crv::test::filesHolding(company_->path(), password).empty());
    struct stat st {};
    ASSERT_EQ(::stat(crv::secret::storeFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Opened again: the password is set but not shown; a blank field keeps it, and a new one
    // replaces it without a row.
    crv::Script keep;
    keep.window("SetupOptionsCC").read("again").press("&OK");
    const setuptest::Run again = setuptest::run(crvm2::SetupOptionsCC, keep);
    EXPECT_NE(again.reading("again").find("A password is set"), std::string::npos);
    EXPECT_EQ(again.reading("again").find(password), std::string::npos);
    EXPECT_EQ(line(again.reading("again"), "entry LOC:USERPASSWORD"), "entry LOC:USERPASSWORD prompt \"Password\" = \"\"");
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), password);
    crv::Script replace;
    replace.window("SetupOptionsCC").type("LOC:USERPASSWORD", "Second-Card-77").press("&OK");
    setuptest::run(crvm2::SetupOptionsCC, replace);
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), "Second-Card-77");
    EXPECT_EQ(log().size(), 2u) << "the password has no row";
}

TEST_F(CreditCards, CancelKeepsTheStoredPasswordAndTheRecord)
{
    settings(2, [](SYSTEMS_Record& s) {
        s.CREDITCARDSYSTEM = 1;
        s.MerchantNo = "100";
    });
    ASSERT_TRUE(crv::secret::put(crvm2::setup::merchantPasswordSecretName(), "Kept-1"));
    const std::string before = dump();
    crv::Script s;
    s.window("SetupOptionsCC").type("SYS:MerchantNo", "200").type("LOC:USERPASSWORD", "Typed-2").press("ChargeItPro").press(
        "&Cancel");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsCC, s);
    EXPECT_EQ(r.response, Response::Cancelled);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(crv::secret::get(crvm2::setup::merchantPasswordSecretName()), "Kept-1");
}

} // namespace
