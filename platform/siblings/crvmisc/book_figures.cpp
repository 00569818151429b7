#include "platform/siblings/crvmisc/book_figures.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/JCCOST.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCHEADER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"

namespace crvmisc {

using namespace crvdata;
using crv::Number;

namespace {

// The file open for the look-up, as it was before it: a print may hold it open already.
template <class F>
struct OpenFor {
    explicit OpenFor(F& f) : file(f), ok(f.open() == 0) {}
    ~OpenFor()
    {
        if (ok)
            file.close();
    }
    F& file;
    bool ok;
};

// The account's balance as of the current period, as the trial balance of that period has it.
Number accountBalance(const std::string& account)
{
    return balanceAtPeriod(account, uint16_t(crvdata::CURRENTFISCALPERIOD));
}

const GLMASTER_Record& account(const void* r) { return *static_cast<const GLMASTER_Record*>(r); }

// The job's latest application for payment (its last billing by date, credits left out): its
// amount and retention.
struct Application {
    Number amount, retention;
};
Application latestApplication(const std::string& job)
{
    crv::KeepBuffers keep(ARI);
    OpenFor f(ARINV);
    Application a;
    if (!f.ok || job.empty())
        return a;
    crv::Date date = 0;
    uint32_t id = 0;
    ARINV.clear();
    ARI.JobID = job;
    ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
    while (ARINV.next() == 0 && crv::data::equalNoCase(crv::clip(ARI.JobID.str()), job)) {
        if (ARI.Type == 3)
            continue;
        if (ARI.InvoiceDate > date || (ARI.InvoiceDate == date && ARI.InvoiceID > id)) {
            date = ARI.InvoiceDate;
            id = ARI.InvoiceID;
            a = {ARI.Amount.number(), ARI.Retention.number()};
        }
    }
    return a;
}

const JCHEADER_Record& job(const void* r) { return *static_cast<const JCHEADER_Record*>(r); }

// Earned less retainage before this application: line 7 of the application for payment.
Number previousCertificates(const JCHEADER_Record& j)
{
    const Application a = latestApplication(crv::clip(j.JobID.str()));
    return (j.Billed.number() - a.amount) - (j.Retained.number() - a.retention);
}

// A subcontractor's subcontracts: the job cost lines it holds, their jobs, scopes and contract.
struct Subcontracts {
    Number amount;
    std::string jobs, scope;
};
Subcontracts subcontractsOf(uint32_t vendor)
{
    Subcontracts s;
    if (vendor == 0)
        return s;
    crv::KeepBuffers keep(JCC, JCH);
    OpenFor costs(JCCOST);
    OpenFor jobs(JCHEADER);
    if (!costs.ok)
        return s;
    std::vector<std::string> seen;
    JCCOST.clear();
    JCCOST.set(JCCOST.KeyJobCodeType);
    // Bounded: a scope is a few hundred characters on one page.
    while (JCCOST.next() == 0) {
        if (JCC.VendorNo != vendor)
            continue;
        s.amount += JCC.CurrentBudget.number();
        const std::string job = crv::clip(JCC.JobID.str());
        const std::string what = crv::clip(JCC.Description.str());
        if (!what.empty() && s.scope.size() < 600)
            s.scope += (s.scope.empty() ? "" : "; ") + what + " (" + job + " " + crv::clip(JCC.CostCode.str()) + ")";
        if (std::find(seen.begin(), seen.end(), job) != seen.end())
            continue;
        seen.push_back(job);
        std::string name;
        if (jobs.ok) {
            JCHEADER.clear();
            JCH.JobID = job;
            if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
                name = crv::clip(JCH.JobName.str());
        }
        if (s.jobs.size() < 300)
            s.jobs += (s.jobs.empty() ? "" : "; ") + job + (name.empty() ? "" : " " + name);
    }
    return s;
}

uint32_t vendorOf(const void* r) { return static_cast<const APVENDOR_Record*>(r)->VendorID; }

// Never destroyed: the rule is code of the module, which a host may have unloaded before the
// exit handlers run.
std::function<Number(uint32_t)>& customerOwed()
{
    static auto* owed = new std::function<Number(uint32_t)>();
    return *owed;
}

} // namespace

void setCustomerOwed(std::function<Number(uint32_t)> owed) { customerOwed() = std::move(owed); }

Number balanceAtPeriod(std::string_view account, uint16_t period)
{
    crv::KeepBuffers keep(GLBAL_);
    OpenFor f(GLBAL);
    if (!f.ok || account.empty())
        return {};
    GLBAL.clear();
    GLBAL_.AccountNumber = std::string(account);
    GLBAL_.FiscalPeriod = period;
    return GLBAL.fetch(GLBAL.KeyAccountFP) == 0 ? GLBAL_.RunningBalance.number() : Number();
}

void registerBookFigures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using crv::forms::registerComputedField;
        registerComputedField({"GLMASTER", "GLM:Balance", "number 15.2, the balance", true,
                               [](const void* r) { return crv::Value(accountBalance(crv::clip(account(r).AccountNumber.str()))); }});
        registerComputedField({"GLMASTER", "GLM:Debit", "number 15.2, a debit balance", true, [](const void* r) {
                                   const Number b = accountBalance(crv::clip(account(r).AccountNumber.str()));
                                   return crv::Value(b > Number() ? b : Number());
                               }});
        registerComputedField({"GLMASTER", "GLM:Credit", "number 15.2, a credit balance", true, [](const void* r) {
                                   const Number b = accountBalance(crv::clip(account(r).AccountNumber.str()));
                                   return crv::Value(b < Number() ? Number() - b : Number());
                               }});
        registerComputedField({"ARCUST", "ARC:Owed", "number 15.2, what the customer owes", true, [](const void* r) {
                                   const uint32_t id = static_cast<const ARCUST_Record*>(r)->CustomerID;
                                   return crv::Value(customerOwed() && id ? customerOwed()(id) : Number());
                               }});
        registerComputedField({"JCHEADER", "JCH:PreviousCertificates", "number 15.2, earned less retainage before the last application", true,
                               [](const void* r) { return crv::Value(previousCertificates(job(r))); }});
        registerComputedField({"JCHEADER", "JCH:CurrentPaymentDue", "number 15.2, the last application less its retainage", true,
                               [](const void* r) {
                                   const JCHEADER_Record& j = job(r);
                                   return crv::Value(j.Billed.number() - j.Retained.number() - previousCertificates(j));
                               }});
        registerComputedField({"APVENDOR", "APV:SubcontractAmount", "number 15.2, the subcontracts' contract", true,
                               [](const void* r) { return crv::Value(subcontractsOf(vendorOf(r)).amount); }});
        registerComputedField({"APVENDOR", "APV:SubcontractJobs", "text, the subcontracts' jobs", false,
                               [](const void* r) { return crv::Value(subcontractsOf(vendorOf(r)).jobs); }});
        registerComputedField({"APVENDOR", "APV:SubcontractScope", "text, the subcontracts' scope", false,
                               [](const void* r) { return crv::Value(subcontractsOf(vendorOf(r)).scope); }});
    });
}

} // namespace crvmisc
