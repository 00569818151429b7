// The cash-sales options: the accounts of the point of sale, the batch and vendor of the tax
// payment invoices, the receipt message (kept in a note) and the station's own hardware.
#include <filesystem>

#include "crvdata/NOTES.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/lookup_entries.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/printer_dialog.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/select_apbatch.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"
#include "platform/siblings/crvmisc/lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kSection = "Wexmoor Corvana";
constexpr const char* kRoll = "3\" Roll"; // the list's text of the roll, stored as "Roll"

// The window's own values, built before the form so its audit table can name them.
struct CashSalesValues {
    crv::Str<30> cashDrawer;
    crv::Str<60> receiptPrinter;
    crv::Str<10> receiptPaper;
    crv::Str<1000> receiptText;
    crv::Str<1002> quotedText; // the message in quotes, as its audit row shows it
};

std::vector<AuditedSetting> cashSalesAudit(CashSalesValues& v)
{
    return {
        auditFromTo(ref(SYS.CashDrawerAccount), "Cash Drawer Account changed from "),
        auditFromTo(ref(SYS.CashTransitAccount), "Cash Transit Account changed from "),
        auditFromTo(ref(SYS.MerchantServicesAccount), "Merchant Services Account changed from "),
        auditFromTo(ref(SYS.GiftCardAccount), "Gift Card Account changed from "),
        auditFromTo(ref(v.cashDrawer), "Cash Drawer changed from "),
        auditFromTo(ref(v.receiptPrinter), "Receipt Printer changed from "),
        auditFromTo(ref(v.receiptPaper), "Receipt Paper changed from "),
        auditNumber(ref(SYS.SALESTAXBATCH), "Sales Tax Batch changed from "),
        auditNumber(ref(SYS.SALESTAXVENDORID), "Sales Tax Vendor ID changed from "),
        auditFromTo(ref(v.quotedText), "Receipt Text changed from "),
    };
}

struct CashSalesWindow : CashSalesValues, OptionsForm {
    CashSalesWindow()
        : OptionsForm("SetupOptionsCS", "Cash Sales Setup Options", "Setup Accounting Options Cash Sales",
                      cashSalesAudit(*this))
    {
        helpPage = "html/SU_Point_Of_Sale.htm";
        addFile(*moduleFile("GLMASTER"));
        addFile(*moduleFile("APBATCH"));
        addFile(*moduleFile("APVENDOR"));
        addFile(*moduleFile("NOTES"));
        alsoWritten = &NOTES;
        procedure(1, crvmisc::LOOKUPGLMASTER);
        procedure(6, crvar::SELECTUPBAPBATCH);
        procedure(7, crvmisc::LOOKUPAPVENDOR);
    }

    LookupEntries lookups;
    int printer = 0, printerButton = 0;
    std::filesystem::path ini;
    std::string iniRefusal;

    void quote() { quotedText = "'" + std::string(receiptText.clip()) + "'"; }

    void prepare() override
    {
        receiptText = "";
        if (SYS.ReceiptNoteID != 0) {
            NOTES.clear();
            NOTE.RecordID = SYS.ReceiptNoteID;
            if (NOTES.fetch(NOTES.KeyRecordID) == 0)
                receiptText = NOTE.Note;
        }
        quote();
        const crv::InsidePath where = crv::joinInside(std::string(INIPATH.clip()), "CNSetup.ini");
        iniRefusal = where.refusal;
        ini = where.path;
        receiptPrinter = "";
        receiptPaper = "Letter";
        cashDrawer = "";
        if (iniRefusal.empty()) {
            crv::IniFile file(ini);
            receiptPrinter = file.get(kSection, "ReceiptPrinter");
            receiptPaper = file.get(kSection, "ReceiptPrinterPaper", "Letter") == "Roll" ? kRoll : "Letter";
            cashDrawer = file.get(kSection, "CashDrawer");
        }
    }

    // The note is written with the record, in its transaction: a note that cannot be written
    // saves nothing.
    int writeAlso() override
    {
        quote();
        auto failed = [&](const char* step) {
            crv::message(crv::data::error() + " " + step + "|Nothing was saved.", window().title, crv::Icon::Exclamation);
            return 1;
        };
        NOTES.clear();
        NOTE.RecordID = SYS.ReceiptNoteID;
        const bool found = SYS.ReceiptNoteID != 0 && NOTES.fetch(NOTES.KeyRecordID) == 0;
        if (receiptText.blank()) {
            if (found && NOTES.remove() != 0)
                return failed("Deleting Notes");
            return 0;
        }
        if (found) {
            NOTE.Note = receiptText;
            return NOTES.put() != 0 ? failed("Saving Notes") : 0;
        }
        NOTES.clear();
        if (NOTES.primeAutoInc() != 0)
            return failed("Autoincrementing Notes");
        NOTE.Note = receiptText;
        NOTE.Date = crv::today();
        NOTE.Heading = "Receipt Text";
        NOTE.EntityID = "1";
        NOTE.FileName = "Systems";
        NOTE.UserID = USERID;
        if (NOTES.add() != 0)
            return failed("Inserting Notes");
        SYS.ReceiptNoteID = NOTE.RecordID;
        return 0;
    }

