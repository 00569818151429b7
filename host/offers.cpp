#include "host/offers.h"

#include <cctype>

#include "platform/crvdata/globals/globals.h"

namespace host {

const std::vector<HostMenu>& hostMenus()
{
    static const std::vector<HostMenu> menus = {
        {"&Overview", {{"OVERVIEW", {"&Company Overview", "O"}}}},
        {"&Jobs",
         {{"OVBROWSEJCHEADER", {"&All Jobs Overview", ""}},
          {"JOBLIST", {"&Job List", ""}},
          {"MANAGERNAME", {"Project &Manager's Jobs...", "", 1}},
          {"SUPERNAME", {"&Superintendent's Jobs...", "", 1}}}},
        {"&Receivables", {{"OVERVIEW", {"&AR Overview", "R"}}}},
        {"&Payables", {{"OVERVIEW", {"A&P Overview", "P"}}}},
        {"&General Ledger",
         {{"OVFINANCIALSTATEMENTTREE", {"Financial &Statements", ""}},
          {"OVFINANCIALSTATEMENT", {"Financial Statement &Lists", ""}},
          {"OVMANAGEMENT", {"&Financial Overview", ""}},
          {"SETUPOVERVIEW", {"Financial Overview Set&up...", "", 1}},
          {"OVBALANCEBACK", {"&Accounting Overview (Balance Back-up)", "", 2}},
          {"BROWSEGLREC", {"Bank Statement &Reconciliation", "", 2}}}},
        {"Pa&yroll", {{"OVPAYROLL", {"&Payroll Overview", ""}}}},
        {"&Equipment", {{"OVBROWSEEQHEADER", {"&Equipment Overview", ""}}}},
        {"Repor&ts",
         {{"BROWSELENSGRID", {"&Lensgrid Views", ""}},
          // The one report type the view library's tree does not offer.
          {"BROWSEREPORTTYPE", {"Cash &Disbursements Views", "", 0, "Cash Disbursements"}},
          {"IMPORTVIEWS", {"&Import Views from Another Company...", "", 1}}}},
        {"Project &Documents",
         {{"BROWSESUBMITTALS", {"&Submittals", ""}},
          {"BROWSEPUNCHLIST", {"P&unch Lists", ""}},
          {"BROWSECALLLOG", {"&Call Log", ""}},
          {"BROWSERFI", {"&Requests for Information", ""}},
          {"LIMITPRINTRFIS", {"&Print Requests for Information...", "", 1}}}},
        {"File Ca&binet",
         {{"FILECABINET", {"&File Cabinet", ""}},
          {"FILECABINETSETTINGS", {"File Cabinet &Settings...", "", 1}}}},
        {"For&ms",
         {{"REPORTMANAGER", {"&Form Manager", ""}},
          {"REPORTMANAGERCHECKSONLY", {"&Check Forms", ""}},
          {"BROWSEUNIVERSALREPORTLIMITS", {"&Universal Job Reports", ""}},
          {"BROWSEMEMLIMIT", {"Fa&vorite Reports", ""}},
          {"RECOVERSTANDARDS", {"&Reinstate Standard Forms...", "", 1}}}},
        {"&Setup",
         {{"SETUPCOMPANY", {"&Company Information...", ""}},
          {"SETUPOPTIONS", {"Setup &Accounting Options", ""}},
          {"SETUPOPTIONSPR", {"&Payroll Setup", ""}},
          {"SETUPOPTIONSMISC", {"&Miscellaneous Setup Options", "", 1}},
          {"TAILORCURRENTPERIOD", {"Set Current &Fiscal Period...", "", 2}}}},
        {"Ma&intenance",
         {{"CHANGEGLACCOUNT", {"Change G/L &Account Digits...", ""}},
          {"CHANGEGLEXCEPTIONS", {"Account Change &Exceptions...", ""}},
          {"CHANGEJOBNUMBER", {"Change &Job and Cost Code Digits...", "", 1}},
          {"FORCEJCDEFAULTS", {"&Force Default Accounts...", "", 2}},
          {"FORCEARDEFAULTS", {"Force &Customer Defaults...", "", 2}},
          {"FORCEAPDEFAULTS", {"Force &Vendor Defaults...", "", 2}},
          {"SELECTDICTIONARY", {"Change Cost Code &Dictionary...", "", 2}},
          {"UPGRADEACCOUNTNUMBERS", {"&Upgrade Account Numbers", "", 3}},
          {"BROWSEPOSTLOG", {"&Postings and Backups", "", 4}}}},
    };
    return menus;
}

std::string roleCaption(const MenuEntry& entry, const std::string& usedKeys)
{
    const bool manager = entry.procedure == "MANAGERNAME", super = entry.procedure == "SUPERNAME";
    if (!manager && !super) return entry.offer.label;
    const std::string title(manager ? crvdata::GLO_PROJECTMANAGERTITLE.clip() : crvdata::GLO_SUPERINTENDENTTITLE.clip());
    if (title.empty() || title == (manager ? "Project Manager" : "Superintendent")) return entry.offer.label;
    std::string caption;
    bool keyed = false;
    for (char c : title) {
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        if (!keyed && std::isalnum(static_cast<unsigned char>(c)) && usedKeys.find(lower) == std::string::npos) {
            caption += '&';
            keyed = true;
        }
        caption += c == '&' ? std::string("&&") : std::string(1, c);
    }
    return caption + "'s Jobs...";
}

std::vector<Offer> menuOffersOf(const crvm2::ExportedProcedure& proc)
{
    std::vector<Offer> out;
    for (const HostMenu& m : hostMenus())
        for (const MenuEntry& e : m.entries)
            if (e.procedure == proc.name) out.push_back(e.offer);
    return out;
}

Offer runOfferOf(const crvm2::ExportedProcedure& proc)
{
    std::vector<Offer> offers = menuOffersOf(proc);
    return offers.empty() ? Offer{proc.name, ""} : offers.front();
}

std::string keyOf(const crvm2::ExportedProcedure& proc, const Offer& offer)
{
    return std::string(proc.name) + "|" + offer.accountField + "|" + offer.reportType;
}

std::function<void()> callOf(const crvm2::ExportedProcedure& proc, const Offer& offer)
{
    return [run = proc.run, field = offer.accountField, type = offer.reportType] {
        if (!field.empty()) crvdata::ACCOUNTFIELD = field;
        if (!type.empty()) {
            crvdata::REPORTFILTER = type;
            crvdata::GLOBALREPORTLIMIT = 0;
        }
        run();
    };
}

} // namespace host
