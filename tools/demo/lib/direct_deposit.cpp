// The direct-deposit side of the books: the checking accounts with their bank details, the
// account direct deposits are paid from, and the staff the demo's direct-deposit run pays.
#include <stdexcept>

#include "crvdata/GLBANK.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/PREMP.h"
#include "crvdata/SYSTEMS.h"
#include "tools/demo/lib/books.h"
#include "tools/demo/lib/table.h"

namespace demo {

std::vector<const Employee*> directDepositStaff(const Books& b)
{
    std::vector<const Employee*> staff;
    for (const bool office : {true, false})
        for (const Employee& e : b.employees)
            if (e.office == office && staff.size() < 6)
                staff.push_back(&e);
    return staff;
}

namespace {

void check(int e, const char* what)
{
    if (e != 0)
        throw std::runtime_error(std::string("cannot write the direct-deposit ") + what);
}

} // namespace

void writeDirectDeposit(Books& b)
{
    using namespace crvdata;
    // Both cash accounts are checking accounts at the company's bank.
    Table bank(GLBANK);
    check(GLMASTER.open(), "checking accounts");
    for (const int account : {b.chart.cash, b.chart.payrollCash}) {
        const std::string number = b.accounts[size_t(account)].number;
        GLMASTER.clear();
        GLM.AccountNumber = number;
        check(GLMASTER.fetch(GLMASTER.KeyAccount), "checking accounts");
        GLM.CheckingAccount = "1";
        check(GLMASTER.put(), "checking accounts");
        bank.clear()
            .set("Account1", number)
            .set("BankName", "First Harbor Bank")
            .set("RoutingNumber", "091000019")
            .set("BankAccount", account == b.chart.cash ? "1234567890" : "1234567891")
            .add();
    }
    GLMASTER.close();

    check(PREMP.open(), "employees");
    for (const Employee* e : directDepositStaff(b)) {
        PREMP.clear();
        PRE.EmployeeID = uint16_t(e->id);
        check(PREMP.fetch(PREMP.KeyEmployeeID), "employees");
        PRE.DirectDeposit = 1;
        check(PREMP.put(), "employees");
    }
    PREMP.close();

    // Direct deposits are paid from the payroll account.
    check(SYSTEMS.open(), "settings");
    SYSTEMS.set();
    check(SYSTEMS.next(), "settings");
    SYS.PRDDCash = b.accounts[size_t(b.chart.payrollCash)].number;
    check(SYSTEMS.put(), "settings");
    SYSTEMS.close();
}

} // namespace demo
