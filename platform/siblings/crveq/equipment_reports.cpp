#include "platform/siblings/crveq/equipment_reports.h"

#include <map>

#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/listing.h"

namespace crveq {
namespace {

using namespace crvdata;
using crvar::Listing;

EquipmentFiguresSource& source()
{
    static EquipmentFiguresSource s = nullptr;
    return s;
}

std::string money(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

// Every piece of equipment's figures, in id order; the buffer the caller had comes back.
std::vector<EquipmentReportFigures> everyPiece(const std::string& title)
{
    std::vector<EquipmentReportFigures> out;
    if (!source()) {
        crv::message("The equipment figures cannot be computed here.", title, crv::Icon::Exclamation);
        return out;
    }
    crv::KeepBuffers kept(EQH);
    if (EQHEADER.open() != 0) {
        crv::message("The equipment file could not be opened: " + crv::data::error(), title, crv::Icon::Exclamation);
        return out;
    }
    EQHEADER.clear();
    EQHEADER.set(EQHEADER.KeyEquipmentID);
    while (EQHEADER.next() == 0) {
        EquipmentReportFigures f;
        source()(f);
        out.push_back(std::move(f));
    }
    EQHEADER.close();
    return out;
}

std::string yearTitle(const std::string& name, const std::vector<EquipmentReportFigures>& all)
{
    return all.empty() ? name : name + " - " + std::to_string(all.front().year);
}

void sum(Money& to, const Money& m) { to = to + m; }

} // namespace

void setEquipmentFiguresSource(EquipmentFiguresSource s) { source() = s; }

void PRINTEQLISTING()
{
    const std::string name = "Equipment Listing";
    const auto all = everyPiece(name);
    Listing out(yearTitle(name, all), {{"Equipment ID", 1000}, {"Description", 2500}, {"YTD Costs", 1000, true},
                                       {"Internal Income", 1000, true}, {"Rental Income", 1000, true},
                                       {"YTD Profit", 1000, true}});
    Money t[4];
    for (const EquipmentReportFigures& f : all) {
        const Money row[4] = {f.cost, f.internalIncome, f.rentalIncome, f.profit};
        std::vector<std::string> cells{f.id, f.description};
        for (int i = 0; i < 4; ++i) {
            cells.push_back(money(row[i]));
            sum(t[i], row[i]);
        }
        out.line(cells);
    }
    if (out.lines())
        out.total({"", "Report Total:", money(t[0]), money(t[1]), money(t[2]), money(t[3])});
    out.finish();
}

// Each piece's year by cost category, then its income and profit.
void PRINTEQANALYSIS()
{
    const std::string name = "Equipment Analysis Report";
    const auto all = everyPiece(name);
    Listing out(yearTitle(name, all), {{"Category", 1100}, {"Description", 2800}, {"Unit", 600}, {"Units", 1500, true},
                                       {"Amount", 1500, true}});
    Money cost, income, profit;
    for (const EquipmentReportFigures& f : all) {
        out.heading(f.id + " - " + f.description);
        for (const EquipmentCategoryFigures& c : f.categories)
            out.line({c.category, c.description, c.unit, money(c.units), money(c.amount)});
        out.total({"", "Total Costs", "", "", money(f.cost)});
        out.line({"", "Internal Income", "", "", money(f.internalIncome)});
        out.line({"", "Rental Income", "", "", money(f.rentalIncome)});
        out.bold({"", "Profit", "", "", money(f.profit)});
        sum(cost, f.cost);
        sum(income, f.internalIncome + f.rentalIncome);
        sum(profit, f.profit);
    }
    if (all.size() > 1) {
        out.heading("All Equipment");
        out.line({"", "Total Costs", "", "", money(cost)});
        out.line({"", "Total Income", "", "", money(income)});
        out.total({"", "Total Profit", "", "", money(profit)});
    }
    out.finish();
}

// Each piece's cost categories: the year's and the cumulative costs.
void PRINTEQDETAIL()
{
    const std::string name = "Equipment Detail Report";
    const auto all = everyPiece(name);
    Listing out(yearTitle(name, all), {{"Category", 1000}, {"Description", 2100}, {"Year Units", 1100, true},
                                       {"Year Amount", 1100, true}, {"Cum. Units", 1100, true},
                                       {"Cum. Amount", 1100, true}});
    for (const EquipmentReportFigures& f : all) {
        if (f.categories.empty())
            continue;
        out.heading(f.id + " - " + f.description);
        Money t[4];
        for (const EquipmentCategoryFigures& c : f.categories) {
            const Money row[4] = {c.units, c.amount, c.cumulativeUnits, c.cumulativeAmount};
            std::vector<std::string> cells{c.category, c.description};
            for (int i = 0; i < 4; ++i) {
                cells.push_back(money(row[i]));
                sum(t[i], row[i]);
            }
            out.line(cells);
        }
        out.total({"", f.id + " Total:", money(t[0]), money(t[1]), money(t[2]), money(t[3])});
    }
    out.finish();
}

// The cost categories with the year's cost of every piece of equipment in each.
void PRINTEQCATEGORYLIST()
{
    const std::string name = "Cost Category Listing";
    const auto all = everyPiece(name);
    std::map<std::string, Money> costs, units;
    for (const EquipmentReportFigures& f : all)
        for (const EquipmentCategoryFigures& c : f.categories) {
            sum(costs[crv::upper(c.category)], c.amount);
            sum(units[crv::upper(c.category)], c.units);
        }
    Listing out(yearTitle(name, all), {{"Category", 1200}, {"Description", 3300}, {"Unit", 600}, {"Units", 1200, true},
                                       {"YTD Cost", 1200, true}});
    Money total;
    {
        crv::KeepBuffers kept(EQD);
        if (EQCODE.open() == 0) {
            EQCODE.clear();
            EQCODE.set(EQCODE.KeyCategoryID);
            while (EQCODE.next() == 0) {
                const std::string id = crv::upper(EQD.CategoryID.clip());
                out.line({std::string(EQD.CategoryID.clip()), std::string(EQD.Description.clip()),
                          std::string(EQD.DefaultUnit.clip()), money(units[id]), money(costs[id])});
                sum(total, costs[id]);
            }
            EQCODE.close();
        }
    }
    if (out.lines())
        out.total({"", "Report Total:", "", "", money(total)});
    out.finish();
}

} // namespace crveq
