#pragma once
// The demo company while it is being made: its calendar, chart of accounts, masters and the
// ledger that every subsidiary posting goes through, so that control accounts, period balances
// and subsidiary totals come out of one set of postings.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/date.h"
#include "tools/demo/lib/rng.h"
#include "tools/demo/lib/table.h"

namespace demo {

enum class Size { Small, Medium, Large };

// How much of everything a size makes.
struct Scale {
    int months;       // of history, ending with the current month
    int customers;
    int vendors;      // a third of them subcontractors
    int jobs;
    int employees;
    int equipment;
    int arInvoices;   // job billings and service invoices over the whole history
    int apInvoices;
    int64_t commitEvery; // records per transaction
};
Scale scaleOf(Size s);

// Cost types in the order the job figures keep them.
inline constexpr std::array<char, 6> kCostTypes{'L', 'M', 'S', 'E', 'G', 'B'};
int costTypeIndex(char type);

struct Account {
    std::string number;
    std::string description;
    char type;   // C cash, V credit card, R receivable, P payable, B subcontracts payable, others below
    char normal; // D or C
};

// The accounts the postings name (indexes into Books::accounts).
struct Chart {
    int cash, payrollCash, card;
    int arTrade, arRetention;
    int apTrade, apSub, apRetention;
    int fedWithheld, stateWithheld, fica, unemployment, workersComp;
    int equipmentAsset, equity, retainedEarnings, currentEarnings;
    int jobIncome, jobIncomeClosed, serviceIncome, equipmentIncome, discountsEarned, otherIncome;
    std::array<int, 6> costOpen, costClosed; // by cost type
    int officeWages, payrollTaxes, rent, utilities, officeSupplies, insurance, equipmentRepairs, bankCharges;
};

struct CostCode {
    std::string code; // COSTCODELEN digits
    char type;
    std::string description;
    int64_t costToDate = 0; // cents, debits less credits of the job's cost lines
    int64_t unitsToDate = 0; // hundredths of an hour (labour)
    int64_t committed = 0;
};

struct Job {
    std::string id;
    std::string name;
    uint32_t customer;
    int firstMonth, lastMonth; // month indexes of the work
    int retentionPct;
    bool closed = false;
    bool active = true;
    int fpClosed = 0;
    crv::Date dateClosed = 0;
    int64_t billingPerInvoice = 0; // cents, an average: the job's costs with its markup spread over its billings
    std::vector<CostCode> codes;
    int64_t billed = 0, received = 0, retained = 0;
    int64_t retainageBilled = 0; // of retained, what the retention billings billed
    std::string address;         // of the site
    int64_t approvedChanges = 0;
    int64_t priorYearsCost = 0; // cost lines dated before this calendar year
    std::vector<int64_t> incomeByFP; // credit less debit on the job-income code, per period
    CostCode* code(char type); // the first code of the type
};

struct Customer {
    uint32_t id;
    std::string name;
    int termsDays;
};

struct Vendor {
    uint32_t id;
    std::string name;
    char kind; // M material, S subcontractor, E equipment rental, G general/overhead
    int retentionPct;
    int discountPct; // early-payment discount within 10 days
};

struct Employee {
    uint32_t id;
    std::string name;
    bool office;
    bool executive;
    int64_t rateCents; // per hour
};

struct Equipment {
    std::string id;
    std::string description;
    int64_t rateCents; // internal billing per hour
};

// One ledger line as the postings describe it; the ledger fills the rest.
struct Line {
    int account;
    char side; // D or C
    int64_t cents;
    std::string description{};
    uint32_t customer = 0, vendor = 0, employee = 0, arInvoice = 0, apInvoice = 0;
    Job* job = nullptr;
    CostCode* code = nullptr;    // a cost line of the job; null with job set: job income
    bool jobSubsidiary = true;   // false: names the job but is no job-ledger line (closing transfers)
    std::string checkNo{};
    std::string equipment{}, category{};
    int64_t units = 0;           // hundredths
};

// A cash-account line the bank has cleared, kept for the reconciliations.
struct ClearedLine {
    uint32_t record;
    crv::Date date;
    int statement; // month index of the statement that cleared it, -1: not cleared by today
    crv::Date clearedOn;
    int64_t signedCents;
    bool check;
    std::string checkNo, description;
};

class Progress;

struct Books {
    Size size;
    Scale scale;
    Rng rng;
    // The stream of the files filled after the rest of the books were first made: drawing from
    // it leaves every record drawn from `rng` as it was.
    Rng more;
    crv::Date today;
    crv::Date start;          // first day of the first month
    int currentFP;            // period of today
    int periods;              // on file: through the end of the current year
    int lastReconciled;       // month index of the last completed bank statement
    std::vector<crv::Date> monthStart; // by period - 1, through `periods`
    std::vector<Account> accounts;
    Chart chart{};
    std::vector<Customer> customers;
    std::vector<Vendor> vendors;
    std::vector<Employee> employees;
    std::vector<Equipment> equipment;
    std::vector<std::unique_ptr<Job>> jobs;
    std::vector<std::vector<Job*>> active; // jobs at work, by month index
    std::vector<std::vector<int64_t>> net; // [account][period - 1]: debits less credits
    std::vector<int> firstFP;              // [account]: first period with a line, 0 for none
    std::vector<std::vector<ClearedLine>> bank; // per reconciled cash account: cash, payrollCash
    // Costs of equipment by (equipment, category), per month: what the ledger lines name.
    std::map<std::pair<std::string, std::string>, std::vector<int64_t>> equipmentCosts;
    // The cost record (EQCOST) of each (equipment, category), numbered as the ledger first names
    // it: its lines carry that number as their subsidiary code.
    std::map<std::pair<std::string, std::string>, uint32_t> equipmentCostIds;
    // Every paycheck's journal: (payday, employee, journal number).
    struct Paycheck {
        crv::Date payday;
        uint32_t employee, journal;
    };
    std::vector<Paycheck> paychecks;
    Progress* progress = nullptr;

