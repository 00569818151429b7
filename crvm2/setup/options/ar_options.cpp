// The receivables options: default accounts of billing and receipts, rates, invoice numbering,
// the printed invoice and statement, and the terms and aging periods new customers get.
#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/hand_off.h"
#include "crvm2/setup/options/ledger_audit.h"
#include "crvm2/setup/options/ledger_form.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/crvgl.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

// Formats whose printed invoice carries the company's address block and logo.
bool invoiceShowsAddress(std::string_view format)
{
    return format == "Blank Page" || format == "13006PF" || format == "13006C" || format == "13405";
}

// The address-block boxes are window values whose checked value is their own bit, so that
// each byte is the sum of its boxes.
struct AddressBoxes {
    uint8_t invPhone = 0, invFax = 0, invData = 0, invCustPhone = 0, invCustFax = 0;
    uint8_t stPhone = 0, stFax = 0, stCustPhone = 0, stCustFax = 0;

    static uint8_t bit(uint8_t byte, uint8_t b) { return (byte & b) ? b : 0; }
    void fromSettings()
    {
        const uint8_t i = SYS.ARINVOICEPRINTOPTIONS, s = SYS.ARSTATEMENTPRINTOPTIONS;
        invPhone = bit(i, 1), invFax = bit(i, 2), invCustPhone = bit(i, 4), invCustFax = bit(i, 8), invData = bit(i, 16);
        stPhone = bit(s, 1), stFax = bit(s, 2), stCustPhone = bit(s, 4), stCustFax = bit(s, 8);
    }
    uint8_t invoiceByte() const { return uint8_t(invPhone + invFax + invCustPhone + invCustFax + invData); }
    uint8_t statementByte() const { return uint8_t(stPhone + stFax + stCustPhone + stCustFax); }
};

std::string abbreviation() { return std::string(SYS.VATAbbreviation.clip()); }

