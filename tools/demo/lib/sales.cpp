// Stock items kept in the warehouse and yard, the quotes and sales orders made of them for the
// customers, and a ship-to address at each job's site. Drawn from Books::more, so the rest of the
// books stay as they are.

#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

struct StockItem {
    const char* id;
    const char* description;
    const char* unit;
    const char* category;
    int64_t cost; // cents a unit
};
const StockItem kItems[] = {
    {"CONC-3000", "Ready-mix concrete 3000 psi", "CY", "Concrete", 14'500},
    {"REBAR-4", "#4 rebar, 20 ft", "EA", "Concrete", 1'250},
    {"ANCHOR-12", "1/2 in anchor bolt", "EA", "Concrete", 275},
    {"LUM-2X4", "2x4 stud, 8 ft", "EA", "Lumber", 425},
    {"LUM-2X6", "2x6, 12 ft", "EA", "Lumber", 1'150},
    {"PLY-34", "3/4 in plywood sheet", "EA", "Lumber", 5'200},
    {"DRY-58", "5/8 in drywall, 4x8", "EA", "Finishes", 1'600},
    {"INSUL-R19", "R-19 batt insulation", "BDL", "Finishes", 6'500},
    {"NAIL-16D", "16d nails, 50 lb", "BOX", "Hardware", 8'900},
    {"PVC-4", "4 in PVC pipe, 10 ft", "EA", "Plumbing", 2'400},
    {"WIRE-12", "12 AWG wire, 250 ft", "RL", "Electrical", 9'800},
    {"SHINGLE", "Architectural shingles", "SQ", "Roofing", 11'500},
};
constexpr size_t kItemCount = sizeof(kItems) / sizeof(kItems[0]);

struct Location {
    const char* id;
    const char* description;
};
const Location kLocations[] = {{"MAIN", "Main Warehouse"}, {"YARD", "Storage Yard"}};

// The company's customers buy in Seattle, whose tax code the sales documents charge.
constexpr int64_t kSeattleTaxBasisPoints = 1015;

// A line of a quote or order: an item, a quantity and its price with the markup.
struct SaleLine {
    const StockItem* item;
    int64_t quantity;  // whole units
    int64_t price;     // cents a unit
    int64_t amount() const { return quantity * price; }
};

std::vector<SaleLine> saleLines(Rng& r)
{
    std::vector<SaleLine> lines;
    const int count = int(r.range(2, 5));
    for (int k = 0; k < count; ++k) {
        const StockItem& item = kItems[size_t(r.range(0, int64_t(kItemCount) - 1))];
        const int64_t quantity = r.range(5, 120);
        lines.push_back({&item, quantity, item.cost * 125 / 100});
    }
    return lines;
}

struct Totals {
    int64_t subtotal = 0, tax = 0, shipping = 0;
    int64_t total() const { return subtotal + tax + shipping; }
};

Totals totalsOf(const std::vector<SaleLine>& lines, int64_t shipping)
{
    Totals t;
    for (const SaleLine& l : lines)
        t.subtotal += l.amount();
    t.tax = (t.subtotal * kSeattleTaxBasisPoints + 5'000) / 10'000;
    t.shipping = shipping;
    return t;
}

// A document's customer, day and lines, drawn in that order.
struct Draft {
    const Customer& customer;
    crv::Date day;
    std::vector<SaleLine> lines;
    Totals totals;
};

Draft draft(Books& b, Rng& r)
{
    const Customer& c = b.customers[size_t(r.range(0, int64_t(b.customers.size()) - 1))];
    const crv::Date day = b.dayIn(std::max(0, b.scale.months - 1 - int(r.range(0, 2))), r);
    std::vector<SaleLine> lines = saleLines(r);
    const Totals totals = totalsOf(lines, r.chance(50) ? r.range(5, 30) * 500 : 0);
    return {c, day, std::move(lines), totals};
}

// How many of each document a size makes.
int documentsOf(const Books& b) { return b.size == Size::Small ? 6 : b.size == Size::Medium ? 14 : 40; }

// The header fields quotes and orders share.
void headerFields(Table& t, const Customer& c, const Totals& totals, const std::string& description)
{
    t.set("CustomerID", c.id)
        .set("CustName", c.name)
        .set("Description", description)
        .set("ShipVia", totals.shipping ? "Our truck" : "Will call")
        .set("FOB", "D")
        .set("Terms", "Net " + std::to_string(c.termsDays))
        .set("SalesRep", "Office Administrator")
        .set("Tax", money(totals.tax))
        .set("Shipping", money(totals.shipping))
        .set("Other", money(0))
        .set("Amount", money(totals.total()));
}

// The line fields quotes and orders share (named alike but for the quantity and price).
void lineFields(Table& t, const SaleLine& l, int lineNo)
{
    t.set("LineNo", lineNo)
        .set("ItemID", l.item->id)
        .set("Description", l.item->description)
        .set("UnitName", l.item->unit)
        .set("LocationID", kLocations[0].id)
        .set("BinID", "A-" + std::to_string(lineNo))
        .set("TextFlag", 0);
}

} // namespace

void writeInventory(Books& b)
{
    Rng& r = b.more;
    const std::string account = b.accounts[size_t(b.chart.costOpen[1])].number;
    Table loc(crvdata::INLOC), item(crvdata::INMASTER), stock(crvdata::INITEM);
    for (const Location& l : kLocations)
        loc.clear().set("LocationID", l.id).set("Description", l.description).set("Account1", account).add();
    for (const StockItem& i : kItems) {
        // Every item is kept in the warehouse; some in the yard as well.
        int64_t onHand = 0;
        const int places = r.chance(40) ? 2 : 1;
        for (int p = 0; p < places; ++p) {
            const int64_t quantity = r.range(10, 400);
            onHand += quantity;
            stock.clear()
                .set("ItemID", i.id)
                .set("LocationID", kLocations[p].id)
                .set("BinID", cat({p == 0 ? "A-" : "Y-", std::to_string(r.range(1, 9))}))
                .set("OnHand", quantity)
                .add();
        }
        item.clear()
            .set("ItemID", i.id)
            .set("Description", i.description)
            .set("Unit", i.unit)
            .set("Category", i.category)
            .set("Location", kLocations[0].id)
            .set("Bin", "A-1")
            .set("GLAccount", account)
            .set("Account1", account)
            .set("Active", 1)
            .set("Taxable", 1)
            .set("EvalMethod", "AVG")
            .set("ReliefMethod", "Average")
            .set("AverageCost", money(i.cost))
            .set("StandardCost", money(i.cost))
            .set("LastCost", money(i.cost))
            .set("OnHand", onHand)
            .set("OnOrder", 0)
            .set("ReOrderLevel", 10)
            .add();
    }
}

void writeSalesDocuments(Books& b)
{
    Rng& r = b.more;
    const int count = documentsOf(b);
    Table qh(crvdata::ORQHEAD), ql(crvdata::ORQDET), oh(crvdata::ORHEADER), ol(crvdata::ORDETAIL);
    const int year = crv::year(b.today) % 100;
    for (int k = 0; k < count; ++k) {
        const Draft d = draft(b, r);
        const Customer& c = d.customer;
        const crv::Date day = d.day;
        const std::vector<SaleLine>& lines = d.lines;
        const Totals& totals = d.totals;
        const std::string number = cat({"Q-", digits(year, 2), digits(k + 1, 3)});
        qh.clear()
            .set("QuoteNumber", number)
            .set("QuoteDate", day)
            .set("QuoteRequiredDate", crv::Date(day + 14))
            .set("QuoteExpirationDate", crv::Date(day + 30))
            .set("Status", k % 3 == 0 ? 1 : 0)
            .set("PurchaseOrder", "")
            .set("Notes", "Prices good for 30 days.");
        headerFields(qh, c, totals, "Materials quoted for " + c.name);
        qh.add();
        int lineNo = 0;
        for (const SaleLine& l : lines) {
            ql.clear().set("QuoteNumber", number);
            lineFields(ql, l, ++lineNo);
            ql.set("QuoteQuantity", double(l.quantity)).set("QuoteUnitPrice", money(l.price)).set("QuoteAmount", money(l.amount())).add();
        }
    }
    for (int k = 0; k < count; ++k) {
        const Draft d = draft(b, r);
        const Customer& c = d.customer;
        const crv::Date day = d.day;
        const std::vector<SaleLine>& lines = d.lines;
        const Totals& totals = d.totals;
        const std::string number = cat({"SO-", digits(year, 2), digits(k + 1, 3)});
        const bool shipped = day + 10 < b.today;
        oh.clear()
            .set("OrderNumber", number)
            .set("OrderDate", day)
            .set("OrderRequiredDate", crv::Date(day + 7))
            .set("OrderReleaseDate", shipped ? crv::Date(day + 3) : crv::Date(0))
            .set("Status", shipped ? 1 : 0)
            .set("PickTicketPrinted", shipped ? 1 : 0)
            .set("PackSlipPrinted", shipped ? 1 : 0)
            .set("PurchaseOrder", cat({"PO ", std::to_string(r.range(1000, 9999))}))
            .set("Notes", "Deliver to the site office.");
        headerFields(oh, c, totals, "Materials ordered by " + c.name);
        oh.add();
        int lineNo = 0;
        for (const SaleLine& l : lines) {
            // A shipped order left part of one line on back order.
            const int64_t backordered = shipped && lineNo == 0 ? l.quantity / 4 : 0;
            ol.clear().set("OrderNumber", number);
            lineFields(ol, l, ++lineNo);
            ol.set("Quantity", double(l.quantity))
                .set("QuantityShipped", shipped ? double(l.quantity - backordered) : 0.0)
                .set("QuantityBackordered", double(backordered))
                .set("UnitPrice", money(l.price))
                .set("Amount", money(l.amount()))
                .add();
        }
    }
}

void writeShipTos(Books& b)
{
    Rng& r = b.more;
    Table ship(crvdata::ARSHIPTO);
    for (const auto& jp : b.jobs) {
        const Job& j = *jp;
        ship.clear()
            .set("CustomerID", j.customer)
            .set("JobID", j.id)
            .set("Name", j.name)
            .set("Address1", j.address)
            .set("Address2", "Site office")
            .set("City", "Seattle")
            .set("State", "WA")
            .set("Zip", std::to_string(r.range(98101, 98122)))
            .set("TaxCode", "SEATTLE")
            .add();
    }
}

} // namespace demo