    // The station's settings, once the company's are saved.
    void applySaved() override
    {
        if (!iniRefusal.empty()) {
            crv::message("The settings folder cannot hold \"CNSetup.ini\": " + iniRefusal +
                             "|The receipt printer, paper and cash drawer of this station were not saved.",
                         window().title, crv::Icon::Exclamation);
            return;
        }
        crv::IniFile file(ini);
        const std::string paper = receiptPaper.clip() == kRoll ? std::string("Roll") : std::string(receiptPaper.clip());
        for (const auto& [key, value] : {std::pair<const char*, std::string>{"ReceiptPrinter", std::string(receiptPrinter.clip())},
                                         {"ReceiptPrinterPaper", paper},
                                         {"CashDrawer", std::string(cashDrawer.clip())}})
            if (const crv::IoResult r = file.put(kSection, key, value); !r) {
                crv::message(r.message + " Saving " + key + " in \"CNSetup.ini\"", window().title, crv::Icon::Exclamation);
                return;
            }
    }

    void choosePrinter()
    {
        window().update();
        if (std::optional<std::string> chosen =
                crv::previewer::printerDialog("Choose a Credit Card Receipt Printer", std::string(receiptPrinter.clip()))) {
            receiptPrinter = *chosen;
            window().display();
        }
    }

    int takeAccepted() override
    {
        const int f = field();
        if (int level = 0; lookups.take(*this, f, level))
            return level;
        if (f == printerButton && !acceptingAll()) {
            choosePrinter();
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsCS()
{
    CashSalesWindow m;
    crv::Window& w = m.window();
    w.icon = "pos.ico";
    w.group("Default G/L Accounts for Cash Sales"); // heads a section
    auto account = [&](const char* prompt, crv::Str<12>& field, const char* name, const char* button) {
        return m.lookups.add(m, prompt, {ref(field), name}, "@s12", button, accountLookup(field));
    };
    const int drawer = account("Cash Drawer Account", SYS.CashDrawerAccount, "SYS:CashDrawerAccount", "?LOOKUPCASHDRAWER");
    const int transit = account("Cash Transit Account", SYS.CashTransitAccount, "SYS:CashTransitAccount", "?LOOKUPCASHTRANSIT");
    const int vault = account("Cash Vault Account", SYS.CashVaultAccount, "SYS:CashVaultAccount", "?LOOKUPCASHVAULT");
    const int merchant = account("Merchant Services Account", SYS.MerchantServicesAccount, "SYS:MerchantServicesAccount",
                                 "?LOOKUPMERCHANTSERVICES");
    const int gift = account("Gift Card Account", SYS.GiftCardAccount, "SYS:GiftCardAccount", "?LOOKUPGIFTCARD");
    w.group("Hardware"); // heads a section
    w.prompt("Cash Drawer");
    w.dropList({ref(m.cashDrawer), "LOC:CASHDRAWER"}, "None|M-S Cash Drawer USB");
    m.printer = m.entry("Receipt Printer", {ref(m.receiptPrinter), "LOC:ReceiptPrinter"}, "@s60");
    m.printerButton = w.button("...");
    w.ctl(m.printerButton).label = "?CHOOSEPRINTER";
    w.ctl(m.printerButton).skip = true;
    w.ctl(m.printerButton).serves = m.printer;
    m.lookupButton(m.printer, m.printerButton);
    w.prompt("Receipt Paper");
    w.dropList({ref(m.receiptPaper), "LOC:RECEIPTPAPER"}, std::string("Letter|") + kRoll);
    w.group("Auto Creation of Tax Payment Invoices"); // heads a section
    const int batch = m.lookups.add(m, "A/P Batch for Invoices", {ref(SYS.SALESTAXBATCH), "SYS:SALESTAXBATCH"}, "@n_6b",
                                    "?LOOKUPBATCH", batchLookup(SYS.SALESTAXBATCH, 6));
    const int vendor = m.lookups.add(m, "Vendor ID", {ref(SYS.SALESTAXVENDORID), "SYS:SALESTAXVENDORID"}, "@n_9b",
                                     "?LOOKUPVENDOR", vendorLookup(SYS.SALESTAXVENDORID, 7));
    w.group("Receipt Message"); // heads a section
    const int message = w.textBox({ref(m.receiptText), "LOC:ReceiptText"});
    w.ctl(message).singleLine = false;
    w.ctl(message).picture = "@s1000"; // a longer text is refused, never cut
    m.remembered = {drawer, transit, vault, merchant, gift, m.printer};
    m.standardButtons({drawer, transit, vault, merchant, gift, batch, vendor});
    m.run();
}

} // namespace crvm2
