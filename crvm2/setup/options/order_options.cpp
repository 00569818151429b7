// The sales order and quote options and the purchase order options.
#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

std::vector<AuditedSetting> salesAudit()
{
    return {
        auditSwitch(ref(SYS.ORAUTOASSIGNQUOTE), "Turned on Auto Assign Quote Number during Quote Entry",
                    "Turned off Auto Assign Quote Number during Quote Entry"),
        auditNumber(ref(SYS.ORNEXTQUOTE), "Changed Next Available Quote Number from "),
        auditFromTo(ref(SYS.PRICEQUOTEFORMAT), "Changed Price Quote Format from "),
        auditSetTo(ref(SYS.PriceQuoteFilename), "Set Quillmark Price Quote Filename to "),
        auditSwitch(ref(SYS.ORAUTOASSIGNORDER), "Turned on Auto Assign Order Number during Order Entry",
                    "Turned off Auto Assign Order Number during Order Entry"),
        auditNumber(ref(SYS.ORNEXTORDER), "Changed Next Available Order Number from "),
        auditFromTo(ref(SYS.ORPrintName), "Title for Printed Sales Orders from "),
        auditSwitch(ref(SYS.ORTAXABLE), "Turned on Sales Orders are Taxable", "Turned off Sales Orders are Taxable"),
        auditFromTo(ref(SYS.SALESORDERFORMAT), "Changed Sales Order Format from "),
        auditSetTo(ref(SYS.SalesOrderFilename), "Set Quillmark Sales Order Filename to "),
        auditFromTo(ref(SYS.SOPICKTICKETFORMAT), "Changed Pick Ticket Format from "),
        auditSetTo(ref(SYS.SOPickTicketFilename), "Set Quillmark Pick Ticket Filename to "),
        auditFromTo(ref(SYS.PACKSLIPFORMAT), "Changed Packing Slip Format from "),
        auditSetTo(ref(SYS.PackSlipFilename), "Set Quillmark Packing Slip Filename to "),
    };
}

std::vector<AuditedSetting> purchaseAudit()
{
    auto on = [](const char* label) { return std::string("Turned on '") + label + "'"; };
    auto off = [](const char* label) { return std::string("Turned off '") + label + "'"; };
    auto sw = [&](crv::VarRef f, const char* label) { return auditSwitch(f, on(label), off(label)); };
    return {
        sw(ref(SYS.ACCEPTANCEDATE), "Include Acceptance Date during Purchase Order Entry"),
        sw(ref(SYS.DeliveryDate), "Include Delivery Date during Purchase Order Entry"),
        sw(ref(SYS.DeadlineDate), "Include Deadline Date during Purchase Order Entry"),
        sw(ref(SYS.POVENDORPRIORITY), "Show Priority Vendors during PO Detail Entry"),
        sw(ref(SYS.CHECKFORDUPLICATEPOS), "Check for Duplicate PO Numbers During PO Entry"),
        sw(ref(SYS.AUTOASSIGNPO), "Auto Assign PO Number during PO Entry"),
        auditNumber(ref(SYS.NEXTPONUMBER), "Changed Next Available PO Number from "),
        auditNumber(ref(SYS.DEFAULTPOTAXRATE), "Changed Default PO Tax Rate from "),
        auditFromTo(ref(SYS.POSHIPTOTYPE), "Changed Default Ship-To Type from "),
        auditFromTo(ref(SYS.PODETAILTYPE), "Changed Default Detail Type from "),
        auditSwitch(ref(SYS.NOPOAUTORECONCILE),
                    "Turned on 'DO NOT automatically set POs to 'Fully Reconciled' during AP Invoice Posting",
                    "Turned off 'DO NOT automatically set POs to 'Fully Reconciled' during AP Invoice Posting"),
        auditChoice(ref(SYS.POINVOICEDEFAULT),
                    {{int('I'), "Set Default Behavior for Invoice Entry to 'Ask During Invoice Entry'"},
                     {int('N'), "Set Default Behavior for Invoice Entry to 'Never Enter Invoices by PO Number'"},
                     {int('A'), "Set Default Behavior for Invoice Entry to 'Always Enter Invoices by PO Number'"}}),
        auditFromTo(ref(SYS.POFORMAT), "Changed Purchase Order Format from "),
        auditSetTo(ref(SYS.POFilename), "Set Quillmark PO Filename to "),
    };
}