    Books(Size s, uint64_t seed, crv::Date today);

    int monthOf(crv::Date d) const;           // 0-based month index from start
    int fpOf(crv::Date d) const { return monthOf(d) + 1; }
    crv::Date monthEnd(int month) const { return crv::Date(monthStart[month + 1] - 1); }
    std::string fpLabel(int fp) const;
    crv::Date dayIn(int month);               // a working day of the month, not after today
    crv::Date dayIn(int month, Rng& from);    // the same, drawn from another stream

    // Journal entries: begin one, post its lines. The entry's lines share its journal number.
    void entry(const char* journal, crv::Date date);
    uint32_t post(const Line& l); // returns GLT:RecordID
    uint32_t lastJournalNo() const { return journalNo_; }

    // Counts a written record, committing and beginning a new transaction every so often.
    void wrote(int64_t n = 1);

    Table& gl();

private:
    std::unique_ptr<Table> gl_;
    const char* journal_ = "G/J";
    crv::Date entryDate_ = 0;
    uint32_t journalNo_ = 0, record_ = 0;
    int lineNo_ = 0;
    int64_t sinceCommit_ = 0;
};

// Progress lines on stderr (medium and large).
class Progress {
public:
    explicit Progress(bool on);
    void step(const std::string& what);
    double seconds() const;

private:
    bool on_;
    int64_t start_;
};

// The parts of the books, in the order generate() runs them.
void writeSettings(Books& b);
void writeChart(Books& b);
void writeStatement(Books& b);
// The financial overview's categories on the first statement format: block word, line id.
inline constexpr std::pair<int, int> kStandardOverviewLines[] = {{0, 17}, {3, 6},   {4, 9},   {8, 10}, {9, 11},
                                                                 {10, 13}, {11, 14}, {13, 15}, {18, 16}, {19, 18}, {20, 19},
                                                                 {21, 20}, {22, 21}, {23, 22}, {24, 23}}; // the income-statement layout over the chart
void makeMasters(Books& b);
void writePayables(Books& b);
void writePayroll(Books& b);
void writeEquipmentUse(Books& b);
void writeReceivables(Books& b);
void writeCashAndCard(Books& b);
void writeJobs(Books& b);
void writeJobManagers(Books& b); // a project manager and a superintendent on every job
void writeProjectDocs(Books& b); // submittals, punch lists, calls and RFIs on a few jobs
void writeAttachments(Books& b); // the file cabinet's documents and notes on a few masters
void writeSuspects(Books& b);
void writeReconciliations(Books& b);
void writeBalances(Books& b);
void writeViews(Books& b);  // saved Lensgrid views of every accounting module
void writeContacts(Books& b); // the contact manager's companies: the customers and vendors
void writeEmployeeRecords(Books& b); // filing statuses, posted periods and pay histories of the employees
void writeForms(Books& b, const std::string& folder); // the users' form rights and the standard forms
void writePostingLog(Books& b); // postings, back-ups and a direct-deposit run with its ACH file
void writeSalesTax(Books& b);   // tax codes, local items, state rates and postal codes
void writeLedgerRights(Books& b); // who sets up the chart of accounts and designs the statements
void writeDirectDeposit(Books& b); // checking accounts with their bank, the staff paid by direct deposit
// Written last, from Books::more.
void writeCostDictionary(Books& b); // the dictionary of the cost codes the budgets use
void writeInventory(Books& b);      // stock items, their locations and the quantities there
void writeSalesDocuments(Books& b); // quotes and sales orders of stock items, with their lines
void writeShipTos(Books& b);        // a ship-to address at each job's site
void writeActivities(Books& b);     // calls and meetings with the contacts
void writePayrollSetup(Books& b);   // deductions, fringes, state and local taxes, unions, timesheets
// The staff the direct-deposit run pays: the office first, six in all.
std::vector<const Employee*> directDepositStaff(const Books& b);
// An equipment cost record's id as stored: a letter first, so no customer, vendor or employee
// number that the ledger also keeps as a subsidiary code can be taken for it.
inline std::string equipmentCostRecord(uint32_t n) { return "E" + std::to_string(10000 + n); }

// The aging bucket of an amount due on `due`: 0 not yet due, 1 to 30 days past due, ... 5 over 120.
int agingBucket(crv::Date due, crv::Date today);
// One invoice of each past-due bucket, so that every size shows the whole aging: the last
// invoice (in the given order) of each bucket.
template <class Invoices, class Due> std::vector<size_t> oneOfEachBucket(const Invoices& v, crv::Date today, Due due)
{
    std::vector<size_t> picked;
    bool have[6] = {};
    for (size_t i = v.size(); i-- > 0;) {
        const int k = agingBucket(due(v[i]), today);
        if (k > 0 && !have[k]) {
            have[k] = true;
            picked.push_back(i);
        }
    }
    return picked;
}

// Text helpers.
std::string pad(const std::string& s, size_t width); // blank padded to width
std::string digits(int64_t n, int width);          // zero padded
// Joins text (GCC 12 warns falsely on "literal" + temporary string).
std::string cat(std::initializer_list<std::string_view> parts);

} // namespace demo
