// The payables aging in its least form: a listing from the limits record whose id is in
// REPORTFILTER (a vendor range or every vendor), and the list of saved aging limits.
#include <array>
#include <set>
#include <cctype>
#include <climits>
#include <cstdlib>


#include "crvdata/APINV.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/listing.h"

namespace crvap {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

namespace {

crv::FileManager& aplimitsFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return APLIMITS; }, "APLimits");
    return m;
}

std::string amount(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }

} // namespace

void PRINTAPAGINGSTANDARD()
{
    crvar::Opened files({&APLIMITS, &APVENDOR, &APINV});
    APLIMITS.clear();
    APL.LimitID = int32_t(std::strtol(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
    if (APL.LimitID == 0 || APLIMITS.fetch(APLIMITS.KeyLimitID) != 0) {
        crv::message("The aging limits could not be found.", "AP Aging", crv::Icon::Exclamation);
        return;
    }
    const int32_t t = crv::today();
    // The limits' own settings: past-due invoices only, and one aging period ("31-60", "121+")
    // when the label names one.
    const std::string label(APL.LabelFormat.clip());
    int32_t pastFrom = APL.SelectBy.clip() == "D" && APL.PastDueOnly == 1 ? 1 : INT32_MIN, pastTo = INT32_MAX;
    if (!label.empty() && std::isdigit(static_cast<unsigned char>(label[0]))) {
        const size_t dash = label.find('-');
        pastFrom = std::atoi(label.c_str());
        if (dash != std::string::npos)
            pastTo = std::atoi(label.c_str() + dash + 1);
    }
    std::string title(APL.ReportTitle.clip());
    if (!label.empty() && label != "User")
        title += " - " + label + " Days";
    crvar::Listing out(title.empty() ? "AP Aging" : title, {{"ID", 500},
                                                           {"Vendor", 1900},
                                                           {"Total", 850, true},
                                                           {"Current", 850, true},
                                                           {"1-30", 850, true},
                                                           {"31-60", 850, true},
                                                           {"61-90", 850, true},
                                                           {"91+", 850, true}});
    // A job's pack ages only that job's invoices: a range of jobs, or the limits' list of them.
    std::set<std::string> listedJobs;
    if (APL.SELECTEDJOBS == 2 && LIMLIST.open() == 0) {
        LIMLIST.clear();
        LL.LimitFile = "APLimits";
        LL.LimitID = APL.LimitID;
        LL.LimitType = "JobID";
        LIMLIST.set(LIMLIST.KeyString, LIMLIST.KeyString);
        while (LIMLIST.next() == 0 && LL.LimitFile.clip() == "APLimits" && LL.LimitID == APL.LimitID &&
               LL.LimitType.clip() == "JobID")
            listedJobs.insert(crv::upper(LL.LimitValue.clip()));
        LIMLIST.close();
    }
    const std::string jobFrom = crv::upper(APL.JobFrom.clip()), jobTo = crv::upper(APL.JobTo.clip());
    auto jobTaken = [&] {
        const std::string job = crv::upper(API.JobID.clip());
        if (APL.SELECTEDJOBS == 1)
            return job >= jobFrom && job <= jobTo;
        if (APL.SELECTEDJOBS == 2)
            return listedJobs.count(job) != 0;
        return true;
    };
    std::array<Money, 6> totals{};
    APVENDOR.clear();
    APVENDOR.set(APVENDOR.KeyVendorID);
    std::vector<std::pair<uint32_t, std::string>> vendors;
    while (APVENDOR.next() == 0)
        if (APL.SELECTEDVENDORS != 1 || (APV.VendorID >= APL.VENDORFROM && APV.VendorID <= APL.VENDORTO))
            vendors.push_back({APV.VendorID, std::string(APV.VendorName.clip())});
    for (const auto& [id, name] : vendors) {
        std::array<Money, 5> b{};
        Money total;
        bool any = false;
        APINV.clear();
        API.VendorID = id;
        APINV.set(APINV.KeyVendorID, APINV.KeyVendorID);
        while (APINV.next() == 0 && API.VendorID == id) {
            const char status = char(API.PayStatusFlag.view()[0] & ~0x20);
            if (status != 'O' && !(status == 'U' && APL.PayStatusReady))
                continue;
            Money due;
            due.setRaw(API.ApprovedAmount.raw() - API.Retention.raw() - API.Payments.raw() - API.DiscountTaken.raw());
            if (due.isZero() || !jobTaken())
                continue;
            const int32_t d = API.DueDate;
            if (t - d < pastFrom || t - d > pastTo)
                continue;
            any = true;
            const size_t k = d >= t ? 0 : d >= t - 30 ? 1 : d >= t - 60 ? 2 : d >= t - 90 ? 3 : 4;
            b[k].setRaw(b[k].raw() + due.raw());
            total.setRaw(total.raw() + due.raw());
        }
        if (!any)
            continue;
        for (size_t i = 0; i < 5; ++i)
            totals[i].setRaw(totals[i].raw() + b[i].raw());
        totals[5].setRaw(totals[5].raw() + total.raw());
        out.line({std::to_string(id), name, amount(total), amount(b[0]), amount(b[1]), amount(b[2]), amount(b[3]),
                  amount(b[4])});
    }
    if (out.lines())
        out.total({"", "Report Total:", amount(totals[5]), amount(totals[0]), amount(totals[1]), amount(totals[2]),
                   amount(totals[3]), amount(totals[4])});
    out.finish();
}

void BROWSEAPAGINGLIMITS()
{
    crvar::Opened files({&APLIMITS});
    crv::WindowManager w("BrowseAPAgingLimits", "AP Aging Report Limits");
    crv::BrowseClass b(w, aplimitsFiles());
    b.list({{"Limit ID", crv::ref(APL.LimitID), "n6", 36, 'R'},
            {"Title", crv::ref(APL.ReportTitle), "s40", 160},
            {"User", crv::ref(APL.UserID), "s10", 40}});
    b.sortOrders({{"", APLIMITS.KeyLimitID, crv::ref(APL.LimitID)}});
    b.setFilter("UPPER(APL:Report)='POSTED INVOICE ANALYSIS'");
    struct PrintButton : crv::WindowService {
        crv::BrowseClass& b;
        int feq;
        PrintButton(crv::BrowseClass& b, int feq) : b(b), feq(feq) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted || m.field() != feq)
                return crv::level::Benign;
            if (b.fetchSelected()) {
                REPORTFILTER = std::to_string(APL.LimitID);
                PRINTAPAGINGSTANDARD();
            }
            return crv::level::Notify;
        }
    } printButton(b, w.window().button("&Print"));
    w.addService(printButton);
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvap
