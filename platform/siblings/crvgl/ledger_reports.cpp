#include "platform/siblings/crvgl/ledger_reports.h"

#include <cstdlib>

#include "crvdata/GLFISCAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvar/listing.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;

namespace {

std::string amount(const crv::Decimal<15, 2>& m) { return crv::format(crv::Value(m), "n-19.2"); }

// The limits record named by REPORTFILTER; false when there is none. A caller whose record
// could not be written still has it in the buffer, and the report prints from that.
bool limitsOfFilter()
{
    const GLLIMITS_Record primed = GLL;
    const uint32_t id = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    if (id == 0)
        return false;
    bool found = false;
    if (GLLIMITS.open() == 0) {
        GLLIMITS.clear();
        GLL.LimitID = id;
        found = GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0;
        GLLIMITS.close();
    }
    if (!found && primed.LimitID == id) {
        GLL = primed;
        found = true;
    }
    return found;
}

bool selected(const GLLIMITS_Record& l)
{
    if (l.FiscalPeriodSelect && (GLT.FiscalPeriod < crv::Number(l.FiscalPeriodFrom) || GLT.FiscalPeriod > crv::Number(l.FiscalPeriodTo)))
        return false;
    if (l.AccountSelect && (GLT.AccountNumber.clip() < l.AccountFrom.clip() || GLT.AccountNumber.clip() > l.AccountTo.clip()))
        return false;
    return true;
}

// detail: by account, posted lines only, with each account's net; else every line in period order.
void listing(bool detail)
{
    const std::string title = detail ? "General Ledger Detail" : "Transaction File Listing";
    if (!limitsOfFilter()) {
        crv::message("The report's limits could not be read.", title, crv::Icon::Exclamation);
        return;
    }
    const GLLIMITS_Record l = GLL;
    crvar::Listing out(std::string(l.Title.blank() ? crv::Str<30>(title).clip() : l.Title.clip()),
                       {{"FP", 500}, {"Date", 900}, {"Account", 1000}, {"Jrnl", 500}, {"Number", 800},
                        {"Description", 1700}, {"Debit", 1100}, {"Credit", 1100}});
    crvar::Opened files{&GLTRANS};
    if (files.files.empty()) {
        crv::message("The ledger lines could not be read: " + crv::data::error(), title, crv::Icon::Exclamation);
        return;
    }
    GLTRANS.clear();
    if (detail && l.AccountSelect)
        GLT.AccountNumber = l.AccountFrom;
    if (!detail && l.FiscalPeriodSelect)
        GLT.FiscalPeriod = crv::Number(l.FiscalPeriodFrom);
    GLTRANS.set(detail ? GLTRANS.KeyAccountFP : GLTRANS.KeyFiscalPeriod, detail ? GLTRANS.KeyAccountFP : GLTRANS.KeyFiscalPeriod);
    crv::Decimal<15, 2> debit, credit;
    std::string account;
    auto net = [&] {
        if (!account.empty())
            out.line({"", "", account, "", "", "Net", amount(debit), amount(credit)});
        debit = crv::Decimal<15, 2>();
        credit = crv::Decimal<15, 2>();
    };
    while (GLTRANS.next() == 0) {
        if (detail && l.AccountSelect && GLT.AccountNumber.clip() > l.AccountTo.clip())
            break;
        if (!detail && l.FiscalPeriodSelect && GLT.FiscalPeriod > crv::Number(l.FiscalPeriodTo))
            break;
        if (!selected(l) || (detail && GLT.Posted == 0))
            continue;
        if (detail && account != GLT.AccountNumber.clip()) {
            net();
            account = GLT.AccountNumber.clip();
        }
        const bool isCredit = GLT.CreditDebit == "C";
        (isCredit ? credit : debit) += GLT.Amount;
        out.line({crv::format(crv::Value(GLT.FiscalPeriod), "n3"), crv::format(crv::Value(GLT.TransDate), "d1"),
                  std::string(GLT.AccountNumber.clip()), std::string(GLT.JournalID.clip()),
                  crv::format(crv::Value(GLT.JournalNo), "n_7"), std::string(GLT.Description.clip()),
                  isCredit ? "" : amount(GLT.Amount), isCredit ? amount(GLT.Amount) : ""});
    }
    if (detail)
        net();
    else
        out.line({"", "", "", "", "", "Total", amount(debit), amount(credit)});
    out.finish();
}

crv::FileManager& limitsFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLLIMITS; }, "GLLimits");
    return m;
}

void limitsList(const char* title, void (*print)())
{
    crv::WindowManager w("BrowseGLLimits", title);
    crv::BrowseClass b(w, limitsFiles());
    b.list({{"Description", crv::ref(GLL.Description), "s40", 160}, {"Title", crv::ref(GLL.Title), "s30", 120}});
    b.sortOrders({{"", GLLIMITS.KeyLimitID, {}}});
    crv::Window& win = w.window();
    const int printButton = win.button("&Print");
    b.closeButton = win.button("&Close");
    struct Printer : crv::WindowService {
        crv::BrowseClass& b;
        int button;
        void (*print)();
        Printer(crv::BrowseClass& l, int f, void (*p)()) : b(l), button(f), print(p) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != button)
                return crv::level::Benign;
            if (b.fetchSelected()) {
                REPORTFILTER = std::to_string(GLL.LimitID);
                print();
            }
            return crv::level::Notify;
        }
    } printer(b, printButton, print);
    w.addService(printer);
    w.run();
}

} // namespace

void PRINTGLTRANS() { listing(false); }
void PRINTGLDETAIL() { listing(true); }
void BROWSEGLTRANSLIMITS() { limitsList("Transaction Report Limits", PRINTGLTRANS); }
void BROWSEGLDETAILLIMITS() { limitsList("Detail Report Limits", PRINTGLDETAIL); }

} // namespace crvgl
