// The ledger's check register in its least form: the limits (an account and a date range) and
// a listing of the account's lines that carry a check number, in check-number order.
#include <algorithm>
#include <functional>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/pay_rights.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/listing.h"
#include "platform/siblings/crvgl/check_register.h"
#include "platform/siblings/crvgl/crvgl.h"

namespace crvgl {

using namespace crvdata;
using crv::ref;
using Money = crv::Decimal<15, 2>;

namespace {

// A check number that is a number sorts by its value, ahead of any other text.
std::string sortKey(std::string_view check)
{
    const std::string c(crv::trimView(check));
    const bool digits = !c.empty() && c.size() < 16 && std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return digits ? std::string(16 - c.size(), '0') + c : "~" + c;
}

} // namespace

bool printCheckRegister(const std::string& account, crv::Date from, crv::Date to, std::string& why)
{
    crvar::Opened files{&GLTRANS, &GLMASTER};
    if (files.files.size() != 2) {
        why = "The ledger could not be read: " + crv::data::errorWithCode();
        return false;
    }
    const auto keptT = GLT;
    const auto keptM = GLM;
    GLMASTER.clear();
    GLM.AccountNumber = account;
    const bool known = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
    const bool card = known && GLM.AccountType == "V";
    const std::string name = known ? std::string(GLM.Description.clip()) : std::string();
    struct Row {
        std::string key;
        GLTRANS_Record rec;
    };
    std::vector<Row> rows;
    GLTRANS.clear();
    GLT.AccountNumber = account;
    GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber);
    while (GLTRANS.next() == 0 && GLT.AccountNumber.clip() == crv::Str<12>(account).clip()) {
        if (GLT.CheckNo.blank() || GLT.Posted == 0 || (from != 0 && GLT.TransDate < from) || (to != 0 && GLT.TransDate > to))
            continue;
        rows.push_back({sortKey(GLT.CheckNo.view()), GLT});
    }
    GLT = keptT;
    GLM = keptM;
    if (!known) {
        why = "There is no account " + account + ".";
        return false;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    crvar::Listing out(std::string(card ? "Transaction Register - " : "Check Register - ") + account + " " + name,
                       {{card ? "Ref #" : "Check #", 800}, {"Date", 800}, {"Description", 3000}, {"Amount", 1200},
                        {"Status", 700}, {"Record #", 900}});
    out.confidential();
    // A paycheck's amount is that employee's pay: masked, with every total that sums it, for a
    // user without the right.
    const crvdata::PayRights rights = crvdata::readPayRights();
    Money total;
    bool masked = false;
    for (const Row& r : rows) {
        Money a = r.rec.Amount;
        if (r.rec.CreditDebit == "C")
            a = Money() - a;
        total += a;
        const bool hidden = !crvdata::seesLine(rights, r.rec);
        masked |= hidden;
        const std::string status = r.rec.ClearedStatus == "C" ? "Cleared" : r.rec.ClearedStatus == "M" ? "Marked" : "Open";
        out.line({std::string(r.rec.CheckNo.clip()), crv::format(crv::Value(r.rec.TransDate), "d1"),
                  std::string(r.rec.Description.clip()), hidden ? std::string("Masked") : crv::format(crv::Value(a), "n-15.2"),
                  status, std::to_string(r.rec.RecordID)});
    }
    if (!rows.empty())
        out.line({"", "", "Total of " + std::to_string(rows.size()) + (card ? " lines" : " checks"),
                  masked ? std::string("Masked") : crv::format(crv::Value(total), "n-15.2"), "", ""});
    out.finish();
    return true;
}

void BROWSECHECKREGISTERLIMITS()
{
    crv::Str<12> account = GLM.AccountNumber;
    crv::Date from, to;
    crv::WindowManager w("BrowseCheckRegisterLimits", "Check Register");
    crv::Window& win = w.window();
    win.width = 220, win.height = 80;
    auto place = [&](int feq, int x, int y, int width) { win.place(feq, x, y, width, 10); };
    place(win.prompt("Account:"), 6, 7, 50);
    const int accountEntry = win.entry({ref(account), "GLM:AccountNumber"}, "@s12");
    place(accountEntry, 60, 6, 56);
    const int lookup = win.button("...");
    win.ctl(lookup).label = "?LOOKUPACCOUNT";
    place(lookup, 118, 6, 12);
    w.lookupButton(accountEntry, lookup);
    place(win.prompt("From Date:"), 6, 21, 50);
    place(win.entry({ref(from), "LOC:FromDate"}, "@d1b"), 60, 20, 50);
    place(win.prompt("To Date:"), 6, 35, 50);
    place(win.entry({ref(to), "LOC:ToDate"}, "@d1b"), 60, 34, 50);
    const int print = win.button("&Print");
    win.ctl(print).label = "?PRINT";
    win.ctl(print).isDefault = true;
    win.place(print, 106, 58, 50, 14);
    const int close = win.button("&Close");
    win.ctl(close).label = "?CLOSE";
    win.ctl(close).isCancel = true;
    win.place(close, 160, 58, 50, 14);
    struct Limits : crv::WindowService {
        std::function<int(crv::WindowManager&)> f;
        int takeEvent(crv::WindowManager& m) override { return f(m); }
    } limits;
    limits.f = [&](crv::WindowManager& m) -> int {
        if (m.event() != crv::event::Accepted)
            return crv::level::Benign;
        if (m.field() == lookup) {
            const auto kept = GLM;
            const uint8_t request = GLOBALREQUEST;
            GLOBALREQUEST = Request::Select;
            BROWSEGLMASTER();
            GLOBALREQUEST = request;
            if (GLOBALRESPONSE == Response::Completed)
                account = GLM.AccountNumber;
            GLM = kept;
            m.window().display();
        } else if (m.field() == print) {
            m.window().update();
            std::string why;
            if (!printCheckRegister(std::string(account.clip()), from, to, why))
                crv::message(why, "Check Register", crv::Icon::Exclamation);
            GLO_PRINTPREVIEW = 1;
        } else if (m.field() == close) {
            m.close();
        } else {
            return crv::level::Benign;
        }
        return crv::level::Notify;
    };
    w.addService(limits);
    w.run();
}

} // namespace crvgl
