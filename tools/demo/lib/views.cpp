// Saved Lensgrid views of every accounting module, each with its columns, sorts and totals,
// as the office staff and the project manager keep them.
#include <string_view>

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct Column {
    const char* heading;
    const char* field; // the catalog caption, "Calculated Field" or "Running Total"
    const char* picture;
    const char* justification;
    int width;
    const char* sort = "";   // "+1", "-2": the sign and the level
    const char* breaks = ""; // "H" a heading, "S" a subtotal at the level's change
    int total = 0;
    const char* formula = "";
    const char* running = "";
};

struct View {
    const char* type;
    const char* title;
    const char* owner;
    int locked;
    const char* filter;
    const char* orientation;
    std::vector<Column> columns;
};

} // namespace

// Captions are the catalogs' own, so every view builds as it stands.
void writeViews(Books& b)
{
    const std::vector<View> views = {
        // General ledger
        {"Trial Balance", "Trial Balance by Account", "ADM", 0, "", "P",
         {{"Account", "Account Number", "@s12", "Left", 60, "+1"},
          {"Description", "Account Description", "@s40", "Left", 160},
          {"Balance", "Ending Balance", "@n-15.2", "Right", 70, "", "", 1}}},
        {"Trial Balance", "Accounts with a Balance", "BKP", 0, "{Ending Balance} <> 0", "P",
         {{"Account", "Account Number", "@s12", "Left", 60, "+1"},
          {"Description", "Account Description", "@s40", "Left", 160},
          {"Balance", "Ending Balance", "@n-15.2", "Right", 70, "", "", 1},
          {"Running", "Running Total", "@n-15.2", "Right", 70, "", "", 0, "", "Balance"}}},
        {"Transaction Report", "Ledger Lines over 1,000", "BKP", 0, "{Amount} > 1000 OR {Amount} < -1000", "L",
         {{"Account", "Account", "@s12", "Left", 60, "+1", "HS"},
          {"Date", "Transaction Date", "@d1b", "Right", 50, "+2"},
          {"Journal", "Journal ID", "@s3", "Left", 24},
          {"Description", "Description", "@s30", "Left", 120},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1}}},
        // Payables
        {"Vendor Lists", "Vendor Phone List", "BKP", 0, "", "P",
         {{"Vendor", "Name", "@s50", "Left", 150, "+1"},
          {"Contact", "Contact Name", "@s30", "Left", 80},
          {"Phone", "Phone", "@s14", "Left", 60}}},
        {"Posted Invoice Analysis", "Open Payables by Vendor", "BKP", 0, "", "L",
         {{"Vendor", "Vendor Name", "@s50", "Left", 120, "+1", "HS"},
          {"Invoice", "Invoice No.", "@s20", "Left", 60},
          {"Due", "Due Date", "@d1b", "Right", 50, "+2"},
          {"Approved", "Approved Amount", "@n-15.2", "Right", 70, "", "", 1},
          {"Paid", "Payments", "@n-15.2", "Right", 70, "", "", 1},
          {"Open", "Calculated Field", "@n-15.2", "Right", 70, "", "", 2, "{Approved Amount} - {Payments}"}}},
        {"Purchase Order Listing", "Purchase Orders by Vendor", "PM1", 0, "", "P",
         {{"Vendor", "Vendor Name", "@s50", "Left", 120, "+1", "S"},
          {"PO", "PO Number", "@s20", "Left", 60},
          {"Issued", "Issue Date", "@d1b", "Right", 50},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1}}},
        // Receivables
        {"Customer Lists", "Customer Phone List", "BKP", 0, "", "P",
         {{"Customer", "Name", "@s50", "Left", 150, "+1"},
          {"Phone", "Phone", "@s14", "Left", 60},
          {"City", "City", "@s30", "Left", 80}}},
        {"AR Invoice Listing", "Invoices by Customer", "BKP", 0, "", "L",
         {{"Customer", "Customer Name", "@s50", "Left", 120, "+1", "HS"},
          {"Invoice", "Invoice No.", "@s20", "Left", 60},
          {"Date", "Invoice Date", "@d1b", "Right", 50, "-2"},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1},
          {"Received", "Amount Received", "@n-15.2", "Right", 70, "", "", 1}}},
        {"Receipt Listing", "Receipts by Date", "ADM", 0, "", "P",
         {{"Date", "Receipt Date", "@d1b", "Right", 50, "-1"},
          {"Customer", "Customer Name", "@s50", "Left", 120},
          {"Check", "Check Number", "@s10", "Left", 50},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1}}},
        // Job cost
        {"Job Listing", "Jobs by Customer", "PM1", 1, "", "L",
         {{"Customer", "Customer Name", "@s30", "Left", 90, "+1", "S"},
          {"Job", "Job Number", "@s10", "Left", 50, "+2"},
          {"Job Name", "Job Name", "@s50", "Left", 160},
          {"Contract", "Contract Amount", "@n-15.2", "Right", 70, "", "", 1},
          {"Left to Bill", "Calculated Field", "@n-15.2", "Right", 70, "", "", 2, "{Contract Amount} - {Billed to Date}"}}},
        {"Job Cost Detail Listing", "Job Costs by Cost Code", "PM1", 0, "", "L",
         {{"Job", "Job Number", "@s10", "Left", 50, "+1", "HS"},
          {"Cost Code", "Cost Code", "@s14", "Left", 60, "+2", "S"},
          {"Date", "Transaction Date", "@d1b", "Right", 50},
          {"Description", "Description", "@s30", "Left", 120},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1}}},
        // Equipment
        {"Equipment Listing", "Equipment Register", "ADM", 0, "", "L",
         {{"Equipment", "Equipment ID", "@s10", "Left", 50, "+1"},
          {"Description", "Equipment Description", "@s50", "Left", 140},
          {"Units", "Cumulative Units", "@n-12.2", "Right", 60, "", "", 1}}},
        {"Equipment Detail Reports", "Equipment Costs", "ADM", 0, "", "P",
         {{"Equipment", "Equipment ID", "@s10", "Left", 50, "+1", "HS"},
          {"Date", "Transaction Date", "@d1b", "Right", 50},
          {"Description", "Description", "@s30", "Left", 120},
          {"Amount", "Amount", "@n-15.2", "Right", 70, "", "", 1}}},
        // Payroll
        {"Earnings Detail", "Payroll by Employee", "ADM", 1, "", "L",
         {{"Employee", "Full Name", "@s30", "Left", 100, "+1", "HS"},
          {"Check Date", "Check Date", "@d1b", "Right", 50, "-2"},
          {"Gross", "Gross Pay", "@n-15.2", "Right", 60, "", "", 1},
          {"Net", "Net Pay", "@n-15.2", "Right", 60, "", "", 1}}},
        {"Timesheet Detail", "Hours by Job", "ADM", 0, "", "P",
         {{"Job", "Job ID", "@s10", "Left", 50, "+1", "S"},
          {"Employee", "Full Name", "@s30", "Left", 100, "+2"},
          {"Regular", "Regular Hours", "@n-12.2", "Right", 60, "", "", 1},
          {"Overtime", "Overtime Hours", "@n-12.2", "Right", 60, "", "", 1}}},
        // Contacts
        {"Contact Listing", "Contact List", "BKP", 0, "", "P",
         {{"Company", "Company Name", "@s30", "Left", 120, "+1"},
          {"Contact", "Contact Name", "@s30", "Left", 90},
          {"Phone", "Phone", "@s14", "Left", 60}}},
    };
    Table headers(crvdata::CRHEADER);
    Table details(crvdata::CRDETAIL);
    int reportId = 0, recordId = 0;
    for (const View& v : views) {
        ++reportId;
        headers.clear()
            .set("ReportID", reportId)
            .set("ReportType", v.type)
            .set("ReportTitle", v.title)
            .set("UserID", v.owner)
            .set("ModifyDate", crv::Number(b.today - 3 * reportId))
            .set("Filter", v.filter)
            .set("Typeface", "MS Sans Serif")
            .set("FontSize", 8)
            .set("FontStyle", 400)
            .set("ORIENTATION", v.orientation)
            .set("PAPER", "Letter")
            .set("ReadabilityBars", -1)
            .set("LOCKED", v.locked)
            .set("EarningsYear", crv::year(b.today))
            .set("FILTERTYPE", 0)
            .add();
        int order = 0, text = 0, numeric = 20;
        for (const Column& c : v.columns) {
            const bool isText = c.picture[1] == 's' || c.picture[1] == 'S';
            details.clear()
                .set("RecordID", ++recordId)
                .set("ReportID", reportId)
                .set("ColumnName", c.heading)
                .set("FieldName", c.field)
                .set("Order", ++order)
                .set("Formula", c.formula)
                .set("Picture", c.picture)
                .set("Justification", c.justification)
                .set("Width", c.width)
                .set("UserPicture", c.picture)
                .set("CharCase", "Mixed")
                .set("Total", c.total)
                .set("DataQPointer", isText ? ++text : ++numeric)
                .set("SortID", c.sort)
                .set("Heading", std::string_view(c.breaks).find('H') != std::string_view::npos ? 1 : 0)
                .set("Subtotal", std::string_view(c.breaks).find('S') != std::string_view::npos ? 1 : 0)
                .set("Running", c.running)
                .add();
        }
    }
}

} // namespace demo
