#include "crvm2/setup/options/office_lookup.h"

#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "crvm2/setup/options/controls.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr size_t kMostRows = 20000; // a list longer than this is no help to anyone

std::string clipped(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// Rows of account (or code), description and row number, in file order; false when the file
// cannot be read.
bool readRows(crv::data::File& file, crv::VarRef id, crv::VarRef description, crv::TableRows& rows)
{
    if (file.open() != 0)
        return false;
    file.set();
    while (rows.rowCount() < kMostRows && file.next() == 0) {
        std::string text(description.get().text());
        rows.add({id.get(), crv::Value(clipped(text.substr(0, std::min<size_t>(60, text.size())))),
                  crv::Value(int(rows.rowCount() + 1))});
    }
    file.close();
    return true;
}

size_t rowOf(const crv::TableRows& rows, const std::string& id)
{
    for (size_t r = 1; r <= rows.rowCount(); ++r)
        if (clipped(rows.cell(r, 1).text()) == id)
            return r;
    return 0;
}

} // namespace

char distributionKind(std::string_view value, size_t codeLength)
{
    const std::string v = clipped(value);
    if (v.empty() || v == "Distribute")
        return 'D';
    if (v.size() > codeLength && std::string_view("LMSEGB").find(v[codeLength]) != std::string_view::npos)
        return 'J';
    return 'G';
}

void OfficeLookup()
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    const std::string in = clipped(DistributionValue.view());
    DistributionKind = std::string(1, distributionKind(in, COSTCODELEN));
    if (DistributionKind.view() == "J")
        DistributionCostType = in.substr(COSTCODELEN, 1);

    crv::Window w("OfficeLookup", "Accrual Distribution Setup");
    w.icon = "setup.ico";
    w.modal = true;
    // The two lists share one place: only the one of the chosen kind shows.
    w.width = 300, w.height = 206;
    const int kind = w.place(w.option("Distribution Type", {ref(DistributionKind), "DistributionKind"}), 4, 2, 292, 26);
    w.inside(kind);
    w.place(w.radio("Distribute", crv::Value("D")), 12, 12, 70, 10);
    w.place(w.radio("G/L Account", crv::Value("G")), 100, 12, 70, 10);
    const int offerCode = w.place(w.radio("Job Cost Code", crv::Value("J")), 190, 12, 80, 10);
    w.inside(0);
    crv::TableRows accounts, codes;
    const int accountList = w.place(w.list({}, "60L(2)|~Account~@s12@200L(2)|~Description~@s60@", &accounts), 4, 32, 292, 110);
    w.ctl(accountList).label = "?AccountList";
    const int codeList = w.place(w.list({}, "50L(2)|~Cost Code~@s10@200L(2)|~Description~@s60@", &codes), 4, 32, 292, 110);
    w.ctl(codeList).label = "?CostCodeList";
    const int costType = w.place(w.option("Cost Type", {ref(DistributionCostType), "DistributionCostType"}), 4, 146, 292, 38);
    w.inside(costType);
    int at = 0;
    for (auto [text, letter] : {std::pair{"Labor", "L"}, {"General", "G"}, {"Material", "M"}, {"Burden", "B"},
                                {"Subcontract", "S"}, {"Equipment", "E"}}) {
        w.place(w.radio(text, crv::Value(letter)), 12 + (at % 3) * 90, 156 + (at / 3) * 12, 80, 10);
        ++at;
    }
    w.inside(0);
    const int ok = w.place(w.button("OK"), 196, 188, 48, 14);
    w.ctl(ok).isDefault = true;
    const int cancel = w.place(w.button("Cancel"), 248, 188, 48, 14);
    w.ctl(cancel).isCancel = true;

    auto showKind = [&] {
        const char k = DistributionKind.view().empty() ? 'D' : DistributionKind.view()[0];
        w.ctl(accountList).hide = k != 'G';
        w.ctl(codeList).hide = k != 'J';
        w.ctl(costType).hide = k != 'J';
        w.display();
    };

    w.open();
    const std::string kindIn(DistributionKind.view());
    DistributionCostType = "L";
    const bool read = readRows(GLMASTER, ref(GLM.AccountNumber), ref(GLM.Description), accounts) &&
                      readRows(JCCODE, ref(JCD.CostCode), ref(JCD.Description), codes);
    if (!read)
        crv::message(crv::data::error() + " Reading the accounts and cost codes", w.title, crv::Icon::Exclamation);
    w.ctl(offerCode).hide = OfferJobCostCode.view() != "F";
    if (kindIn == "G") {
        const size_t r = rowOf(accounts, in.substr(0, std::min<size_t>(12, in.size())));
        w.select(accountList, r ? r : (accounts.rowCount() ? 1 : 0));
    } else if (kindIn == "J") {
        DistributionCostType = in.substr(COSTCODELEN, 1);
        std::string code = in.substr(0, COSTCODELEN);
        code.erase(0, code.find_first_not_of(' '));
        const size_t r = rowOf(codes, clipped(code));
        w.select(codeList, r ? r : (codes.rowCount() ? 1 : 0));
    }
    showKind();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        const int f = w.field();
        if (f == kind) {
            showKind();
        } else if (f == ok) {
            w.update();
            const char k = DistributionKind.view().empty() ? 'D' : DistributionKind.view()[0];
            const size_t row = w.choice(k == 'G' ? accountList : codeList);
            const crv::TableRows& rows = k == 'G' ? accounts : codes;
            if ((k == 'G' || k == 'J') && (row < 1 || row > rows.rowCount())) {
                crv::message(k == 'G' ? "Choose the account from the list." : "Choose the cost code from the list.",
                             w.title, crv::Icon::Exclamation);
                continue;
            }
            if (k == 'G')
                DistributionValue = clipped(rows.cell(row, 1).text());
            else if (k == 'J')
                DistributionValue = clipped(rows.cell(row, 1).text()) + std::string(DistributionCostType.view());
            else
                DistributionValue = "Distribute";
            GLOBALRESPONSE = Response::Completed;
            w.close();
        } else if (f == cancel) {
            w.update();
            GLOBALRESPONSE = Response::Cancelled;
            w.close();
        }
    }
    if (GLOBALRESPONSE == 0)
        GLOBALRESPONSE = Response::Cancelled;
}

} // namespace crvm2