std::vector<AuditedSetting> receivablesAudit(AddressBoxes& boxes, crv::Str<40>& aging)
{
    auto account = [](crv::Str<12>& f, const std::string& what) {
        return auditFromTo(ref(f), "Changed " + what + " Account from ");
    };
    auto sw = [](crv::VarRef f, const std::string& label) {
        return auditSwitch(f, "Turned on " + label, "Turned off " + label);
    };
    auto box = [](uint8_t& f, const std::string& label) {
        return auditBuilt(ref(f), [label](const crv::Value&, const crv::Value& now) {
            return (now.number() != crv::Number(0) ? "Turned on " : "Turned off ") + label;
        });
    };
    AuditedSetting vatRate = auditBuilt(ref(SYS.VATAXPERCENT), [](const crv::Value& old, const crv::Value& now) {
        return "Changed " + abbreviation() + " rate from " + auditRate(old) + " to " + auditRate(now);
    });
    return {
        account(SYS.AccountsReceivableTrade, "AR Trade"),
        account(SYS.RetentionReceivable, "Retention Receivable"),
        account(SYS.ARCash, "AR Cash"),
        account(SYS.SalesIncome, "Sales Income"),
        account(SYS.JobIncome, "Job Income"),
        account(SYS.ClosedJobIncome, "Closed Job Income"),
        account(SYS.JobIncomePrior, "Prior Year Job Income"),
        account(SYS.FreightIncome, "Freight Income"),
        account(SYS.MiscIncome, "Miscellaneous Income"),
        account(SYS.DiscountsAllowed, "Discounts Allowed"),
        account(SYS.SalesTaxPayable, "Sales Tax Payable"),
        account(SYS.VATaxAccount, "VAT Payable"),
        account(SYS.FinanceChargeIncome, "Finance Charge Incom"),
        account(SYS.BadDebt, "Bad Debt"),
        sw(ref(SYS.ASKSALESLEVEL), "Ask Sales Level on Invoices"),
        sw(ref(SYS.ARPOSTINSUMMARY), "Post Invoice Line Items in Summary"),
        vatRate,
        auditRateFromTo(ref(SYS.SalesTaxRate), "Changed Default Sales Tax Rate from "),
        auditRateFromTo(ref(SYS.FINANCECHARGERATE), "Changed Default Finance Charge Rate from "),
        sw(ref(SYS.ARPREPAIDWARNING), "Warn for Prepaid Invoices during Invoice Entry"),
        sw(ref(SYS.DISTRIBUTERECEIPTS), "Automatically Distribute Receipt Amounts to Invoices"),
        sw(ref(SYS.ARLINEITEMPREF), "Charge T&M Billing Line Items to Specific Cost Codes"),
        sw(ref(SYS.AUTOASSIGNAR), "Auto Assign Invoice Number During Invoice Entry"),
        sw(ref(SYS.ARMULTIPLEINCOMEACCOUNTS), "Enter Multiple Income Accounts on T&M Invoice"),
        auditNumber(ref(SYS.NEXTARINVOICE), "Changed Next Available Invoice Number from "),
        auditFromTo(ref(SYS.InvoiceFormat), "Changed Invoice Format from "),
        auditSetTo(ref(SYS.ARInvFilename), "Changed Quillmark Invoice Filename to "),
        auditSetTo(ref(SYS.ARBillFilename), "Changed Quillmark Progress Billing Filename to "),
        auditQuotedSetTo(ref(SYS.DEFAULTARMEMO), "Changed Default Invoice Memo to '"),
        auditNumber(ref(SYS.ARINVOICECOPIES), "Changed Number of Invoice Copies from "),
        auditQuotedSetTo(ref(SYS.ARInvoiceCopy1Label), "Changed Invoice Copy 1 Label to '"),
        auditQuotedSetTo(ref(SYS.ARInvoiceCopy2Label), "Changed Invoice Copy 2 Label to '"),
        auditQuotedSetTo(ref(SYS.ARInvoiceCopy3Label), "Changed Invoice Copy 3 Label to '"),
        box(boxes.invPhone, "Include Company Phone Number on Invoice"),
        box(boxes.invFax, "Include Company Fax Number on Invoice"),
        box(boxes.invData, "Include Company Data Number on Invoice"),
        box(boxes.invCustPhone, "Include Customer Phone Number on Invoice"),
        box(boxes.invCustFax, "Include Customer Fax Number on Invoice"),
        auditFromTo(ref(SYS.STATEMENTFORMAT), "Changed Statement Format from "),
        auditSetTo(ref(SYS.ARStatementFilename), "Changed Quillmark Statement Filename to "),
        auditQuotedFromTo(ref(SYS.ARDueTerms), "Changed Due Terms from '"),
        auditChoice(ref(SYS.ARDUETYPE), {{"D", "Set Due Type to 'Day of Month'"}},
                    "Set Due Type to 'Number of Days from Invoice Date'"),
        auditDays(ref(SYS.ARDUEDAYS), SYS.ARDUETYPE, "Set Due Day of the Month to ", "Set Number of Days until Due to "),
        auditQuotedFromTo(ref(SYS.ARDiscTerms), "Changed Discount Terms from '"),
        auditChoice(ref(SYS.ARDISCTYPE), {{"D", "Set Discount Type to 'Day of Month'"}},
                    "Set Discount Type to 'Number of Days from Invoice Date'"),
        auditDays(ref(SYS.ARDISCDAYS), SYS.ARDISCTYPE, "Set Discount Expiration Day of the Month to ",
                  "Set Number of Days until Discount Expires to "),
        auditRateFromTo(ref(SYS.ARDISCPERCENT), "Changed Default Discount Percent from "),
        auditSetTo(ref(aging), "Aging Periods changed to "),
    };
}

struct ReceivablesWindow : LedgerForm {
    AddressBoxes boxes;
    crv::Str<40> aging; // the five aging periods as one text: one row when any of them changes
    ReceivablesWindow()
        : LedgerForm("SetupOptionsAR", "Accounts Receivable Setup Options", "Setup Accounting Options AR",
                     receivablesAudit(boxes, aging), 14, crvgl::BROWSEGLMASTER)
    {
    }

