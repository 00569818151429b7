// The receivables aging and statements in their least form: listings from the limits record
// whose id is in REPORTFILTER, previewed (or printed when GLO:PRINTPREVIEW is 0).
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <set>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/report.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/listing.h"

namespace crvar {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

namespace {

crv::FileManager& arlimitsFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return ARLIMITS; }, "ARLimits");
    return m;
}

std::string amount(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

// The limits record named by REPORTFILTER into the buffer; false when there is none.
bool limitsOfFilter()
{
    ARLIMITS.clear();
    ARL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    return ARL.LimitID != 0 && ARLIMITS.fetch(ARLIMITS.KeyLimitID) == 0;
}

// The customers the limits select, in id order: a range, a list, or every customer.
std::vector<uint32_t> selectedCustomers()
{
    std::set<uint32_t> listed;
    if (ARL.SELECTEDCUSTOMERS == 2 && LIMLIST.open() == 0) {
        LIMLIST.clear();
        LL.LimitFile = "ARLimits";
        LL.LimitID = int32_t(ARL.LimitID);
        LL.LimitType = "CustomerID";
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        while (LIMLIST.next() == 0 && LL.LimitFile.clip() == "ARLimits" && LL.LimitID == int32_t(ARL.LimitID) &&
               LL.LimitType.clip() == "CustomerID")
            listed.insert(LL.NumericValue);
        LIMLIST.close();
        return {listed.begin(), listed.end()};
    }
    std::vector<uint32_t> ids;
    ARCUST.clear();
    ARCUST.set(ARCUST.KeyCustomerID);
    while (ARCUST.next() == 0)
        if (ARL.SELECTEDCUSTOMERS != 1 || (ARC.CustomerID >= ARL.CUSTOMERFROM && ARC.CustomerID <= ARL.CUSTOMERTO))
            ids.push_back(ARC.CustomerID);
    return ids;
}

Money openNet()
{
    Money m;
    m.setRaw(ARI.Amount.raw() - (ARI.AmountReconciled.raw() + ARI.DiscountReconciled.raw()) -
             (ARI.Retention.raw() - ARI.RetentionReconciled.raw() - ARI.RetentionBillingsApplied.raw()));
    return m;
}

bool fetchCustomer(uint32_t id)
{
    ARCUST.clear();
    ARC.CustomerID = id;
    return ARCUST.fetch(ARCUST.KeyCustomerID) == 0;
}

void limitsBrowse(const char* procedure, const char* title, const char* report, void (*print)())
{
    Opened files({&ARLIMITS});
    crv::WindowManager w(procedure, title);
    crv::BrowseClass b(w, arlimitsFiles());
    b.list({{"Limit ID", crv::ref(ARL.LimitID), "n6", 36, 'R'},
            {"Title", crv::ref(ARL.ReportTitle), "s40", 160},
            {"User", crv::ref(ARL.UserID), "s10", 40}});
    b.sortOrders({{"", ARLIMITS.KeyLimitID, crv::ref(ARL.LimitID)}});
    b.setFilter(std::string("UPPER(ARL:Report)='") + report + "'");
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        int feq;
        void (*print)();
        PrintButton(crv::BrowseClass& b, int feq, void (*print)()) : b(b), feq(feq), print(print) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            if (b.fetchSelected()) {
                REPORTFILTER = std::to_string(ARL.LimitID);
                print();
            }
            return crv::level::Notify;
        }
    } printButton(b, w.window().button("&Print"), print);
    w.addService(printButton);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace

