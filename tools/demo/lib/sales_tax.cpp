// The receivables' sales-tax tables: the company's state with its city and county taxes, a
// tax code for each city it works in and the postal codes of those cities, plus a neighbouring
// state without a sales tax. Written without the random stream, so the rest stays as it is.
#include "crvdata/files.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeSalesTax(Books& b)
{
    Table states(crvdata::PRSTATE);
    int record = 0;
    // The company's own state carries its payroll taxes too, on the accounts the paychecks post.
    auto account = [&](int i) { return b.accounts[size_t(i)].number; };
    for (auto [id, name, rate] : {std::tuple{"WA", "Washington", 6.5}, {"OR", "Oregon", 0.0}}) {
        states.clear().set("RecordID", ++record).set("StateID", id).set("StateName", name).set("SalesTaxRate", rate);
        if (std::string(id) == "WA")
            states.set("TaxID", "601-234-567")
                .set("WithholdingAccount", account(b.chart.stateWithheld))
                .set("Tax", 1)
                .set("UnempEmployerAcct", account(b.chart.unemployment))
                .set("UnempEmployerRate", 1.2)
                .set("UnempWageLimit", money(6'790'000))
                .set("WCEmployerAcct", account(b.chart.workersComp))
                .set("WCWageLimit", money(0));
        states.add();
    }

    Table items(crvdata::ARTITEM);
    record = 0;
    struct Item {
        const char *id, *description;
        double rate;
    };
    const Item localItems[] = {{"SEA", "Seattle City Tax", 2.25},      {"KCRTA", "King County Regional Transit", 1.4},
                               {"BEL", "Bellevue City Tax", 1.1},      {"TAC", "Tacoma City Tax", 2.0},
                               {"PCRTA", "Pierce County Regional Transit", 1.4}, {"EVT", "Everett City Tax", 2.3}};
    for (const Item& i : localItems)
        items.clear().set("RecordID", ++record).set("LocalID", i.id).set("Description", i.description).set("Rate", i.rate).add();

    Table codes(crvdata::ARTCODE);
    record = 0;
    struct Code {
        const char *code, *description, *state, *local1, *local2;
        double total;
    };
    const Code taxCodes[] = {{"SEATTLE", "Seattle", "WA", "SEA", "KCRTA", 10.15},
                             {"BELLEVUE", "Bellevue", "WA", "BEL", "KCRTA", 9.0},
                             {"TACOMA", "Tacoma", "WA", "TAC", "PCRTA", 9.9},
                             {"EVERETT", "Everett", "WA", "EVT", "", 8.8},
                             {"PORTLAND", "Portland", "OR", "", "", 0}};
    for (const Code& c : taxCodes)
        codes.clear()
            .set("RecordID", ++record)
            .set("TaxCode", c.code)
            .set("Description", c.description)
            .set("StateID", c.state)
            .set("Local1", c.local1)
            .set("Local2", c.local2)
            .set("TotalTaxRate", c.total)
            .add();

    Table zips(crvdata::ARZIPTAX);
    record = 0;
    auto zip = [&](int code, const char* taxCode, const char* state) {
        zips.clear().set("RecordID", ++record).set("ZipCode", std::to_string(code)).set("TaxCode", taxCode).set("StateID", state).add();
    };
    for (int z = 98101; z <= 98122; ++z)
        zip(z, "SEATTLE", "WA");
    for (int z : {98004, 98005, 98006, 98007, 98008})
        zip(z, "BELLEVUE", "WA");
    for (int z = 98402; z <= 98409; ++z)
        zip(z, "TACOMA", "WA");
    for (int z : {98201, 98203, 98204})
        zip(z, "EVERETT", "WA");
    for (int z = 97201; z <= 97210; ++z)
        zip(z, "PORTLAND", "OR");
}

} // namespace demo
