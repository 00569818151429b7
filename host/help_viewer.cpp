#include "host/help_viewer.h"

#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/display.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// The topic's page beside the help file, or empty when there is none to open.
fs::path pageOf(const crv::HelpRequest& r)
{
    if (r.helpFile.empty() || r.page.empty()) return {};
    fs::path folder = fs::path(r.helpFile).parent_path();
    if (folder.is_relative()) folder = fs::path(crvdata::INIPATH.str()) / folder;
    const fs::path page = fs::path(r.page.substr(0, r.page.find('#'))).lexically_normal();
    if (page.is_absolute() || page.empty() || *page.begin() == "..") return {}; // it stays in the help's folder
    std::error_code ec;
    const fs::path file = folder / page;
    return fs::is_regular_file(file, ec) ? file : fs::path();
}

} // namespace

void showHelpTopic(const crv::HelpRequest& r)
{
    if (const fs::path page = pageOf(r); !page.empty())
        if (crv::openDocument(page.string()) == crv::document::Opened) return;
    std::string text = std::string(r.procedure.empty() ? "No help file is installed." : "No help file is installed for this window.") +
                       "||Help topic: " + r.topic;
    if (!r.page.empty()) text += "|Page: " + r.page;
    crv::message(text, "Help", crv::Icon::Information);
}

const std::vector<HelpTopic>& helpTopics()
{
    static const std::vector<HelpTopic> topics = {
        {"Company Overview", "html/OV_Company_Overview.htm"},
        {"Receivables Quick Overview", "html/OV_AR_Quick.htm"},
        {"Payables Quick Overview", "html/OV_AP_Quick.htm"},
        {"Job Cost Overview", "html/OV_Job_Cost_Overview.htm", 1},
        {"Active Job Cost", "html/OV_Active_Job_Cost.htm", 1},
        {"Superintendent Job Overview", "html/OV_Superintendent_Job_Overview.htm", 1},
        {"Purchase Orders", "html/OV_Purchase_Orders.htm", 1},
        {"Bank Statement Reconciliation", "html/GL_Bank_Statement_Reconciliation.htm", 1},
        {"Accounts Receivable", "html/OV_Accounts_Receivable.htm", 2},
        {"Accounts Payable", "html/OV_Accounts_Payable.htm", 2},
        {"Cash Account Overview", "html/OV_Cash_Account_Overview.htm", 2},
        {"Credit Card Account Overview", "html/OV_Credit_Card_Account_Overview.htm", 2},
        {"Accounting Overview", "html/OV_Accounting_Overview.htm", 3},
        {"Financial Overview", "html/OV_Financial_Overview.htm", 3},
        {"Profitability", "html/OV_Profitability.htm", 3},
        {"Payroll", "html/OV_Payroll.htm", 4},
        {"Lensgrid", "html/WX_Lensgrid.htm", 5},
        {"File Cabinet", "html/WX_File_Cabinet.htm", 6},
        {"Form Manager", "html/FM_Overview.htm", 6},
        {"Universal Job Reports", "html/JC_Universal_Report.htm", 6},
        {"Favorite Reports", "html/WX_Favorite_Reports.htm", 6},
        {"Sales Order Setup", "html/SU_Sales_Orders.htm", 6},
        {"Purchase Order Setup", "html/SU_Purchase_Orders.htm", 6},
        {"Miscellaneous Setup", "html/SU_Accounting_Miscellaneous.htm", 6},
        {"Payroll Setup and Direct Deposit", "html/SU_Miscellaneous_Payroll.htm", 6},
        {"Form Logos", "html/DCT_Logo_Setup.htm", 6},
        {"Accounting Options", "html/SU_Accounting_Options.htm", 6},
        {"Receivables Setup", "html/SU_Accounts_Receivable.htm", 6},
        {"Payables Setup", "html/SU_Accounts_Payable.htm", 6},
        {"Company Information", "html/SU_Company_Information.htm", 6},
        {"Cash Sales Setup", "html/SU_Point_Of_Sale.htm", 6},
        {"Credit Card Setup", "html/SU_Accounting_Credit_Cards.htm", 6},
        {"Inventory Setup", "html/SU_Inventory.htm", 6},
        {"Lien Waiver Formats", "html/SU_Accounts_Payable.htm", 6},
        {"Postings and Backups", "html/UT_View_Postings.htm", 6},
        {"General Ledger Setup", "html/SU_Accounting_Options.htm", 6},
        {"Equipment Costing Setup", "html/SU_Equipment_Costing.htm", 6},
    };
    return topics;
}

crv::HelpRequest helpRequestOf(const HelpTopic& t)
{
    crv::HelpRequest r;
    r.topic = t.title;
    r.page = t.page;
    r.helpFile = crvdata::HELPNAME.str();
    return r;
}

} // namespace host
