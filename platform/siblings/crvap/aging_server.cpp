#include "platform/siblings/crvap/aging_server.h"

#include "platform/siblings/crvap/crvap.h"

#include <cstdlib>

#include "crvdata/APINV.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/JCHEADER.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/listing.h"

namespace crvap {

using namespace crvdata;

void PRINTAPAGINGSERVER() { PRINTAPAGINGSTANDARD(); }

// Each job's subcontract invoices: by vendor, what was approved, paid, retained and is open.
void PRINTAPSUBSTATSERVER()
{
    using Money = crv::Decimal<15, 2>;
    const char* report = "A/P Subcontract Status";
    crv::KeepBuffers kept(APL, API, APV, JCH);
    crvar::Opened files({&APLIMITS, &APINV, &APVENDOR, &JCHEADER});
    APLIMITS.clear();
    APL.LimitID = int32_t(std::strtol(REPORTFILTER.str().c_str(), nullptr, 10));
    if (APL.LimitID == 0 || APLIMITS.fetch(APLIMITS.KeyLimitID) != 0) {
        crv::message("The limits of the report could not be found.", report, crv::Icon::Exclamation);
        return;
    }
    auto money = [](const Money& m) { return crv::format(crv::Value(m), "n-15.2"); };
    crvar::Listing out(crv::clip(APL.ReportTitle) + " - " + report,
                       {{"Vendor", 2400}, {"Invoice #", 1100}, {"Approved", 1000, true}, {"Paid", 1000, true},
                        {"Retention", 1000, true}, {"Open", 1000, true}});
    const std::string from = crv::upper(APL.JobFrom.clip()), to = crv::upper(APL.JobTo.clip());
    JCHEADER.clear();
    JCHEADER.set(JCHEADER.KeyJobID);
    std::vector<std::pair<std::string, std::string>> jobs;
    while (JCHEADER.next() == 0) {
        const std::string id = crv::upper(JCH.JobID.clip());
        if (APL.SELECTEDJOBS == 1 && (id < from || id > to))
            continue;
        jobs.push_back({std::string(JCH.JobID.clip()), std::string(JCH.JobName.clip())});
    }
    for (const auto& [job, name] : jobs) {
        Money t[4];
        bool headed = false;
        APINV.clear();
        API.JobID = job;
        APINV.set(APINV.KeyJobID, APINV.KeyJobID);
        while (APINV.next() == 0 && crv::upper(API.JobID.clip()) == crv::upper(job)) {
            if (API.Type.clip() != "S")
                continue;
            if (!headed) {
                out.heading("Job " + job + " - " + name);
                headed = true;
            }
            APVENDOR.clear();
            APV.VendorID = API.VendorID;
            const std::string vendor = APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 ? crv::clip(APV.VendorName)
                                                                                 : std::to_string(API.VendorID);
            const Money row[4] = {API.ApprovedAmount, API.Payments, API.Retention,
                                  API.ApprovedAmount - API.Payments - API.DiscountTaken};
            out.line({vendor, crv::clip(API.InvoiceNo), money(row[0]), money(row[1]), money(row[2]), money(row[3])});
            for (int i = 0; i < 4; ++i)
                t[i] = t[i] + row[i];
        }
        if (headed)
            out.total({"Job " + job + " Total:", "", money(t[0]), money(t[1]), money(t[2]), money(t[3])});
    }
    out.finish();
}

} // namespace crvap
