#include "crvm2/maintenance/force_customer_vendor.h"

#include <algorithm>
#include <set>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/SYSTEMS.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"

namespace crvm2::maint {

using namespace crvdata;
namespace data = crv::data;

namespace {

const char* idField(Ledger l) { return l == Ledger::Customers ? "ARC:CustomerID=" : "APV:VendorID="; }
const char* many(Ledger l) { return l == Ledger::Customers ? "customer" : "vendor"; }

void applyToCustomer(const DefaultChoices& c)
{
    if (c.taxRate)
        ARC.TaxRate = SYS.SalesTaxRate;
    if (c.financeCharge)
        ARC.FinanceCharge = SYS.FINANCECHARGERATE;
    if (c.dueTerms) {
        ARC.DueTerms = SYS.ARDueTerms;
        ARC.DUETYPE = SYS.ARDUETYPE;
        ARC.DUEDAYS = int32_t(SYS.ARDUEDAYS.number().toInt());
    }
    if (c.discountTerms) {
        ARC.DISCOUNTTERMS = SYS.ARDiscTerms;
        ARC.DISCTYPE = SYS.ARDISCTYPE;
        ARC.DISCDAYS = int32_t(SYS.ARDISCDAYS.number().toInt());
        ARC.DISCPERCENT = SYS.ARDISCPERCENT;
    }
}

void applyToVendor(const DefaultChoices& c)
{
    if (c.dueTerms) {
        APV.DueTerms = SYS.APDueTerms; // the vendor keeps the first 15 characters
        APV.DUETYPE = SYS.APDUETYPE;
        APV.DUEDAYS = int32_t(SYS.APDUEDAYS.number().toInt());
    }
    if (c.discountTerms) {
        APV.DISCOUNTTERMS = SYS.APDiscTerms;
        APV.DISCTYPE = SYS.APDISCTYPE;
        APV.DISCDAYS = int32_t(SYS.APDISCDAYS.number().toInt());
        APV.DISCPERCENT = SYS.APDISCPERCENT;
    }
    if (c.salesTax)
        APV.SALESTAXPERCENT = SYS.DEFAULTAPTAX;
    if (c.stubDetailOff)
        APV.PRINTSTUBDETAIL = 0;
    if (c.accounts) {
        APV.APAccount = SYS.AccountsPayable;
        APV.SubcontractAccount = SYS.SubcontractsPayable;
    }
}

} // namespace

std::string listFilter(Ledger ledger, const std::vector<uint32_t>& ids)
{
    std::string f;
    for (uint32_t id : ids)
        f += (f.empty() ? "" : " or ") + std::string(idField(ledger)) + std::to_string(id);
    return f;
}

std::string selectionProblem(Ledger ledger, const DefaultsSelection& s)
{
    const std::string who = many(ledger);
    if (s.how == Chosen::List) {
        if (s.list.empty())
            return "The " + who + " list is empty, so no " + who + " is selected.|Add " + who +
                   "s with the list button, or choose All or Range.";
        const size_t length = listFilter(ledger, s.list).size();
        if (length > kViewFilterTextSize)
            return "The " + who + " list is too long: its " + std::to_string(s.list.size()) + " " + who + "s need " +
                   std::to_string(length) + " characters of selection, and " + std::to_string(kViewFilterTextSize) +
                   " is the most.|Shorten the list, or choose a Range.";
    }
    if (s.how == Chosen::Range && s.from && s.to && s.from > s.to)
        return "The range is empty: From (" + std::to_string(s.from) + ") comes after To (" + std::to_string(s.to) + ").";
    return {};
}

std::vector<uint32_t> listMembers(Ledger ledger, int64_t limitId)
{
    const std::string file = ledger == Ledger::Customers ? "ARLimits" : "APLimits";
    const std::string type = ledger == Ledger::Customers ? "CustomerID" : "VendorID";
    std::vector<uint32_t> ids;
    LIMLIST.clear();
    LL.LimitFile = file;
    LL.LimitID = int32_t(limitId);
    LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
    while (LIMLIST.next() == 0 && LL.LimitFile == file && LL.LimitID == int32_t(limitId)) {
        if (!(LL.LimitType == type))
            continue;
        uint32_t id = LL.NumericValue;
        if (id == 0) {
            const std::string t(LL.LimitValue.clip());
            if (!t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos)
                id = uint32_t(std::stoul(t));
        }
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

ForceOutcome forceDefaults(Ledger ledger, const DefaultChoices& choices, const DefaultsSelection& selection,
                           const ForceProgress& progress)
{
    ForceOutcome out;
    if (std::string why = selectionProblem(ledger, selection); !why.empty()) {
        out.failure = why;
        return out;
    }
    const bool customers = ledger == Ledger::Customers;
    data::File& file = customers ? static_cast<data::File&>(ARCUST) : static_cast<data::File&>(APVENDOR);
    const char* label = customers ? "ARCust" : "APVendor";
    const std::set<uint32_t> listed(selection.list.begin(), selection.list.end());
    auto selected = [&](uint32_t id) {
        switch (selection.how) {
        case Chosen::All: return true;
        case Chosen::Range: return (!selection.from || id >= selection.from) && (!selection.to || id <= selection.to);
        case Chosen::List: return listed.count(id) != 0;
        }
        return false;
    };
    const int64_t total = file.records();
    if (data::logout(5, {&file}) != 0) {
        out.failure = data::errorWithCode() + " Starting the update of " + label +
                      "|Another station is updating the " + many(ledger) + "s; nothing was changed.";
        return out;
    }
    auto stop = [&](const std::string& step) {
        out.failure = data::errorWithCode() + " " + step + "|Nothing was changed.";
        out.written = 0;
        (void)data::rollback();
        return out;
    };
    file.clear();
    if ((customers ? ARCUST.set(ARCUST.KeyCustomerID) : APVENDOR.set(APVENDOR.KeyVendorID)) != 0)
        return stop(std::string("Reading ") + label);
    int64_t done = 0;
    for (;;) {
        const int r = file.next();
        if (r == data::NoRecordErr)
            break;
        if (r != 0)
            return stop(std::string("Reading ") + label);
        ++done;
        if (progress)
            progress(done, total);
        if (!selected(customers ? ARC.CustomerID : APV.VendorID))
            continue;
        customers ? applyToCustomer(choices) : applyToVendor(choices);
        if (file.put() != 0)
            return stop(std::string("Saving ") + label);
        ++out.written;
    }
    if (data::commit() != 0) {
        out.failure = data::errorWithCode() + " Saving " + label + "|Nothing was changed.";
        out.written = 0;
        return out;
    }
    out.done = true;
    return out;
}

} // namespace crvm2::maint
