#pragma once
// Forcing the receivables or payables defaults of the settings record into existing customers
// or vendors: all of them, a range of ids, or the list kept with the window's limits record.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crvm2 {

void ForceARDefaults();      // "Force Customer Defaults"
void ForceAPDefaults();      // "Force Vendor Defaults"
void UpgradeAccountNumbers(); // the account-number upgrade's progress window, which converts nothing

} // namespace crvm2

namespace crvm2::maint {

enum class Ledger { Customers, Vendors };
enum class Chosen : uint8_t { All = 0, Range = 1, List = 2 };

struct DefaultChoices {
    bool taxRate = false, financeCharge = false;            // customers only
    bool dueTerms = false, discountTerms = false;
    bool salesTax = false, stubDetailOff = false, accounts = false; // vendors only
    bool any() const { return taxRate || financeCharge || dueTerms || discountTerms || salesTax || stubDetailOff || accounts; }
};

struct DefaultsSelection {
    Chosen how = Chosen::All;
    uint32_t from = 0, to = 0; // Range: 0 leaves that end open
    std::vector<uint32_t> list;
};

// The most a selection's filter text may hold.
constexpr size_t kViewFilterTextSize = 5000;

// The filter a List selection stands for: "ARC:CustomerID=4 or ARC:CustomerID=9".
std::string listFilter(Ledger ledger, const std::vector<uint32_t>& ids);
// Why a selection cannot run, as the user is told; empty when it can.
std::string selectionProblem(Ledger ledger, const DefaultsSelection& s);
// The ids of the list kept for a limits record in LIMLIST (open on this thread).
std::vector<uint32_t> listMembers(Ledger ledger, int64_t limitId);

struct ForceOutcome {
    bool done = false;
    std::string failure; // what stopped it, as the user is told; nothing was changed then
    int64_t written = 0;
};
using ForceProgress = std::function<void(int64_t done, int64_t total)>;

// Copies the chosen settings of the thread's SYSTEMS buffer into the selected records of
// ARCUST or APVENDOR (open on this thread), all in one transaction: any failure keeps none.
ForceOutcome forceDefaults(Ledger ledger, const DefaultChoices& choices, const DefaultsSelection& selection,
                           const ForceProgress& progress = {});

} // namespace crvm2::maint