void PRINTARAGING()
{
    Opened files({&ARLIMITS, &ARCUST, &ARINV, &SYSTEMS});
    if (!limitsOfFilter()) {
        crv::message("The aging limits could not be found.", "AR Aging", crv::Icon::Exclamation);
        return;
    }
    SYSTEMS.clear();
    SYSTEMS.set();
    if (SYSTEMS.next() != 0)
        SYSTEMS.clear();
    const int32_t t = crv::today();
    const std::array<int32_t, 4> days{SYS.AgingPeriod1, SYS.AgingPeriod2, SYS.AgingPeriod3, SYS.AgingPeriod4};
    // The limits' own settings: the date invoices are aged by, a range of due dates, and one
    // aging period ("31-60", "121+") when the label names one.
    const bool byInvoiceDate = ARL.AgingBy.clip() == "I";
    const bool dueWithin = ARL.SelectBy.clip() == "D" && ARL.SELECTEDDATES == 1 && ARL.DATEFROM != 0;
    const int32_t dueFrom = ARL.DATEFROM, dueTo = ARL.DATETO ? int32_t(ARL.DATETO) : INT32_MAX;
    const std::string label(ARL.AgingLabel.clip());
    int32_t pastFrom = INT32_MIN, pastTo = INT32_MAX;
    if (!label.empty() && label != "User" && std::isdigit(static_cast<unsigned char>(label[0]))) {
        const size_t dash = label.find('-');
        pastFrom = std::atoi(label.c_str());
        if (dash != std::string::npos)
            pastTo = std::atoi(label.c_str() + dash + 1);
    }
    std::string title(ARL.ReportTitle.clip());
    if (pastFrom != INT32_MIN)
        title += " - " + label + " Days";
    Listing out(title.empty() ? "AR Aging" : title, {{"ID", 500},
                                                     {"Customer", 1900},
                                                     {"Total", 850, true},
                                                     {"Current", 850, true},
                                                     {"1", 850, true},
                                                     {"2", 850, true},
                                                     {"3", 850, true},
                                                     {"4+", 850, true}});
    std::array<Money, 6> totals{};
    for (uint32_t id : selectedCustomers()) {
        if (!fetchCustomer(id))
            continue;
        std::array<Money, 6> b{};
        Money total;
        ARINV.clear();
        ARI.CustomerID = id;
        ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
        bool any = false;
        while (ARINV.next() == 0 && ARI.CustomerID == id) {
            const Money o = openNet();
            if (o.isZero())
                continue;
            if (dueWithin && (int32_t(ARI.DueDate) < dueFrom || int32_t(ARI.DueDate) > dueTo))
                continue;
            const int32_t d = byInvoiceDate ? int32_t(ARI.InvoiceDate) : int32_t(ARI.DueDate);
            if (t - d < pastFrom || t - d > pastTo)
                continue;
            any = true;
            const size_t k = d >= t ? 0 : d >= t - days[0] ? 1 : d >= t - days[1] ? 2 : d >= t - days[2] ? 3 : 4;
            b[k].setRaw(b[k].raw() + o.raw());
            total.setRaw(total.raw() + o.raw());
        }
        if (!any)
            continue;
        b[5] = total;
        for (size_t i = 0; i < 6; ++i)
            totals[i].setRaw(totals[i].raw() + b[i].raw());
        out.line({std::to_string(id), std::string(ARC.CustomerName.clip()), amount(total), amount(b[0]), amount(b[1]),
                  amount(b[2]), amount(b[3]), amount(b[4])});
    }
    if (out.lines())
        out.total({"", "Report Total:", amount(totals[5]), amount(totals[0]), amount(totals[1]), amount(totals[2]),
                   amount(totals[3]), amount(totals[4])});
    out.finish();
}

void BROWSEARAGINGLIMITS()
{
    limitsBrowse("BrowseARAgingLimits", "AR Aging Report Limits", "POSTED INVOICE ANALYSIS", PRINTARAGING);
}

void PRINTARSTATEMENTSERVER()
{
    Opened files({&ARLIMITS, &ARCUST, &ARINV});
    if (!limitsOfFilter() && DECIMALVARIABLE == 0) {
        crv::message("The statement limits could not be found.", "Statements", crv::Icon::Exclamation);
        return;
    }
    std::vector<uint32_t> ids;
    if (DECIMALVARIABLE != 0)
        ids = {uint32_t(DECIMALVARIABLE.raw() / 100)};
    else
        ids = selectedCustomers();
    // A statement per customer, each on a page of its own: the address, the open invoices and
    // the balance due.
    Listing out("Statements", {{"Invoice #", 1500}, {"Date", 1200}, {"Due", 1200}, {"Amount", 1800, true},
                               {"Open", 1800, true}});
    for (uint32_t id : ids) {
        if (!fetchCustomer(id))
            continue;
        Money total;
        bool headed = false;
        ARINV.clear();
        ARI.CustomerID = id;
        ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
        while (ARINV.next() == 0 && ARI.CustomerID == id) {
            const Money o = openNet();
            if (o.isZero() || ARI.Posted == 0)
                continue;
            if (!headed) {
                out.newPage();
                out.heading(std::string(ARC.CustomerName.clip()) + " (" + std::to_string(id) + ")");
                out.address({ARC.Address.view(), ARC.Address2.view()}, ARC.City.view(), ARC.State.view(), ARC.Zip.view());
                out.note("");
                headed = true;
            }
            total.setRaw(total.raw() + o.raw());
            out.line({std::string(ARI.InvoiceNo.clip()), crv::format(crv::Value(ARI.InvoiceDate), "@D02"),
                      crv::format(crv::Value(ARI.DueDate), "@D02"), amount(ARI.Amount), amount(o)});
        }
        if (headed)
            out.total({"Balance Due", "", "", "", amount(total)});
    }
    out.finish();
}

void BROWSEARSTATEMENTLIMITS()
{
    limitsBrowse("BrowseARStatementLimits", "Statement Report Limits", "OVERVIEW STATEMENT", PRINTARSTATEMENTSERVER);
}

} // namespace crvar

namespace crvar {

void PRINTCASHRECEIPT()
{
    Opened files({&ARRCPT, &ARCUST});
    ARRCPT.clear();
    ARR.ReceiptNumber = uint32_t(DECIMALVARIABLE.raw() / 100);
    if (ARRCPT.fetch(ARRCPT.KeyReceiptNumber) != 0) {
        crv::message("The receipt could not be found.", "Cash Receipt", crv::Icon::Exclamation);
        return;
    }
    std::string payer(ARR.MiscSource.clip());
    if (ARR.CustomerID != 0 && fetchCustomer(ARR.CustomerID))
        payer = std::string(ARC.CustomerName.clip());
    Listing out("Cash Receipt", {{"Receipt #", 1200}, {"Date", 1200}, {"Received From", 2800}, {"Check #", 1200}, {"Amount", 1100}});
    out.line({std::to_string(ARR.ReceiptNumber), crv::format(crv::Value(ARR.ReceiptDate), "d1"), payer,
              std::string(ARR.CheckNumber.clip()), amount(ARR.Amount)});
    out.finish();
}

} // namespace crvar