    int trade = 0, vatAccount = 0, vatPrompt = 0, vatButton = 0, taxCodes = 0, force = 0, invoiceFormat = 0,
        invoiceLogo = 0, statementFormat = 0, statementLogo = 0, copies = 0, orderForms = 0;
    int invoiceAddress[3] = {}; // the company's phone, fax and data number boxes of the invoice
    int invoiceFiles[6] = {};   // prompt, field and button of both designed invoice files
    int statementFile[3] = {};
    int labels[6] = {};         // prompt and field of the three copy labels
    int invoiceFileField = 0, billFileField = 0, statementFileField = 0;

    void agingText()
    {
        aging = std::to_string(SYS.AgingPeriod1) + ", " + std::to_string(SYS.AgingPeriod2) + ", " +
                std::to_string(SYS.AgingPeriod3) + ", " + std::to_string(SYS.AgingPeriod4) + ", " +
                std::to_string(SYS.AgingPeriod5);
    }

    void prepareLedger() override
    {
        if (SYS.VATDescription.blank())
            SYS.VATDescription = "Goods and Service Tax";
        if (SYS.VATAbbreviation.blank())
            SYS.VATAbbreviation = "GST";
        boxes.fromSettings();
        agingText();
    }

    void showVatLabels()
    {
        crv::Window& w = window();
        w.ctl(vatButton).text = abbreviation() + " Settings";
        w.ctl(vatPrompt).text = abbreviation() + " Account:";
    }

    void showInvoiceFormat(bool opening)
    {
        crv::Window& w = window();
        const std::string format(SYS.InvoiceFormat.clip());
        const bool designed = format == "Quillmark";
        // Opening with a designed invoice keeps its company address block editable.
        const bool address = invoiceShowsAddress(format) || (opening && designed);
        for (int f : invoiceAddress)
            w.ctl(f).disable = !address;
        w.ctl(invoiceLogo).disable = !invoiceShowsAddress(format);
        for (int f : invoiceFiles)
            w.ctl(f).disable = !designed;
    }

    void showStatementFormat()
    {
        crv::Window& w = window();
        const bool designed = SYS.STATEMENTFORMAT.clip() == "Quillmark";
        for (int f : statementFile)
            w.ctl(f).disable = !designed;
        w.ctl(statementLogo).disable = designed;
    }

    void showCopyLabels()
    {
        crv::Window& w = window();
        const int n = SYS.ARINVOICECOPIES;
        for (int i = 0; i < 3; ++i) {
            const bool shown = (n == 2 && i < 2) || n == 3;
            w.ctl(labels[2 * i]).hide = !shown;
            w.ctl(labels[2 * i + 1]).hide = !shown;
        }
    }

    void open() override
    {
        showVatLabels();
        showInvoiceFormat(true);
        showStatementFormat();
        showCopyLabels();
        LedgerForm::open();
    }

    // A trade receivable account must be one the chart keeps as a receivable.
    bool tradeAccountIsReceivable()
    {
        if (SYS.AccountsReceivableTrade.blank() || !accountInChart(SYS.AccountsReceivableTrade))
            return true;
        if (GLM.AccountType.clip() == "R")
            return true;
        crv::message("The A/R Account specified (" + std::string(SYS.AccountsReceivableTrade.clip()) +
                         ") is not designated|as a Receivable account in Account Setup.",
                     "Invalid A/R Account", crv::Icon::Information);
        window().select(trade);
        return false;
    }

    int writeRecord() override
    {
        window().update();
        if (!tradeAccountIsReceivable())
            return 1;
        return LedgerForm::writeRecord();
    }

    void beforeSave() override
    {
        SYS.ARINVOICEPRINTOPTIONS = boxes.invoiceByte();
        SYS.ARSTATEMENTPRINTOPTIONS = boxes.statementByte();
        agingText();
    }

