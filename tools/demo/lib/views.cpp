// Saved Lensgrid views: a handful of report types, each with its columns, sorts and totals,
// as the office staff and the project manager keep them.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct Column {
    const char* heading;
    const char* field; // the catalog caption, or "Calculated Field"
    const char* picture;
    const char* justification;
    int width;
    const char* sort = "";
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

void writeViews(Books& b)
{
    const std::vector<View> views = {
        {"Trial Balance", "Trial Balance by Account", "ADM", 0, "", "P",
         {{"Account", "Account Number", "@s12", "Left", 60, "+1"},
          {"Description", "Description", "@s40", "Left", 160},
          {"Balance", "Current Balance", "@n-15.2", "Right", 70, "", 1}}},
        {"Trial Balance", "Expense Accounts", "BKP", 0, "{Account Number} >= '600000'", "P",
         {{"Account", "Account Number", "@s12", "Left", 60, "+1"},
          {"Description", "Description", "@s40", "Left", 160},
          {"Balance", "Current Balance", "@n-15.2", "Right", 70, "", 1},
          {"Running", "Running Total", "@n-15.2", "Right", 70, "", 0, "", "Balance"}}},
        {"Job Listing", "Open Jobs by Manager", "PM1", 1, "{Status} = 'O'", "L",
         {{"Manager", "Project Manager", "@s30", "Left", 90, "+1"},
          {"Job", "Job ID", "@s10", "Left", 50, "+2"},
          {"Job Name", "Job Name", "@s50", "Left", 160},
          {"Contract", "Current Contract", "@n-15.2", "Right", 70, "", 1},
          {"Left to Bill", "Calculated Field", "@n-15.2", "Right", 70, "", 2, "{Current Contract} - {Billed to Date}"}}},
        {"Customer Lists", "Customer Phone List", "BKP", 0, "", "P",
         {{"Customer", "Customer Name", "@s50", "Left", 150, "+1"},
          {"Phone", "Phone Number", "@s20", "Left", 70},
          {"City", "City", "@s30", "Left", 80}}},
        {"Vendor Lists", "Subcontractors", "BKP", 0, "{Vendor Type} = 'S'", "P",
         {{"Vendor", "Vendor Name", "@s50", "Left", 150, "+1"},
          {"Contact", "Contact", "@s30", "Left", 80},
          {"Phone", "Phone Number", "@s20", "Left", 70}}},
        {"Equipment Listing", "Equipment Register", "ADM", 0, "", "L",
         {{"Equipment", "Equipment ID", "@s10", "Left", 50, "+1"},
          {"Description", "Description", "@s40", "Left", 140},
          {"Hours", "Hours to Date", "@n-12.2", "Right", 60, "", 1}}},
        {"Earnings Detail", "Payroll by Employee", "ADM", 1, "", "L",
         {{"Employee", "Employee Name", "@s30", "Left", 100, "+1"},
          {"Check Date", "Check Date", "@d1", "Right", 50, "-2"},
          {"Gross", "Gross Pay", "@n-13.2", "Right", 60, "", 1}}},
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
            const bool isText = c.picture[1] == 's';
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
                .set("Heading", *c.sort ? 1 : 0)
                .set("Subtotal", 0)
                .set("Running", c.running)
                .add();
        }
    }
}

} // namespace demo
