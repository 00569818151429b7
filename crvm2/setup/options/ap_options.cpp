// The payables options: default accounts of payables, invoice entry's warnings and posting
// choices, the 1099 and invoice limits, the check stock and its printing, and the terms new
// vendors get.
#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/hand_off.h"
#include "crvm2/setup/options/ledger_audit.h"
#include "crvm2/setup/options/ledger_form.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/print_alignment.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kActivity = "Setup Accounting Options AP";
constexpr const char* kTitle = "Accounts Payable Setup Options";

// Stocks that print copies: the laser checks of three numbers, the custom and the form checks.
bool printsCopies(std::string_view format)
{
    const std::string_view four = format.substr(0, std::min<size_t>(4, format.size()));
    return four == "9039" || four == "9085" || four == "9099" || four == "Cust" || four == "Form";
}

bool designedOrCustom(std::string_view format) { return format == "Custom" || format == "Quillmark"; }

std::vector<AuditedSetting> payablesAudit()
{
    auto account = [](crv::Str<12>& f, const std::string& what) {
        return auditFromTo(ref(f), "Changed " + what + " Account from ");
    };
    auto sw = [](crv::VarRef f, const std::string& label) {
        return auditSwitch(f, "Turned on " + label, "Turned off " + label);
    };
    return {
        account(SYS.AccountsPayable, "AP"),
        account(SYS.APChecking, "AP Checking"),
        account(SYS.DiscountsEarned, "Discounts Earned"),
        account(SYS.RefundsPayable, "Refunds Payable"),
        account(SYS.SubcontractsPayable, "Subcontracts Payable"),
        account(SYS.RetentionPayable, "Retention Payable"),
        account(SYS.BackchargeIncome, "Backcharge Income"),
        auditFromTo(ref(SYS.FedTaxID), "Changed Federal Tax ID from "),
        sw(ref(SYS.APJOBCOSTSUMMARIES), "printing of Job Cost Summary during AP Posting"),
        sw(ref(SYS.READYTOPAY), "Post Invoices as Ready to Pay flag"),
        sw(ref(SYS.CHECKFORDUPLICATES), "checking for duplicates during invoice entry"),
        sw(ref(SYS.APPOSTINSUMMARY), "Post Invoice Line Items in Summary"),
        auditChoice(ref(SYS.APPOSTINGORDER),
                    {{"E", "Set to post in Entry Order"}, {"V", "Set to post in Vendor Order"}}),
        sw(ref(SYS.APVDISPLAY), "Show Vendor Address During Invoice Entry"),
        sw(ref(SYS.APINVOICENUMBERWARNING), "Warn for Missing Invoice Number"),
        sw(ref(SYS.APPREPAIDWARNING), "Warn for Prepaid Invoices"),
        sw(ref(SYS.SIGNEDCONTRACTWARNING), "Warn of Unsigned Contracts during Invoice Entry/Payment Selection"),
        auditAmountFromTo(ref(SYS.MINIMUM1099AMOUNT), "Changed Minimum Amount for 1099 Forms from "),
        auditAmountFromTo(ref(SYS.MAXIMUMAPINVOICEAMOUNT), "Changed Maximum Invoice Amount from "),
        auditRateFromTo(ref(SYS.DEFAULTAPTAX), "Changed Default Tax Percent from "),
        auditFromTo(ref(SYS.APCHECKFORMAT), "Changed Check Format from "),
        auditSetTo(ref(SYS.APCheckFilename), "Changed Quillmark Check Filename to "),
        auditNumber(ref(SYS.APCHECKLINEITEMS), "Changed number of check stub line items from "),
        sw(ref(SYS.APPRINTCHECKNUMBER), "Print Check Number on Check Face"),
        sw(ref(SYS.SEPARATECHECKSBYSUB), "Print Subcontract Summaries on Checks"),
        auditQuotedFromTo(ref(SYS.APDueTerms), "Changed Due Terms from '"),
        auditChoice(ref(SYS.APDUETYPE), {{"D", "Set Due Type to 'Day of Month'"}},
                    "Set Due Type to 'Number of Days from Invoice Date'"),
        auditDays(ref(SYS.APDUEDAYS), SYS.APDUETYPE, "Set Due Day of the Month to ", "Set Number of Days until Due to "),
        auditQuotedFromTo(ref(SYS.APDiscTerms), "Changed Discount Terms from '"),
        auditChoice(ref(SYS.APDISCTYPE), {{"D", "Set Discount Type to 'Day of Month'"}},
                    "Set Discount Type to 'Number of Days from Invoice Date'"),
        auditDays(ref(SYS.APDISCDAYS), SYS.APDISCTYPE, "Set Discount Expiration Day of the Month to ",
                  "Set Number of Days until Discount Expires to "),
        auditRateFromTo(ref(SYS.APDISCPERCENT), "Changed Default Discount Percent from "),
        sw(ref(SYS.APCheckCollate), "AP Check Collation"),
        auditNumber(ref(SYS.APCheckCopies), "Changed number of check copies from "),
    };
}

