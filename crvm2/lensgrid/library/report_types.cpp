#include "crvm2/lensgrid/library/report_types.h"

#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;

const std::vector<ModuleReportTypes>& viewTreeLayout()
{
    static const std::vector<ModuleReportTypes> layout = {
        {"General Ledger", {"Transaction Report", "Detail by Account", "Check Registers", "Chart of Accounts Listing", "Trial Balance"}},
        {"Accounts Payable", {"Posted Invoice Analysis", "Posted Invoice Detail", "Invoice Payment Detail", "Vendor Lists"}},
        {"Contact Manager", {"Contact Listing", "Activity Listing"}},
        {"Sales Orders", {"Quote Listing", "Quote Detail", "Sales Order Listing", "Sales Order Detail"}},
        {"Accounts Receivable", {"AR Invoice Listing", "AR Invoice Detail Listing", "Receipt Listing", "Job Status Reports",
                                 "Customer Lists", "Customer Ship-to Addresses"}},
        {"Payroll", {"Employee Listing", "Earnings Detail", "Deduction Detail", "Timesheet Proof Listing", "Timesheet Detail",
                     "Federal Earnings", "State Earnings", "Local Earnings", "Standard Deductions", "Union Transactions",
                     "State Setup", "Deduction Setup", "Union Fringes", "Union Listing", "Union Tables"}},
        {"Job Costing", {"Job Cost Analysis Report", "Job Summary Report", "Job Cost Detail Listing", "Job Listing",
                         "Cost Code Listing", "Change Order Listing", "Change Order Detail", "Job Billing Phases"}},
        {"Equipment Costing", {"Equipment Analysis Reports", "Equipment Detail Reports", "Equipment Listing",
                               "Cost Category Listing", "Usage Log History"}},
        {"Purchase Orders", {"Purchase Order Listing", "Purchase Order Detail"}},
        {"Inventory", {"Item Listing"}},
        {"Miscellaneous", {"Notes"}},
        {"Utilities", {"Post Log"}},
    };
    return layout;
}

std::vector<ModuleReportTypes> importLayout(bool withEmployeeListing)
{
    std::vector<ModuleReportTypes> layout = {
        {"General Ledger", {"Transaction Report", "Detail by Account", "Check Registers", "Chart of Accounts Listing", "Trial Balance"}},
        {"Accounts Payable", {"Posted Invoice Analysis", "Vendor Lists"}},
        {"Accounts Receivable", {"AR Invoice Listing", "Receipt Listing", "Job Status Reports", "Customer Lists"}},
        {"Payroll", {"Earnings Detail", "Timesheet Proof Listing", "Timesheet Detail", "Federal Earnings", "State Earnings",
                     "Local Earnings", "Standard Deductions", "Union Transactions", "State Setup", "Deduction Setup",
                     "Union Fringes", "Union Listing", "Union Tables"}},
        {"Job Costing", {"Job Cost Analysis Report", "Job Summary Report", "Job Cost Detail Listing", "Job Listing", "Cost Code Listing"}},
        {"Equipment Costing", {"Equipment Analysis Reports", "Equipment Detail Reports", "Equipment Listing",
                               "Cost Category Listing", "Usage Log History"}},
        {"Purchase Orders", {"Purchase Order Listing"}},
        {"Inventory", {"Item Listing"}},
    };
    if (withEmployeeListing)
        layout[3].types.insert(layout[3].types.begin(), "Employee Listing");
    return layout;
}

bool isTreeReportType(std::string_view type)
{
    for (const ModuleReportTypes& m : viewTreeLayout())
        for (const char* t : m.types)
            if (crv::compareText(t, type) == 0)
                return true;
    return false;
}

std::string accessFlagOf(std::string_view reportType)
{
    static const std::pair<const char*, std::vector<const char*>> map[] = {
        {"GLTransactionReport", {"Transaction Report"}},
        {"GLDetailByAccount", {"Detail by Account"}},
        {"GLCheckRegisters", {"Check Registers"}},
        {"GLChartOfAccounts", {"Chart of Accounts Listing"}},
        {"GLTrialBalance", {"Trial Balance"}},
        {"APInvoiceAnalysis", {"Posted Invoice Analysis"}},
        {"APVendorListing", {"Vendor Lists"}},
        {"ARRegisters", {"AR Invoice Listing", "Receipt Listing"}},
        {"ARJobStatus", {"Job Status Reports"}},
        {"ARCustomerListing", {"Customer Lists"}},
        {"PREmployeeListing", {"Employee Listing"}},
        {"PREarnings", {"Earnings Detail", "Timesheet Detail"}},
        {"PRTimesheetProof", {"Timesheet Proof Listing"}},
        {"PRTaxEarnings", {"Federal Earnings", "State Earnings", "Local Earnings"}},
        {"PRDeductions", {"Standard Deductions"}},
        {"PRUnionReports", {"Union Transactions", "Union Fringes", "Union Listing", "Union Tables"}},
        {"PRSetup", {"State Setup", "Deduction Setup"}},
        {"JCAnalysis", {"Job Cost Analysis Report"}},
        {"JCSummary", {"Job Summary Report"}},
        {"JCDetail", {"Job Cost Detail Listing"}},
        {"JCJobListing", {"Job Listing"}},
        {"JCCostCodeListing", {"Cost Code Listing"}},
        {"JCChangeOrders", {"Change Order Listing", "Change Order Detail"}},
        {"EQAnalysis", {"Equipment Analysis Reports"}},
        {"EQDetail", {"Equipment Detail Reports"}},
        {"EQListing", {"Equipment Listing"}},
        {"EQCostCategories", {"Cost Category Listing"}},
        {"EQUsageLog", {"Usage Log History"}},
        {"POListing", {"Purchase Order Listing"}},
        {"INItemListing", {"Item Listing"}},
    };
    for (const auto& [flag, types] : map)
        for (const char* t : types)
            if (crv::compareText(t, reportType) == 0)
                return flag;
    return {};
}

bool CheckReportTypeAccess(std::string_view reportType)
{
    const std::string flag = accessFlagOf(reportType);
    if (flag.empty())
        return true;
    crv::FileManager& users = *moduleFile("USERFILE");
    if (users.open() != 0)
        return false;
    USERFILE.clear();
    USR.UserID = USERID;
    const bool found = users.tryFetch(USERFILE.KeyUserID) == 0;
    users.close();
    if (!found)
        return false;
    const int f = crv::data::findField(USERFILE.desc(), flag);
    return f >= 0 && crv::data::fieldRef(USERFILE.desc(), USERFILE.record(), uint16_t(f)).number().isZero() == false;
}

void refuseReportTypeAccess()
{
    crv::beep(crv::sound::Exclamation);
    crv::message("This user does not have a sufficient access level to work with this report type.",
                 "Insufficient User Access Level", crv::Icon::Exclamation);
}

} // namespace crvm2::lensgrid
