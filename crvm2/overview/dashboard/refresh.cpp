#include "crvm2/overview/dashboard/refresh.h"

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/sections.h"
#include "platform/framework/services/standard_warnings.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"

namespace crvm2 {
namespace {

// The files of the refresh's sections.
struct RefreshFiles : OpenedFiles {
    RefreshFiles()
        : OpenedFiles({&crvdata::SYSTEMS, &crvdata::ARINV, &crvdata::ARINVREC, &crvdata::ARRCPT, &crvdata::ARCUST,
                       &crvdata::APINV, &crvdata::APVENDOR, &crvdata::GLFISCAL, &crvdata::GLMASTER, &crvdata::GLBAL,
                       &crvdata::GLSTMT, &crvdata::GLGROUP, &crvdata::GLGRPMEM, &crvdata::JCHEADER, &crvdata::JCCOST,
                       &crvdata::GLTRANS, &crvdata::PRPRIOR, &crvdata::EQPRIORC, &crvdata::EQPRIORCM,
                       &crvdata::POMASTER, &crvdata::PODETAIL})
    {
    }
};

// Writes the flags that changed, each record read again first: what another station changed
// since the figures were read stays, and a record whose flags are already right is left alone.
template <class Apply>
void writeFlags(crv::data::File& file, crv::data::KeyRef key, const std::vector<ov::FlagChange>& changes,
                uint32_t& id, const char* view, Apply apply, int& written, RefreshResult& r)
{
    for (const ov::FlagChange& c : changes) {
        id = c.id;
        if (file.fetch(key) != 0) {
            // A record removed meanwhile has nothing to flag.
            if (crv::data::errorCode() != crv::data::RecordNotFoundErr) {
                r.messages.push_back(crv::lastErrorText() + " Writing " + view);
                r.saved = false;
            }
            continue;
        }
        if (!apply(c))
            continue;
        if (file.put() != 0) {
            r.messages.push_back(crv::lastErrorText() + " Writing " + view);
            r.saved = false;
        } else {
            ++written;
        }
    }
}

bool setByte(uint8_t& field, uint8_t v)
{
    const bool changed = field != v;
    field = v;
    return changed;
}

bool setIndicator(Money& field, uint8_t v)
{
    const bool changed = field.raw() != (v ? 100 : 0);
    field = v;
    return changed;
}

void saveFlags(bool withAR, bool withAP, const std::vector<ov::FlagChange>& customers,
               const std::vector<ov::FlagChange>& vendors, RefreshResult& r)
{
    using namespace crvdata;
    if (customers.empty() && vendors.empty())
        return;
    // One transaction over the flag files; when it cannot begin for another reason than a
    // station's lock, the flags are written one by one.
    int began = -1;
    std::string views;
    if (withAR && withAP) {
        began = crv::data::logout(5, ARCUST, APVENDOR);
        views = "View:ARCust and View:APVendor";
    } else if (withAR) {
        began = crv::data::logout(5, ARCUST);
        views = "View:ARCust";
    } else {
        began = crv::data::logout(5, APVENDOR);
        views = "View:APVendor";
    }
    r.transaction = began == 0;
    if (began == crv::data::IsLockedErr) {
        // Another station holds the write lock: every write one by one would wait for it again,
        // and fail. The figures stand; the next refresh writes the flags.
        r.messages.push_back(crv::lastErrorText() + " Writing " + views +
                             "||Another station is writing to these files, so the aging flags were not saved. "
                             "The figures shown are complete; the next refresh saves the flags.");
        r.saved = false;
        return;
    }
    writeFlags(ARCUST, ARCUST.KeyCustomerID, customers, ARC.CustomerID, "View:ARCust",
               [](const ov::FlagChange& c) {
                   bool changed = false;
                   uint8_t* aging[6] = {&ARC.Aging0, &ARC.Aging1, &ARC.Aging2, &ARC.Aging3, &ARC.Aging4, &ARC.Aging5};
                   for (size_t i = 0; i < 6; ++i)
                       changed |= setByte(*aging[i], c.flags[i]);
                   changed |= setIndicator(ARC.Mtd, c.flags[6]);
                   changed |= setIndicator(ARC.Ytd, c.flags[7]);
                   return changed;
               },
               r.customersWritten, r);
    writeFlags(APVENDOR, APVENDOR.KeyVendorID, vendors, APV.VendorID, "View:APVendor",
               [](const ov::FlagChange& c) {
                   bool changed = false;
                   uint8_t* flag[6] = {&APV.Aging0, &APV.Aging30, &APV.Aging60, &APV.Aging90, &APV.Aging120,
                                       &APV.AgingCurrent};
                   for (size_t i = 0; i < 6; ++i)
                       changed |= setByte(*flag[i], c.flags[i]);
                   return changed;
               },
               r.vendorsWritten, r);
    if (!r.transaction)
        return;
    if (crv::data::commit() == 0)
        return;
    // Nothing of the refresh's writes is kept then: say why, and end the transaction.
    r.messages.push_back(crv::lastErrorText() + " Committing " + views);
    r.saved = false;
    if (crv::data::inTransaction() && crv::data::rollback() != 0)
        r.messages.push_back(crv::lastErrorText() + " Rolling back " + views);
}

} // namespace

RefreshResult refreshOverview(OverviewFigures& f, char mode, uint32_t asOf, const std::function<void(int)>& progress)
{
    RefreshResult r;
    int pct = 0;
    auto step = [&] {
        pct += 10;
        if (progress)
            progress(pct);
    };
    if (progress)
        progress(0);
    RefreshFiles files;

    const bool company = mode == 'O';
    const bool withAR = mode != 'P';
    const bool withAP = mode != 'R';
    std::vector<ov::FlagChange> customers, vendors;
    step();

    if (company)
        ov::cash(f, asOf);
    step();
    if (company) {
        ov::chooseStatement();
        ov::profit(f);
    }
    step();
    if (withAR)
        ov::receivables(f, customers);
    step();
    if (withAP)
        ov::payables(f, vendors);
    step();
    if (company)
        ov::ratio(f);
    step();
    if (company)
        ov::jobs(f, asOf);
    step();
    if (company)
        ov::payroll(f, asOf);
    step();
    if (company)
        ov::equipment(f, asOf);
    step();
    if (company)
        ov::purchaseOrders(f, asOf);
    // The reads are done: the write lock is held only while the changed flags are written.
    saveFlags(withAR, withAP, customers, vendors, r);
    step();
    return r;
}

RefreshResult refreshOverview(char mode, uint32_t asOf, const std::function<void(int)>& progress)
{
    return refreshOverview(figuresInUse(), mode, asOf, progress);
}

void refreshProfit(OverviewFigures& f)
{
    RefreshFiles files;
    ov::profit(f);
}

} // namespace crvm2