struct SalesWindow : OptionsForm {
    SalesWindow() : OptionsForm("SetupOptionsSO", "Sales Order Setup Options", "Setup Accounting Options SO", salesAudit())
    {
        helpPage = "html/SU_Sales_Orders.htm";
    }
    FormatRow quote, order, pick, pack;
    int salesLogo = 0, training = 0;

    void open() override
    {
        for (const FormatRow* r : {&quote, &order, &pick, &pack})
            r->apply(window());
        OptionsForm::open();
    }
    int takeAccepted() override
    {
        const int f = field();
        for (const FormatRow* r : {&quote, &order, &pick, &pack})
            if (r->take(*this, f))
                return crv::level::Notify;
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (f == quote.logo) {
            around([] { openLogoWindow("Q", "Selecting a Price Quote Logo"); });
            return crv::level::Notify;
        }
        if (f == salesLogo) {
            around([] { openLogoWindow("O", "Selecting a Sales Order Logo"); });
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

// The purchase order invoice default is one character kept in a byte.
struct PurchaseWindow : OptionsForm {
    PurchaseWindow()
        : OptionsForm("SetupOptionsPO", "Purchase Order Setup Options", "Setup Accounting Options PO", purchaseAudit())
    {
        helpPage = "html/SU_Purchase_Orders.htm";
    }
    FormatRow po;
    int training = 0;

    void open() override
    {
        po.apply(window());
        OptionsForm::open();
    }
    int takeAccepted() override
    {
        const int f = field();
        if (po.take(*this, f))
            return crv::level::Notify;
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (f == po.logo) {
            around([] { openLogoWindow("P", "Selecting a Purchase Order Logo"); });
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsSO()
{
    SalesWindow m;
    crv::Window& w = m.window();
    w.group("Price Quotes"); // heads a section
    m.entry("Next Available Quote Number:", {ref(SYS.ORNEXTQUOTE), "SYS:ORNEXTQUOTE"}, "@n_13b");
    m.quote = formatRow(m, "Price Quote Format:", SYS.PRICEQUOTEFORMAT, "SYS:PRICEQUOTEFORMAT",
                        "Quillmark Price Quote Filename:", SYS.PriceQuoteFilename, "SYS:PriceQuoteFilename",
                        "?QUOTEFILELOOKUP", "Select a Price Quote Format");
    m.quote.logo = labelled(w, w.button("Logo Setup"), "?PRICEQUOTELOGO");
    checkBox(w, "Auto Assign Quote Number during Order Entry", ref(SYS.ORAUTOASSIGNQUOTE), "SYS:ORAUTOASSIGNQUOTE");
    w.group("Sales Orders"); // heads a section
    m.entry("Next Available Order Number:", {ref(SYS.ORNEXTORDER), "SYS:ORNEXTORDER"}, "@n_13b");
    const int title = m.entry("Title for Printed Sales Orders:", {ref(SYS.ORPrintName), "SYS:ORPrintName"}, "@s20");
    checkBox(w, "Sales Orders are Taxable", ref(SYS.ORTAXABLE), "SYS:ORTAXABLE");
    m.order = formatRow(m, "Sales Order Form:", SYS.SALESORDERFORMAT, "SYS:SALESORDERFORMAT",
                        "Sales Order Quillmark Filename:", SYS.SalesOrderFilename, "SYS:SalesOrderFilename",
                        "?ORDERFILELOOKUP", "Select a Sales Order Format");
    m.salesLogo = labelled(w, w.button("Sales Order Logo Setup"), "?SALESORDERLOGO");
    m.pick = formatRow(m, "Pick Ticket Form:", SYS.SOPICKTICKETFORMAT, "SYS:SOPICKTICKETFORMAT",
                       "Pick Ticket Quillmark Filename:", SYS.SOPickTicketFilename, "SYS:SOPickTicketFilename",
                       "?PICKTICKETFILELOOKUP", "Select a Pick Ticket Format");
    m.pack = formatRow(m, "Packing Slip Form:", SYS.PACKSLIPFORMAT, "SYS:PACKSLIPFORMAT",
                       "Packing Slip Quillmark Filename:", SYS.PackSlipFilename, "SYS:PackSlipFilename",
                       "?PACKSLIPFILELOOKUP", "Select a Packing Slip Format");
    checkBox(w, "Auto Assign Sales Order Number during Quote Entry", ref(SYS.ORAUTOASSIGNORDER), "SYS:ORAUTOASSIGNORDER");
    m.training = trainingButton(w);
    m.remembered = {title, m.pack.file, m.quote.file, m.pick.file, m.order.file};
    m.standardButtons();
    m.run();
}

void SetupOptionsPO()
{
    PurchaseWindow m;
    crv::Window& w = m.window();
    radioGroup(w, "Default Behavior for Invoice Entry", ref(SYS.POINVOICEDEFAULT), "SYS:POINVOICEDEFAULT",
               {{"Ask During Invoice Entry", int('I')},
                {"Never Enter Invoices by PO Number", int('N')},
                {"Always Enter Invoices by PO Number", int('A')}});
    w.group("Dates to be Included during Purchase Order Entry:"); // heads a section
    checkBox(w, "Acceptance Date", ref(SYS.ACCEPTANCEDATE), "SYS:ACCEPTANCEDATE");
    checkBox(w, "Delivery Date", ref(SYS.DeliveryDate), "SYS:DELIVERYDATE");
    checkBox(w, "Deadline Date", ref(SYS.DeadlineDate), "SYS:DEADLINEDATE");
    checkBox(w, "Show Priority Vendors during PO Detail Entry", ref(SYS.POVENDORPRIORITY), "SYS:POVENDORPRIORITY");
    checkBox(w, "Check for Duplicate PO Numbers During PO Entry", ref(SYS.CHECKFORDUPLICATEPOS), "SYS:CHECKFORDUPLICATEPOS");
    checkBox(w, "Auto Assign PO Number during PO Entry", ref(SYS.AUTOASSIGNPO), "SYS:AUTOASSIGNPO");
    m.entry("Next Available PO Number:", {ref(SYS.NEXTPONUMBER), "SYS:NEXTPONUMBER"}, "@N_13b");
    m.entry("Default PO Tax Rate:", {ref(SYS.DEFAULTPOTAXRATE), "SYS:DEFAULTPOTAXRATE"}, "@n10.4b");
    w.prompt("Default Ship-To Type:");
    w.dropList({ref(SYS.POSHIPTOTYPE), "SYS:POSHIPTOTYPE"}, "Job|Vendor|Customer|Company|Other");
    w.prompt("Default Detail Type:");
    w.dropList({ref(SYS.PODETAILTYPE), "SYS:PODETAILTYPE"}, "Job|GL Account|Equipment|Inventory");
    w.group("Purchase Order Printing"); // heads a section
    m.po = formatRow(m, "Purchase Order Format:", SYS.POFORMAT, "SYS:POFORMAT", "Quillmark Purchase Order Filename:",
                     SYS.POFilename, "SYS:POFilename", "?POFILENAMELOOKUP", "Select a Purchase Order Format");
    m.po.logo = labelled(w, w.button("Select Purchase Order Logo"), "?POLOGOBUTTON");
    w.group("Reconciliation"); // heads a section
    checkBox(w, "DO NOT automatically set Purchase Orders to 'Fully-Reconciled' during AP Invoice Posting",
             ref(SYS.NOPOAUTORECONCILE), "SYS:NOPOAUTORECONCILE");
    m.training = trainingButton(w);
    m.remembered = {m.po.file};
    m.standardButtons();
    m.run();
}

} // namespace crvm2
