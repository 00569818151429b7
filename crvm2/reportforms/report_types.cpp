#include "crvm2/reportforms/report_types.h"

#include "platform/runtime/values/text.h"

namespace crvm2::reportforms {

using U = crvdata::USERFILE_Record;

const std::vector<ReportType>& reportTypes()
{
    static const std::vector<ReportType> t = {
        {1, "General Ledger Transactions", "PrintGLTransFM", "CRVGL", &U::GLTransactionReport, true, false, "", "", false, "GLTRANS"},
        {2, "General Ledger Detail by Account", "PrintGLDetailFM", "CRVGL", &U::GLDetailByAccount, true, false, "", "", false, "GLTRANS"},
        {3, "General Ledger Check Register", "PrintCheckRegisterFM", "CRVGL", &U::GLCheckRegisters, true, false, "", "", false, "GLTRANS"},
        {4, "General Ledger Chart of Accounts", "PrintAccountListFM", "CRVGL", &U::GLChartOfAccounts, false, false, "", "", false, "GLMASTER"},
        {5, "General Ledger Trial Balance", "PrintTrialBalanceFM", "CRVGL", &U::GLTrialBalance, true, false, "", "", false, "GLMASTER"},
        {6, "Accounts Payable Posted Invoices", "PrintAPAgingFM", "CRVAP", &U::APInvoiceAnalysis, false, false, "", "", false, "APINV"},
        {7, "Accounts Payable Vendors", "PrintVendorListFM", "CRVAP", &U::APVendorListing, false, false, "", "", false, "APVENDOR"},
        {8, "Accounts Receivable Posted Invoices", "PrintARAgingFM", "CRVAR", &U::ARRegisters, false, false, "", "", false, "ARINV"},
        {9, "Accounts Receivable Posted Receipts", "PrintARRcptFM", "CRVAR", &U::ARRegisters, false, false, "", "", false, "ARRCPT"},
        {10, "Accounts Receivable Job Status", "PrintARJobStatFM", "CRVAR", &U::ARJobStatus, false, false, "", "", false, "JCHEADER"},
        {11, "Accounts Receivable Customers", "PrintARCustFM", "CRVAR", &U::ARCustomerListing, false, false, "", "", false, "ARCUST"},
        {12, "Payroll Employee List", "PrintEmployeeListFM", "CRVPR", &U::PREmployeeListing, true, false, "", "", false, "PREMP"},
        {13, "Payroll Earnings Detail", "PrintEarningsDetailFM", "CRVPR", &U::PREarnings, true, false, "", "", false, "PRTRANS"},
        {14, "Payroll Federal Earnings", "PrintFedEarningsFM", "CRVPR", &U::PREarnings, true, false, "", "", false, "PREMP"},
        {15, "Payroll State Earnings", "PrintStateEarningsFM", "CRVPR", &U::PREarnings, true, false, "", "", false, "PREMP"},
        {16, "Payroll Local Earnings", "PrintLocalEarningsFM", "CRVPR", &U::PREarnings, true, false, "", "", false, "PREMP"},
        {17, "Job Cost Analysis", "PrintJCAnalysis", "CRVJC", &U::JCAnalysis, false, false, "", "", false, "JCCOST"},
        {18, "Job Cost Summary", "PrintJCSummaryFM", "CRVJC", &U::JCSummary, false, false, "", "", false, "JCHEADER"},
        {19, "Job Cost Detail", "PrintJCDetailFM", "CRVJC", &U::JCDetail, true, false, "", "", false, "JCCOST"},
        {20, "Job Cost Job Listing", "PrintJobListFM", "CRVJC", &U::JCJobListing, false, false, "", "", false, "JCHEADER"},
        {21, "Job Cost Code Listing", "PrintCodeListFM", "CRVJC", &U::JCCostCodeListing, false, false, "", "", false, "JCCOST"},
        {22, "Job Cost Change Orders", "PrintChangeOrdersFM", "CRVJC", &U::JCChangeOrders, false, false, "", "", false, "JCCOH"},
        {23, "Equipment Analysis", "PrintEQAnalysisFM", "CRVEQ", &U::EQAnalysis, false, false, "", "", false, "EQHEADER"},
        {24, "Equipment Detail", "PrintEquipmentDetailFM", "CRVEQ", &U::EQDetail, false, false, "", "", false, "EQLOG"},
        {25, "Equipment Listing", "PrintEquipmentListFM", "CRVEQ", &U::EQListing, false, false, "", "", false, "EQHEADER"},
        {26, "Equipment Cost Categories", "PrintEQCategoryFM", "CRVEQ", &U::EQCostCategories, false, false, "", "", false, "EQCODE"},
        {27, "Equipment Usage Logs", "PrintUsageLogFM", "CRVEQ", &U::EQUsageLog, false, false, "", "", false, "EQLOG"},
        {28, "Purchase Order List", "PrintPOListFM", "CRVPO", &U::POListing, false, false, "", "", false, "POMASTER"},
        {29, "Inventory Item List", "PrintItemListFM", "CRVIN", &U::INItemListing, false, false, "", "", false, "INMASTER"},
        {30, "Accounts Payable Checks", "PrintAPCheckFM", "CRVAP", &U::APChecks, false, true, "1", "CREATEAPCPRINT", false, "APCPRINT"},
        {31, "Accounts Payable Lien Releases", "PrintAPLienReleaseFM", "CRVAP", &U::APLienReleases, false, true, "777.77", "", false, "APCPRINT"},
        {32, "Price Quotes", "PrintPriceQuoteFM", "CRVAR", nullptr, false, true, "999999999", "CREATEQUOTEPRINT", false, "ORQPHEAD"},
        {33, "Sales Orders", "PrintSalesOrderFM", "CRVAR", nullptr, false, true, "999999999", "CREATEORPRINT", false, "ORPHEAD"},
        {34, "Sales Order Pick Tickets", "PrintSOPickTicketFM", "CRVAR", nullptr, false, true, "999999999", "CREATEORPRINT", false, "ORPHEAD"},
        {35, "Sales Order Packing Slips", "PrintSOPackSlipFM", "CRVAR", nullptr, false, true, "999999999", "CREATEORPRINT", false, "ORPHEAD"},
        {36, "Accounts Receivable Invoices", "PrintARInvFM", "CRVAR", &U::ARInvoices, false, true, "999999999", "CREATEARINVPRT", false, "ARINVPRT"},
        {37, "Accounts Receivable Progress Billings", "PrintARBillFM", "CRVAR", nullptr, false, true, "888888888", "CREATEARINVPRT", false, "ARINVPRT"},
        {38, "Accounts Receivable Statements", "PrintARStatementFM", "CRVAR", &U::ARStatements, false, false, "", "", false, "ARINV"},
        {39, "AIA Cover Sheet", "PrintAIACoverFM", "CRVAR", nullptr, false, false, "", "", false, "JCHEADER"},
        {40, "Payroll Checks", "PrintPRCheckFM", "CRVPR", &U::PRChecks, false, true, "1", "CREATEPRCPRINT", false, "PRCPRINT"},
        {41, "Purchase Orders", "PrintPurchaseOrder", "CRVPO", &U::POPurchaseOrders, false, true, "999999999", "CREATEPOPRINT", false, "POPRINT"},
        {42, "Change Order to Owner", "PrintOwnerChangeOrderFM", "CRVJC", nullptr, false, true, "0", "", true, "JCCOH"},
        {43, "Change Order to Subcontractor", "PrintSubChangeOrderFM", "CRVJC", nullptr, false, true, "0", "", true, "JCCOH"},
        {44, "Subcontract", "PrintSubcontractFM", "CRVJC", nullptr, false, true, "0", "", true, "APVENDOR"},
    };
    return t;
}

const std::vector<ReportType>& checkTypes()
{
    static const std::vector<ReportType> t = {reportTypes()[29], reportTypes()[39]};
    return t;
}

const ReportType* findReportType(std::string_view key, const std::vector<ReportType>& among)
{
    const std::string k = crv::clip(key.substr(0, 32));
    for (const ReportType& t : among)
        if (k == t.key)
            return &t;
    return nullptr;
}

bool mayUseType(const ReportType* type, const crvdata::USERFILE_Record& user)
{
    return !type || !type->access || user.*(type->access) != 0;
}

} // namespace crvm2::reportforms