struct PayablesWindow : LedgerForm {
    PayablesWindow() : LedgerForm("SetupOptionsAP", kTitle, kActivity, payablesAudit(), 7, crvmisc::LOOKUPGLMASTER) {}

    int orderForms = 0, alignment = 0, copies = 0, checkFile = 0, checkFileLookup = 0, modifyChecks = 0,
        subSummaries = 0, lienForms = 0, reconciliation = 0, selectFormat = 0, force = 0;
    std::vector<int> designedControls; // hidden until the stock is the designed check

    std::string format() const { return std::string(SYS.APCHECKFORMAT.clip()); }

    void showFormatButton() { window().ctl(selectFormat).text = "Select Check Format (" + format() + ")"; }

    void open() override
    {
        crv::Window& w = window();
        const std::string f = format();
        showFormatButton();
        if (f == "Custom") {
            SYS.SEPARATECHECKSBYSUB = 1;
            w.ctl(subSummaries).hide = true;
        }
        w.ctl(copies).disable = !printsCopies(f);
        w.ctl(subSummaries).disable = designedOrCustom(f);
        for (int c : designedControls)
            w.ctl(c).hide = f != "Quillmark";
        LedgerForm::open();
    }

    // The rules once the catalogue answered a code.
    void formatChosen(const std::string& code)
    {
        crv::Window& w = window();
        SYS.APCHECKFORMAT = code;
        showFormatButton();
        if (designedOrCustom(code)) {
            SYS.SEPARATECHECKSBYSUB = 1;
            w.ctl(subSummaries).hide = true;
        } else {
            w.ctl(subSummaries).hide = false;
            w.ctl(subSummaries).disable = false;
        }
        for (int c : designedControls) {
            w.ctl(c).hide = code != "Quillmark";
            w.ctl(c).disable = false;
        }
        if (printsCopies(code)) {
            w.ctl(copies).hide = false;
            w.ctl(copies).disable = false;
        } else {
            w.ctl(copies).hide = true;
            SYS.APCheckCopies = 1;
            SYS.APCheckCollate = 0;
        }
        w.display();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (int level = 0; accountFields.take(*this, f, level))
            return level;
        if (acceptingAll())
            return LedgerForm::takeAccepted();
        if (f == helpButton) {
            helpPage = window().ctl(sheet).selected == 2 ? "html/SU_Accounts_Payable_2.htm" : "html/SU_Accounts_Payable.htm";
            return LedgerForm::takeAccepted();
        }
        if (f == orderForms) {
            orderChecksOnline(0);
            return crv::level::Notify;
        }
        if (f == alignment) {
            // Printed from the settings as they stand on screen: nothing is saved before OK,
            // so Cancel still leaves the stored settings as they were.
            around([] { crvap::PRINTALIGNMENTAPCHECK(); });
            return crv::level::Notify;
        }
        if (f == copies) {
            around([] { SetupCopies(); });
            return crv::level::Notify;
        }
        if (f == checkFileLookup) {
            window().update();
            chooseDesignedForm(window(), checkFile, "Select a Check Format");
            return crv::level::Notify;
        }
        if (f == modifyChecks) {
            around([] { handOff("REPORTMANAGERCHECKSONLY", "Modify Quillmark Check"); });
            return crv::level::Notify;
        }
        if (f == lienForms) {
            window().update();
            openLienReleaseForms();
            return crv::level::Notify;
        }
        if (f == reconciliation) {
            around([] { handOff("APCHECKEXPORT", "Account Reconciliation File"); });
            return crv::level::Notify;
        }
        if (f == selectFormat) {
            window().update();
            FULLNAME = "AP" + format();
            SelectCheckFormat();
            if (!FULLNAME.blank())
                formatChosen(std::string(FULLNAME.clip()));
            return crv::level::Notify;
        }
        if (f == force) {
            around([] { handOff("FORCEAPDEFAULTS", "Force Defaults to Existing Vendors"); });
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        return LedgerForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsAP()
{
    PayablesWindow m;
    crv::Window& w = m.window();
    w.icon = "ap.ico";
    m.sheetOf();
    const int defaultsTab = w.tab("&Defaults && Miscellaneous");
    const int checksTab = w.tab("&Checks && Due Terms");
    auto check = [&](FormRows& r, const char* caption, crv::VarRef field, const char* name, int width = 276) {
        return m.check(r, caption, field, name, width);
    };

    w.inside(defaultsTab);
    FormRows left{w, 14, 34, 90};
    const int accountsGroup = w.group("Default G/L Accounts");
    const std::vector<int> accounts = m.accounts(left, {
        {"Accounts Payable:", &SYS.AccountsPayable, "SYS:AccountsPayable"},
        {"A/P Checking:", &SYS.APChecking, "SYS:APChecking"},
        {"Discounts Earned:", &SYS.DiscountsEarned, "SYS:DiscountsEarned"},
        {"Refunds Payable:", &SYS.RefundsPayable, "SYS:RefundsPayable"},
        {"Subcontracts Payable:", &SYS.SubcontractsPayable, "SYS:SubcontractsPayable"},
        {"Retention Payable:", &SYS.RetentionPayable, "SYS:RetentionPayable"},
        {"Insurance Backcharge:", &SYS.BackchargeIncome, "SYS:BackchargeIncome"},
    });
    left.frame(accountsGroup, 22, 206);

    // The settings of invoice entry and posting: the figures and choices under the accounts,
    // the switches beside them.
    const int figuresTop = left.y;
    left.y += 12;
    left.promptWidth = 128;
    const int figuresGroup = w.group("Miscellaneous");
    const int taxId = m.entry("Federal Tax ID:", {ref(SYS.FedTaxID), "SYS:FedTaxID"}, "@s12");
    left.field(taxId - 1, taxId, 56);
    const int minimum = m.entry("Minimum Amount for 1099 Forms:", {ref(SYS.MINIMUM1099AMOUNT), "SYS:MINIMUM1099AMOUNT"},
                                "@n-10.2b");
    left.field(minimum - 1, minimum, 56);
    const int maximum = m.entry("Maximum Invoice Amount:", {ref(SYS.MAXIMUMAPINVOICEAMOUNT), "SYS:MAXIMUMAPINVOICEAMOUNT"},
                                "@n-15.2b");
    left.field(maximum - 1, maximum, 56);
    const int tax = m.entry("Default Sales Tax Percent:", {ref(SYS.DEFAULTAPTAX), "SYS:DEFAULTAPTAX"}, "@n10.3~%~");
    left.field(tax - 1, tax, 56);
    m.radios(left, defaultsTab, "Posting Order", ref(SYS.APPOSTINGORDER), "SYS:APPOSTINGORDER",
             {{"Post in Entry Order", "E"}, {"Post in Vendor Order", "V"}}, 194);
    left.frame(figuresGroup, figuresTop, 206);

    FormRows right{w, 226, 34, 0};
    const int switchesGroup = w.group("Invoice Entry and Posting");
    check(right, "Print Job Cost Summaries", ref(SYS.APJOBCOSTSUMMARIES), "SYS:APJOBCOSTSUMMARIES");
    check(right, "Post Invoices as Ready To Pay", ref(SYS.READYTOPAY), "SYS:READYTOPAY");
    check(right, "Check For Duplicates During Invoice Entry", ref(SYS.CHECKFORDUPLICATES), "SYS:CHECKFORDUPLICATES");
    check(right, "Post Invoice Line Items in Summary", ref(SYS.APPOSTINSUMMARY), "SYS:APPOSTINSUMMARY");
    check(right, "Show Vendor Address During Invoice Entry", ref(SYS.APVDISPLAY), "SYS:APVDISPLAY");
    check(right, "Warn for Missing Invoice Number", ref(SYS.APINVOICENUMBERWARNING), "SYS:APINVOICENUMBERWARNING");
    check(right, "Warn for Prepaid Invoices", ref(SYS.APPREPAIDWARNING), "SYS:APPREPAIDWARNING");
    check(right, "Warn of Unsigned Contracts during Invoice Entry/Payment Selection", ref(SYS.SIGNEDCONTRACTWARNING),
          "SYS:SIGNEDCONTRACTWARNING");
    check(right, "Check for Duplicates during Vendor Entry", ref(SYS.CHECKFORDUPLICATEVENDORS), "SYS:CHECKFORDUPLICATEVENDORS");
    check(right, "Invoice Detail Description default from Invoice Header", ref(SYS.APDETAILDESCRIPTIONDEFAULT),
          "SYS:APDETAILDESCRIPTIONDEFAULT");
    check(right, "Include Doing Business As (DBA) on printed checks", ref(SYS2.APCHECKDBA), "SYS2:APCHECKDBA");
    right.y += 4;
    m.radios(right, defaultsTab, "When changes are made to Vendor record", ref(SYS2.LOGVENDORCHANGES),
             "SYS2:LOGVENDORCHANGES",
             {{"Create a note to document the change", 1}, {"Do not create a note", 0}, {"Ask the user whether to create a note", 2}},
             250);
    right.frame(switchesGroup, 22, 284);

    w.inside(checksTab);
    FormRows checks{w, 14, 34, 100};
    const int checksGroup = w.group("Accounts Payable Checks");
    m.selectFormat = labelled(w, w.button("Select Check Format ()"), "?SELECTCHECKFORMAT");
    checks.line(m.selectFormat, 150, 14, 17);
    const int checkFilePrompt = w.prompt("Quillmark AP Check Filename:");
    m.checkFile = w.entry({ref(SYS.APCheckFilename), "SYS:APCheckFilename"}, "@s250");
    m.checkFileLookup = labelled(w, w.button("..."), "?CHECKFILELOOKUP");
    w.ctl(m.checkFileLookup).skip = true;
    m.lookupButton(m.checkFile, m.checkFileLookup);
    checks.line(checkFilePrompt, 180, 10, 11);
    checks.field(0, m.checkFile, 96, m.checkFileLookup);
    const int lineItemsPrompt = w.prompt("# of Line Items:");
    const int lineItems = w.entry({ref(SYS.APCHECKLINEITEMS), "SYS:APCHECKLINEITEMS"}, "@n3b");
    m.modifyChecks = labelled(w, w.button("Modify Quillmark Check"), "?MODIFYCHECK");
    checks.promptWidth = 60;
    checks.field(lineItemsPrompt, lineItems, 24, m.modifyChecks, 100);
    m.designedControls = {checkFilePrompt, m.checkFile, m.checkFileLookup, lineItemsPrompt, lineItems, m.modifyChecks};
    checks.y += 2;
    m.subSummaries = check(checks, "Print Subcontract Summaries on Checks", ref(SYS.SEPARATECHECKSBYSUB),
                           "SYS:SEPARATECHECKSBYSUB", 200);
    check(checks, "Print Check Number on Check Face", ref(SYS.APPRINTCHECKNUMBER), "SYS:APPRINTCHECKNUMBER", 200);
    checks.y += 4;
    m.orderForms = labelled(w, w.button("Order Checks && Forms Online"), "?ORDERFORMS");
    m.alignment = labelled(w, w.button("Alignment Check"), "?ALIGNMENT");
    m.copies = labelled(w, w.button("Copies/Collation"), "?COLLATE");
    m.lienForms = labelled(w, w.button("Lien Release Forms"), "?LIENFORMS");
    m.reconciliation = labelled(w, w.button("Account Reconciliation File"), "?RECONCILIATION");
    for (int b : {m.orderForms, m.alignment, m.copies, m.lienForms, m.reconciliation})
        checks.line(b, 120, 14, 17);
    checks.frame(checksGroup, 22, 226);

    FormRows due{w, 252, 34, 70};
    const int dueGroup = w.group("Due Terms for New Vendors");
    const int dueTerms = m.entry("Due Terms:", {ref(SYS.APDueTerms), "SYS:APDueTerms"}, "@s20");
    const int dueDays = w.spin({ref(SYS.APDUEDAYS), "SYS:APDUEDAYS"}, "@n2b", crv::Number(0), crv::Number(99));
    due.field(dueTerms - 1, dueTerms, 90, dueDays, 30);
    m.radios(due, checksTab, "Due Type", ref(SYS.APDUETYPE), "SYS:APDUETYPE",
             {{"Day of Month", "D"}, {"Number of Days from Invoice Date", "N"}}, 200);
    const int discTerms = m.entry("Discount Terms:", {ref(SYS.APDiscTerms), "SYS:APDiscTerms"}, "@s20");
    const int discDays = w.spin({ref(SYS.APDISCDAYS), "SYS:APDISCDAYS"}, "@n2b", crv::Number(0), crv::Number(99));
    due.field(discTerms - 1, discTerms, 90, discDays, 30);
    m.radios(due, checksTab, "Discount Type", ref(SYS.APDISCTYPE), "SYS:APDISCTYPE",
             {{"Day of Month", "D"}, {"Number of Days from Invoice Date", "N"}}, 200);
    const int percent = m.entry("Percent:", {ref(SYS.APDISCPERCENT), "SYS:APDISCPERCENT"}, "@n8.2~%~b");
    due.field(percent - 1, percent, 40);
    m.force = labelled(w, w.button("Force Defaults to Existing Vendors"), "?FORCEDEFAULTS");
    due.y += 2;
    due.line(m.force, 150, 14, 17);
    due.frame(dueGroup, 22, 256);
    w.inside(0);

    std::vector<int> remembered = accounts;
    remembered.insert(remembered.end(), {taxId, m.checkFile, dueTerms, discTerms});
    m.remembered = remembered;
    m.bottomButtons();
    m.run();
}

} // namespace crvm2