    int takeNewSelection() override
    {
        const int f = field();
        if (f == copies) {
            window().update(copies);
            showCopyLabels();
        }
        return LedgerForm::takeNewSelection();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (int level = 0; accountFields.take(*this, f, level))
            return level;
        if (f == invoiceFormat || f == statementFormat || f == copies) {
            window().update(f);
            if (f == invoiceFormat)
                showInvoiceFormat(false);
            else if (f == statementFormat)
                showStatementFormat();
            else
                showCopyLabels();
            if (!acceptingAll())
                return crv::level::Notify;
        }
        if (acceptingAll())
            return LedgerForm::takeAccepted();
        if (f == helpButton) {
            if (window().ctl(sheet).selected == 1)
                helpPage = "html/SU_Accounts_Receivable.htm#receivables___1_tab";
            else if (window().ctl(sheet).selected == 2)
                helpPage = "html/SU_Accounts_Receivable.htm#receivables_2_tab";
            return LedgerForm::takeAccepted();
        }
        if (f == vatButton) {
            handOff("SETUPVAT", "Additional Tax Settings");
            showVatLabels();
            window().display();
            return crv::level::Notify;
        }
        if (f == taxCodes) {
            around([] { handOff("BROWSETAXCODES", "Sales Tax Codes"); });
            return crv::level::Notify;
        }
        if (f == force) {
            around([] { handOff("FORCEARDEFAULTS", "Force Defaults to Existing Customers"); });
            return crv::level::Notify;
        }
        if (f == invoiceLogo) {
            window().update();
            // The logo window previews the company phone, fax and data number by these bits.
            SYS.ARINVOICEPRINTOPTIONS = boxes.invoiceByte();
            openLogoWindow("I", "Selecting an Invoice Logo");
            return crv::level::Notify;
        }
        if (f == statementLogo) {
            window().update();
            openLogoWindow("S", "Selecting a Statement Logo");
            return crv::level::Notify;
        }
        if (f == invoiceFiles[2] || f == invoiceFiles[5]) {
            chooseDesignedForm(window(), f == invoiceFiles[2] ? invoiceFileField : billFileField, "Select an Invoice Format");
            return crv::level::Notify;
        }
        if (f == statementFile[2]) {
            chooseDesignedForm(window(), statementFileField, "Select a Statement Format");
            return crv::level::Notify;
        }
        if (f == orderForms) {
            orderChecksOnline(0);
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        return LedgerForm::takeAccepted();
    }
};

int lookupFile(ReceivablesWindow& m, int field, const char* label)
{
    crv::Window& w = m.window();
    const int b = labelled(w, w.button("..."), label);
    w.ctl(b).skip = true;
    m.lookupButton(field, b);
    return b;
}

} // namespace

