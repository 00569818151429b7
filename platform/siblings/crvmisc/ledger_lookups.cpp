#include "platform/siblings/crvmisc/ledger_lookups.h"

#include <algorithm>
#include <array>

#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/least_list.h"

namespace crvmisc {

using namespace crvdata;
using crv::ref;

namespace {

std::string digitsOf(const std::string& s)
{
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// An account number is its segments' digits, optionally with a dash between segments.
std::string accountShape()
{
    const std::string number(GLM.AccountNumber.clip());
    if (number.find_first_not_of("0123456789-") != std::string::npos)
        return "An account number holds digits only (a dash may part its segments).";
    const int total = ACCNUMLEN[0] + ACCNUMLEN[1] + ACCNUMLEN[2];
    if (total > 0 && int(digitsOf(number).size()) != total) {
        std::string parts = std::to_string(ACCNUMLEN[0]);
        for (size_t i = 1; i < 3; ++i)
            if (ACCNUMLEN[i])
                parts += " + " + std::to_string(ACCNUMLEN[i]);
        return "Account numbers of this company have " + std::to_string(total) + " digits (" + parts +
               ", as the General Ledger options set them).";
    }
    return {};
}

// Whether a file of the ledger holds a record of the account, read through an object of its own.
template <class Record, class Fill>
bool used(const crv::data::FileDesc& desc, crv::data::KeyRef key, Fill fill)
{
    Record r{};
    crv::data::File f(desc, &r);
    if (f.open() != 0)
        return true; // unreadable: not safe to delete
    fill(r);
    bool found = f.set(key, key) == 0 && f.next() == 0;
    if (found) {
        Record wanted{};
        fill(wanted);
        found = wanted.AccountNumber == r.AccountNumber;
    }
    f.close();
    return found;
}

LeastList chart(const char* procedure, const char* title)
{
    LeastList l;
    l.file = []() -> crv::data::File& { return GLMASTER; };
    l.browse = procedure, l.title = title, l.form = "UpdateGLAccount", l.one = "Account";
    l.key = GLMASTER.KeyAccount;
    l.icon = "gl.ico";
    LeastField number{"Account", ref(GLM.AccountNumber), "GLM:AccountNumber", "s12", 56, 'L', Holds::Key};
    number.check = accountShape;
    LeastField type{"Type", ref(GLM.AccountType), "GLM:AccountType", "s1", 24, 'L', Holds::Required};
    type.choices = "Asset|#A|Cash|#C|Receivable|#R|Liability|#L|Payable|#P|Subcontracts Payable|#B|"
                   "Credit Card|#V|Equity|#Q|Income|#S|Job Cost|#J|Expense|#X";
    LeastField normal{"Normal Balance", ref(GLM.DebitCredit), "GLM:DebitCredit", "s1", 0, 'L', Holds::Required};
    normal.choices = "Debit|#D|Credit|#C";
    LeastField active{"Active", ref(GLM.Active), "GLM:Active", "n1", 0};
    active.flag = true;
    l.fields = {number,
                {"Description", ref(GLM.Description), "GLM:Description", "s40", 160, 'L', Holds::Required},
                type,
                normal,
                active,
                {"Next Check Number", ref(GLM.NextCheck), "GLM:NextCheck", "n_15b", 0, 'R'},
                {"Bank Charge Account", ref(GLM.BankChargeAccount), "GLM:BankChargeAccount", "s12", 0, 'L', Holds::Account},
                {"Credit Limit", ref(GLM.CreditLimit), "GLM:CreditLimit", "n-15.2b", 0, 'R'},
                {"Credit Limit Warning", ref(GLM.CREDITLIMITWARNING), "GLM:CREDITLIMITWARNING", "n-15.2b", 0, 'R'}};
    l.prime = [] {
        // Record ids number the chart in the order accounts were made (some reports walk it so).
        GLMASTER_Record r{};
        crv::data::File f(GLMASTER_desc, &r);
        int32_t top = 0;
        if (f.open() == 0) {
            f.set();
            while (f.next() == 0)
                top = std::max(top, r.RecordID);
            f.close();
        }
        GLM.RecordID = top + 1;
        GLM.Active = 1;
        GLM.AccountType = "A";
        GLM.DebitCredit = "D";
    };
    l.checkDelete = [] {
        const crv::Str<12> account = GLM.AccountNumber;
        const bool balances = used<GLBAL_Record>(GLBAL_desc, GLBAL.KeyAccountNumber,
                                                 [&](GLBAL_Record& r) { r.AccountNumber = account; });
        const bool lines = used<GLTRANS_Record>(GLTRANS_desc, GLTRANS.KeyAccountNumber,
                                                [&](GLTRANS_Record& r) { r.AccountNumber = account; });
        if (balances || lines)
            return "Account " + account.str() + " has ledger " + (lines ? "lines" : "balances") +
                   " and cannot be deleted.|Make it inactive instead.";
        return std::string();
    };
    return l;
}

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The last stored period: its number and end date (0 and 0 when there is none).
std::pair<uint16_t, crv::Date> lastPeriod()
{
    GLFISCAL_Record r{};
    crv::data::File f(GLFISCAL_desc, &r);
    std::pair<uint16_t, crv::Date> last{0, crv::Date{}};
    if (f.open() != 0)
        return last;
    f.set();
    while (f.next() == 0)
        if (r.FiscalPeriod > last.first)
            last = {r.FiscalPeriod, r.EndDate};
    f.close();
    return last;
}

std::string two(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }

// Adds the twelve monthly periods of the fiscal year that begins on first, numbered after the
// last period on file; "" when they were all stored, else what went wrong (none stored then).
std::string makeYear(crv::Date first)
{
    const auto [lastNumber, lastEnd] = lastPeriod();
    if (crv::day(first) != 1)
        return "A fiscal year begins on the first day of a month.";
    if (lastNumber && first.days <= lastEnd.days)
        return "The periods on file run to " + crv::format(crv::Value(lastEnd.days), "@d2") +
               ".|A new fiscal year begins after that.";
    if (int(lastNumber) + 12 > 0xFFFF)
        return "There is no room for more fiscal periods.";
    GLFISCAL_Record r{};
    crv::data::File f(GLFISCAL_desc, &r);
    if (f.open() != 0)
        return "The fiscal periods could not be opened (" + crv::data::error() + ").";
    if (crv::data::logout(2, {&f}) != 0) {
        const std::string why = crv::data::error();
        f.close();
        return "The fiscal periods could not be locked (" + why + ").";
    }
    int year = crv::year(first), month = crv::month(first);
    std::string failed;
    for (int i = 0; i < 12 && failed.empty(); ++i) {
        const crv::Date end = crv::date(month + 1, 0, year); // day 0: the month's last day
        f.clear();
        r.FiscalPeriod = uint16_t(lastNumber + i + 1);
        r.Description = std::string(kMonths[month - 1]) + " " + std::to_string(year);
        r.FPLabel = two(month) + "/" + two(year % 100);
        r.EndDate = end;
        r.PeriodDate = end;
        r.Quarter = uint8_t(i / 3 + 1);
        if (f.add() != 0)
            failed = crv::data::error();
        if (++month > 12)
            month = 1, ++year;
    }
    if (failed.empty() && crv::data::commit() != 0)
        failed = crv::data::error();
    if (!failed.empty() && crv::data::rollback() != 0)
        failed += "; undoing it failed too: " + crv::data::error();
    f.close();
    return failed.empty() ? std::string() : "The fiscal periods could not be saved (" + failed + ").|None was added.";
}

// "Make Fiscal Year": the first day of the year asked, its twelve periods added.
void askYear(crv::BrowseClass& browse)
{
    const auto [lastNumber, lastEnd] = lastPeriod();
    crv::Date first = lastNumber ? crv::Date{lastEnd.days + 1} : crv::date(1, 1, crv::year(crv::today()));
    crv::Window w("MakeFiscalYear", "Make Fiscal Year");
    w.icon = "gl.ico";
    w.prompt("First Day of the Fiscal Year:");
    const int entry = w.entry({ref(first), "LOC:FirstDay"}, "@d2");
    w.string("Twelve monthly periods are added, numbered after the last period on file.");
    const int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.close();
        } else if (w.field() == ok) {
            w.update();
            const std::string why = first.days ? makeYear(first) : std::string("Enter the first day of the fiscal year.");
            if (why.empty()) {
                w.close();
            } else {
                crv::message(why, "Make Fiscal Year", crv::Icon::Exclamation);
                w.select(entry);
            }
        }
    }
    browse.reset();
}

LeastList periods(const char* procedure, const char* title)
{
    LeastList l;
    l.file = []() -> crv::data::File& { return GLFISCAL; };
    l.browse = procedure, l.title = title, l.form = "UpdateGLFiscal", l.one = "Fiscal Period";
    l.key = GLFISCAL.KeyFiscalPeriodDown;
    l.icon = "gl.ico";
    LeastField quarter{"Quarter", ref(GLF.Quarter), "GLF:Quarter", "n1", 0, 'R', Holds::Required};
    quarter.check = [] { return GLF.Quarter <= 4 ? std::string() : std::string("A quarter is 1, 2, 3 or 4."); };
    l.fields = {{"Period", ref(GLF.FiscalPeriod), "GLF:FiscalPeriod", "n5", 30, 'L', Holds::Key},
                {"Label", ref(GLF.FPLabel), "GLF:FPLabel", "s5", 30, 'L', Holds::Required},
                {"Description", ref(GLF.Description), "GLF:Description", "s15", 70},
                {"Ending", ref(GLF.EndDate), "GLF:EndDate", "d1", 44, 'L', Holds::Required},
                {"Statement Date", ref(GLF.PeriodDate), "GLF:PeriodDate", "d1", 0},
                quarter};
    // A period ends after the one before it and before the one after it.
    l.checkRecord = [] {
        GLFISCAL_Record r{};
        crv::data::File f(GLFISCAL_desc, &r);
        if (f.open() != 0)
            return std::string();
        std::string why;
        f.set();
        while (why.empty() && f.next() == 0) {
            if (r.FiscalPeriod == GLF.FiscalPeriod)
                continue;
            if ((r.FiscalPeriod < GLF.FiscalPeriod && r.EndDate.days >= GLF.EndDate.days) ||
                (r.FiscalPeriod > GLF.FiscalPeriod && r.EndDate.days <= GLF.EndDate.days))
                why = "Period " + std::to_string(r.FiscalPeriod) + " ends " + crv::format(crv::Value(r.EndDate.days), "@d2") +
                      ".|Periods end one after another in the order of their numbers.";
        }
        f.close();
        if (why.empty() && GLF.PeriodDate.days == 0)
            GLF.PeriodDate = GLF.EndDate;
        return why;
    };
    l.prime = [] {
        const auto [lastNumber, lastEnd] = lastPeriod();
        GLF.FiscalPeriod = uint16_t(lastNumber + 1);
        GLF.Quarter = 1;
    };
    static int makeYearButton = 0;
    l.declare = [](crv::WindowManager& w) {
        makeYearButton = w.window().button("Make Fiscal &Year...");
    };
    l.accepted = [](crv::WindowManager&, crv::BrowseClass& b, int feq) {
        if (feq != makeYearButton)
            return false;
        askYear(b);
        return true;
    };
    return l;
}

} // namespace

void chartOfAccounts(const char* procedure, const char* title) { leastList(chart(procedure, title)); }

void fiscalPeriods(const char* procedure, const char* title) { leastList(periods(procedure, title)); }

void LOOKUPGLMASTER() { leastList(chart("LookupGLMaster", "Select an Account")); }

void SETUPGLACCOUNTS() { leastList(chart("SetupGLAccounts", "Chart of Accounts")); }

void LOOKUPGLFISCAL() { leastList(periods("LookupGLFiscal", "Select a Fiscal Period")); }

} // namespace crvmisc
