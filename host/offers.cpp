#include "host/offers.h"

#include <map>

#include "platform/crvdata/globals/globals.h"

namespace host {
namespace {

// By exported name. A procedure left out is not offered; one the module adds is offered once
// it is given its caption here.
const std::map<std::string, std::vector<Offer>>& menuTable()
{
    static const std::map<std::string, std::vector<Offer>> table = {
        {"OVERVIEW", {{"&Company Overview", "O"}, {"&AR Overview", "R"}, {"A&P Overview", "P"}}},
        {"BROWSELENSGRID", {{"&Lensgrid Views", ""}}},
        // The one report type the view library's tree does not offer.
        {"BROWSEREPORTTYPE", {{"Cash &Disbursements Views", "", 0, "Cash Disbursements"}}},
        {"IMPORTVIEWS", {{"&Import Views from Another Company...", "", 1}}},
        {"OVBROWSEJCHEADER", {{"&All Jobs Overview", ""}}},
        {"MANAGERNAME", {{"Project &Manager's Jobs...", "", 1}}},
        {"OVFINANCIALSTATEMENTTREE", {{"Financial &Statements", ""}}},
        {"OVFINANCIALSTATEMENT", {{"Financial Statement &Lists", ""}}},
        {"OVMANAGEMENT", {{"&Financial Overview", ""}}},
        {"SETUPOVERVIEW", {{"Financial Overview &Setup...", "", 1}}},
        {"OVPAYROLL", {{"&Payroll Overview", ""}}},
        {"OVBALANCEBACK", {{"&Balance Back-up", ""}}},
        {"OVBROWSEEQHEADER", {{"&Equipment Overview", ""}}},
        {"SUPERNAME", {{"&Superintendent's Jobs...", "", 1}}},
        {"BROWSESUBMITTALS", {{"&Submittals", ""}}},
        {"BROWSEPUNCHLIST", {{"P&unch Lists", ""}}},
        {"BROWSECALLLOG", {{"&Call Log", ""}}},
        {"BROWSERFI", {{"&Requests for Information", ""}}},
        {"LIMITPRINTRFIS", {{"&Print Requests for Information...", "", 1}}},
    };
    return table;
}

} // namespace

std::vector<Offer> menuOffersOf(const crvm2::ExportedProcedure& proc)
{
    auto it = menuTable().find(proc.name);
    return it == menuTable().end() ? std::vector<Offer>{} : it->second;
}

Offer runOfferOf(const crvm2::ExportedProcedure& proc)
{
    std::vector<Offer> offers = menuOffersOf(proc);
    return offers.empty() ? Offer{proc.name, ""} : offers.front();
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