void SetupOptionsAR()
{
    ReceivablesWindow m;
    crv::Window& w = m.window();
    w.icon = "ar.ico";
    m.sheetOf();
    const int accountsTab = w.tab("&Accounts && Miscellaneous");
    const int invoicesTab = w.tab("&Invoices && Statements");
    const int customersTab = w.tab("Customer Defaults");
    auto check = [&](FormRows& r, const char* caption, crv::VarRef field, const char* name) {
        return m.check(r, caption, field, name, 250);
    };

    w.inside(accountsTab);
    FormRows left{w, 14, 34, 98};
    const int accountsGroup = w.group("Default G/L Accounts");
    const std::vector<int> accounts = m.accounts(left, {
        {"Trade Receivable:", &SYS.AccountsReceivableTrade, "SYS:AccountsReceivableTrade"},
        {"Retention Receivable:", &SYS.RetentionReceivable, "SYS:RetentionReceivable"},
        {"Cash Receipts:", &SYS.ARCash, "SYS:ARCash"},
        {"Sales Income:", &SYS.SalesIncome, "SYS:SalesIncome"},
        {"Job Income:", &SYS.JobIncome, "SYS:JobIncome"},
        {"Job Income (Closed):", &SYS.ClosedJobIncome, "SYS:ClosedJobIncome"},
        {"Job Income (Prior Years):", &SYS.JobIncomePrior, "SYS:JobIncomePrior"},
        {"Freight Income:", &SYS.FreightIncome, "SYS:FreightIncome"},
        {"Misc. Income:", &SYS.MiscIncome, "SYS:MiscIncome"},
        {"Discounts Allowed:", &SYS.DiscountsAllowed, "SYS:DiscountsAllowed"},
        {"Sales Tax Payable:", &SYS.SalesTaxPayable, "SYS:SalesTaxPayable"},
        {"GST Account:", &SYS.VATaxAccount, "SYS:VATaxAccount"},
        {"Finance Charge Income:", &SYS.FinanceChargeIncome, "SYS:FinanceChargeIncome"},
        {"Bad Debt:", &SYS.BadDebt, "SYS:BadDebt"},
    });
    m.trade = accounts[0];
    w.ctl(accounts[6]).tip = "G/L Account for Job Income on Closed Jobs";
    m.vatAccount = accounts[11];
    m.vatPrompt = m.vatAccount - 1; // declared with its entry
    left.frame(accountsGroup, 22, 184);

    FormRows right{w, 214, 34, 110};
    const int miscGroup = w.group("Miscellaneous");
    check(right, "Ask Sales Level on Invoices", ref(SYS.ASKSALESLEVEL), "SYS:ASKSALESLEVEL");
    const int summary = check(right, "Post Invoice Line Items in Summary", ref(SYS.ARPOSTINSUMMARY), "SYS:ARPOSTINSUMMARY");
    w.ctl(summary).disable = true;
    const int vatRate = m.entry("Additional Tax Rate:", {ref(SYS.VATAXPERCENT), "SYS:VATAXPERCENT"}, "@n10.4~%~b");
    m.vatButton = labelled(w, w.button("GST Settings"), "?VATSETTINGS");
    right.field(vatRate - 1, vatRate, 50, m.vatButton, 72);
    const int taxRate = m.entry("Default Sales Tax Rate:", {ref(SYS.SalesTaxRate), "SYS:SALESTAXRATE"}, "@n11.4~%~b");
    m.taxCodes = labelled(w, w.button("Sales Tax Codes"), "?TAXCODES");
    right.field(taxRate - 1, taxRate, 50, m.taxCodes, 72);
    const int finance = m.entry("Finance Charge Rate:", {ref(SYS.FINANCECHARGERATE), "SYS:FINANCECHARGERATE"}, "@N6.2~%~B");
    right.field(finance - 1, finance, 40);
    check(right, "Automatically Distribute Receipt Amounts to Invoices", ref(SYS.DISTRIBUTERECEIPTS), "SYS:DISTRIBUTERECEIPTS");
    check(right, "Warn for Prepaid Invoices during Invoice Entry", ref(SYS.ARPREPAIDWARNING), "SYS:ARPREPAIDWARNING");
    check(right, "Enter Multiple Income Accounts on T&&M Invoice", ref(SYS.ARMULTIPLEINCOMEACCOUNTS),
          "SYS:ARMULTIPLEINCOMEACCOUNTS");
    check(right, "Warn of Duplicate Invoice Numbers", ref(SYS.ARCHECKFORDUPLICATES), "SYS:ARCHECKFORDUPLICATES");
    check(right, "Auto Assign Invoice Number during Invoice Entry", ref(SYS.AUTOASSIGNAR), "SYS:AUTOASSIGNAR");
    const int next = m.entry("Next Available Invoice Number:", {ref(SYS.NEXTARINVOICE), "SYS:NEXTARINVOICE"}, "@n_13b");
    right.field(next - 1, next, 60);
    check(right, "Warn of Missing Job ID on AR Invoices", ref(SYS.ARWARNOFMISSINGJOBID), "SYS:ARWARNOFMISSINGJOBID");
    check(right, "Charge T&&M Billing Line Items to Specific Cost Codes", ref(SYS.ARLINEITEMPREF), "SYS:ARLINEITEMPREF");
    right.y += 2;
    m.radios(right, accountsTab, "When changes are made to Customer record", ref(SYS2.LOGCUSTOMERCHANGES),
             "SYS2:LOGCUSTOMERCHANGES",
             {{"Create a note to document the change", 1}, {"Do not create a note", 0}, {"Ask the user whether to create a note", 2}},
             250);
    m.force = labelled(w, w.button("Force Defaults to Existing Customers"), "?FORCEDEFAULTS");
    right.line(m.force, 150, 14, 16);
    right.frame(miscGroup, 22, 290);

    w.inside(invoicesTab);
    FormRows inv{w, 14, 34, 100};
    const int invoiceGroup = w.group("Invoice Printing");
    const int formatPrompt = w.prompt("Invoice Format:");
    m.invoiceFormat = w.dropList({ref(SYS.InvoiceFormat), "SYS:INVOICEFORMAT"},
                                 "9040|9050|13006|13006C|13006PF|13405|Blank Page|Custom|Quillmark");
    m.invoiceLogo = labelled(w, w.button("Logo"), "?INVOICELOGO");
    inv.field(formatPrompt, m.invoiceFormat, 60, m.invoiceLogo, 36);
    m.invoiceFiles[0] = w.prompt("Quillmark Trade Invoice Filename:");
    m.invoiceFiles[1] = m.invoiceFileField = w.entry({ref(SYS.ARInvFilename), "SYS:ARInvFilename"}, "@s250");
    m.invoiceFiles[2] = lookupFile(m, m.invoiceFileField, "?INVOICEFILELOOKUP");
    inv.line(m.invoiceFiles[0], 180, 10, 11);
    inv.field(0, m.invoiceFileField, 210 - inv.promptWidth + 0, m.invoiceFiles[2]);
    m.invoiceFiles[3] = w.prompt("Quillmark Progress Billing Filename:");
    m.invoiceFiles[4] = m.billFileField = w.entry({ref(SYS.ARBillFilename), "SYS:ARBillFilename"}, "@s250");
    m.invoiceFiles[5] = lookupFile(m, m.billFileField, "?BILLFILELOOKUP");
    inv.line(m.invoiceFiles[3], 180, 10, 11);
    inv.field(0, m.billFileField, 210 - inv.promptWidth, m.invoiceFiles[5]);
    const int memoPrompt = w.prompt("Default Memo:");
    const int memo = w.textBox({ref(SYS.DEFAULTARMEMO), "SYS:DEFAULTARMEMO"});
    w.ctl(memo).singleLine = false;
    w.place(memoPrompt, inv.x, inv.y + 2, 60, 10);
    w.place(memo, inv.x + 62, inv.y, 164, 26);
    inv.y += 30;
    const int addressTop = inv.y;
    const int companyGroup = w.group("Company Address Block");
    const int customerGroup = w.group("Customer Address Block");
    FormRows company{w, inv.x + 6, addressTop + 12, 0};
    m.invoiceAddress[0] = w.check("Include Phone Number", {ref(m.boxes.invPhone), "LOC:InvoicePhone"}, 1, 0);
    m.invoiceAddress[1] = w.check("Include Fax Number", {ref(m.boxes.invFax), "LOC:InvoiceFax"}, 2, 0);
    m.invoiceAddress[2] = w.check("Include Data Number", {ref(m.boxes.invData), "LOC:InvoiceData"}, 16, 0);
    for (int f : m.invoiceAddress)
        company.line(f, 96);
    company.frame(companyGroup, addressTop, 110);
    FormRows customer{w, inv.x + 122, addressTop + 12, 0};
    customer.line(w.check("Include Phone Number", {ref(m.boxes.invCustPhone), "LOC:InvoiceCustomerPhone"}, 4, 0), 96);
    customer.line(w.check("Include Fax Number", {ref(m.boxes.invCustFax), "LOC:InvoiceCustomerFax"}, 8, 0), 96);
    customer.y = company.y - 6;
    customer.frame(customerGroup, addressTop, 110);
    inv.y = company.y;
    const int invoiceBottom = inv.y;

    // The e-mail texts of the invoice and the statement in the second column.
    FormRows st{w, 262, 34, 80};
    const int invMailGroup = w.group("Email Options");
    const int invSubject = m.entry("Subject:", {ref(SYS.ARInvEmailSubject), "SYS:ARInvEmailSubject"}, "@s60");
    st.promptWidth = 40;
    st.field(invSubject - 1, invSubject, 196);
    const int invMessagePrompt = w.prompt("Message:");
    const int invMessage = w.textBox({ref(SYS.ARINVEMAILMESSAGE), "SYS:ARINVEMAILMESSAGE"});
    w.ctl(invMessage).singleLine = false;
    w.place(invMessagePrompt, st.x, st.y + 2, 38, 10);
    w.place(invMessage, st.x + 40, st.y, 196, 30);
    st.y += 34;
    st.frame(invMailGroup, 22, 248);
    const int copiesTop = st.y;
    const int copiesGroup = w.group("Copies");
    st.y += 12;
    st.promptWidth = 70;
    const int copiesPrompt = w.prompt("Number of Copies:");
    m.copies = w.spin({ref(SYS.ARINVOICECOPIES), "SYS:ARINVOICECOPIES"}, "@n3", crv::Number(1), crv::Number(3));
    st.field(copiesPrompt, m.copies, 32);
    const std::pair<crv::Str<50>*, const char*> copyLabels[] = {{&SYS.ARInvoiceCopy1Label, "SYS:ARInvoiceCopy1Label"},
                                                                {&SYS.ARInvoiceCopy2Label, "SYS:ARInvoiceCopy2Label"}};
    for (int i = 0; i < 2; ++i) {
        m.labels[2 * i] = w.prompt("Label " + std::to_string(i + 1) + ":");
        m.labels[2 * i + 1] = w.entry({ref(*copyLabels[i].first), copyLabels[i].second}, "@s20");
        st.field(m.labels[2 * i], m.labels[2 * i + 1], 96);
    }
    m.labels[4] = w.prompt("Label 3:");
    m.labels[5] = w.entry({ref(SYS.ARInvoiceCopy3Label), "SYS:ARInvoiceCopy3Label"}, "@s20");
    st.field(m.labels[4], m.labels[5], 96);
    st.frame(copiesGroup, copiesTop, 248);
    w.place(invoiceGroup, 8, 22, 504, std::max(invoiceBottom, st.y) - 22 + 2);

    const int statementTop = std::max(invoiceBottom, st.y) + 8;
    FormRows sp{w, 14, statementTop + 12, 100};
    const int statementGroup = w.group("Statement Printing");
    const int stFormatPrompt = w.prompt("Statement Format:");
    m.statementFormat = w.dropList({ref(SYS.STATEMENTFORMAT), "SYS:STATEMENTFORMAT"}, "Standard|Quillmark");
    m.statementLogo = labelled(w, w.button("Logo"), "?STATEMENTLOGO");
    sp.field(stFormatPrompt, m.statementFormat, 60, m.statementLogo, 36);
    m.statementFile[0] = w.prompt("Quillmark Statement Filename:");
    m.statementFile[1] = m.statementFileField =
        w.entry({ref(SYS.ARStatementFilename), "SYS:ARStatementFilename"}, "@s250");
    m.statementFile[2] = lookupFile(m, m.statementFileField, "?STATEMENTFILELOOKUP");
    sp.line(m.statementFile[0], 180, 10, 11);
    sp.field(0, m.statementFileField, 210 - sp.promptWidth, m.statementFile[2]);
    const int stAddressTop = sp.y;
    const int stCompanyGroup = w.group("Company Address Block");
    const int stCustomerGroup = w.group("Customer Address Block");
    FormRows stCompany{w, sp.x + 6, stAddressTop + 12, 0};
    stCompany.line(w.check("Include Phone Number", {ref(m.boxes.stPhone), "LOC:StatementPhone"}, 1, 0), 96);
    stCompany.line(w.check("Include Fax Number", {ref(m.boxes.stFax), "LOC:StatementFax"}, 2, 0), 96);
    stCompany.frame(stCompanyGroup, stAddressTop, 110);
    FormRows stCustomer{w, sp.x + 122, stAddressTop + 12, 0};
    stCustomer.line(w.check("Include Phone Number", {ref(m.boxes.stCustPhone), "LOC:StatementCustomerPhone"}, 4, 0), 96);
    stCustomer.line(w.check("Include Fax Number", {ref(m.boxes.stCustFax), "LOC:StatementCustomerFax"}, 8, 0), 96);
    stCustomer.frame(stCustomerGroup, stAddressTop, 110);
    FormRows stm{w, 262, statementTop + 12, 40};
    const int stMailGroup = w.group("Email Options");
    const int stSubject = m.entry("Subject:", {ref(SYS.ARStatementEmailSubject), "SYS:ARStatementEmailSubject"}, "@s60");
    stm.field(stSubject - 1, stSubject, 196);
    const int stMessagePrompt = w.prompt("Message:");
    const int stMessage = w.textBox({ref(SYS.ARSTATEMENTEMAILMESSAGE), "SYS:ARSTATEMENTEMAILMESSAGE"});
    w.ctl(stMessage).singleLine = false;
    w.place(stMessagePrompt, stm.x, stm.y + 2, 38, 10);
    w.place(stMessage, stm.x + 40, stm.y, 196, 30);
    stm.y += 34;
    stm.frame(stMailGroup, statementTop + 2, 248);
    w.place(statementGroup, 8, statementTop, 504, std::max(stCompany.y, stm.y) - statementTop);

    w.inside(customersTab);
    FormRows due{w, 14, 34, 70};
    const int dueGroup = w.group("Due Terms for New Customers");
    const int dueTerms = m.entry("Due Terms:", {ref(SYS.ARDueTerms), "SYS:ARDueTerms"}, "@s20");
    const int dueDays = w.spin({ref(SYS.ARDUEDAYS), "SYS:ARDUEDAYS"}, "@n2b", crv::Number(0), crv::Number(99));
    due.field(dueTerms - 1, dueTerms, 90, dueDays, 30);
    m.radios(due, customersTab, "Due Type", ref(SYS.ARDUETYPE), "SYS:ARDUETYPE",
             {{"Day of Month", "D"}, {"Number of Days from Invoice Date", "N"}}, 200);
    due.frame(dueGroup, 22, 232);
    const int discTop = due.y;
    due.y += 12;
    const int discGroup = w.group("Discount Terms and Rate for New Customers");
    const int discTerms = m.entry("Discount Terms:", {ref(SYS.ARDiscTerms), "SYS:ARDiscTerms"}, "@s20");
    const int discDays = w.spin({ref(SYS.ARDISCDAYS), "SYS:ARDISCDAYS"}, "@n2b", crv::Number(0), crv::Number(99));
    due.field(discTerms - 1, discTerms, 90, discDays, 30);
    m.radios(due, customersTab, "Discount Type", ref(SYS.ARDISCTYPE), "SYS:ARDISCTYPE",
             {{"Day of Month", "D"}, {"Number of Days from Invoice Date", "N"}}, 200);
    const int discPercent = m.entry("Discount Percent:", {ref(SYS.ARDISCPERCENT), "SYS:ARDISCPERCENT"}, "@n5.2b");
    due.field(discPercent - 1, discPercent, 40);
    due.frame(discGroup, discTop, 232);

    FormRows aging{w, 262, 34, 60};
    const int agingGroup = w.group("Aging Periods (In # of Days from Due Date)");
    uint8_t* periods[] = {&SYS.AgingPeriod1, &SYS.AgingPeriod2, &SYS.AgingPeriod3, &SYS.AgingPeriod4, &SYS.AgingPeriod5};
    for (int i = 0; i < 5; ++i) {
        const int p = w.prompt("Period " + std::to_string(i + 1) + ":");
        const int f = w.spin({ref(*periods[i]), "SYS:AgingPeriod" + std::to_string(i + 1)}, "@n3b", crv::Number(0),
                             crv::Number(255));
        aging.field(p, f, 36);
    }
    aging.frame(agingGroup, 22, 200);
    w.inside(0);

    m.orderForms = labelled(w, w.button("Order Checks && Forms Online"), "?ORDERFORMS");
    w.place(m.orderForms, 26, 300, 120, 14);
    std::vector<int> remembered = accounts;
    remembered.insert(remembered.end(), {m.invoiceFileField, m.billFileField, m.statementFileField, dueTerms, discTerms,
                                         invSubject, stSubject, m.labels[1], m.labels[3], m.labels[5]});
    m.remembered = remembered;
    m.bottomButtons();
    m.run();
}

} // namespace crvm2
