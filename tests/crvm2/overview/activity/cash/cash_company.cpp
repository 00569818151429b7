#include "cash_company.h"

#include <sqlite3.h>

#include <cstdlib>

#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQLOG.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/catalog.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace cashtest {

using namespace crvdata;

namespace {

void account(const char* number, const char* description, const char* type, const char* limit = "0",
             const char* warning = "0", int active = 1)
{
    row(GLMASTER, [&] {
        GLM.AccountNumber = number;
        GLM.Description = description;
        GLM.AccountType = type;
        GLM.CreditLimit = num(limit);
        GLM.CREDITLIMITWARNING = num(warning);
        GLM.Active = uint8_t(active);
    });
}

void balance(const char* number, uint16_t period, const char* net, const char* running)
{
    row(GLBAL, [&] {
        GLBAL_.AccountNumber = number;
        GLBAL_.FiscalPeriod = period;
        GLBAL_.Balance = num(net);
        GLBAL_.RunningBalance = num(running);
    });
}

void line(uint32_t id, const char* account, int period, const char* journal, int journalNo, int lineNo,
          const char* cd, const char* amount, const char* description, int voided = 0)
{
    row(GLTRANS, [&] {
        GLT.RecordID = id;
        GLT.AccountNumber = account;
        GLT.FiscalPeriod = crv::Number(period);
        GLT.FiscalPeriodLabel = period == 18 ? "JUN26" : period == 17 ? "MAY26" : "JUL26";
        GLT.JournalID = journal;
        GLT.JournalNo = crv::Number(journalNo);
        GLT.LineNo = crv::Number(lineNo);
        GLT.CreditDebit = cd;
        GLT.Amount = num(amount);
        GLT.Description = description;
        GLT.TransDate = crv::date(6, 1, 2026);
        GLT.VOIDED = voided;
    });
}

} // namespace

void writeCashCompany()
{
    const struct {
        uint16_t period;
        const char *label, *description;
    } periods[] = {{17, "MAY26", "May 2026"}, {18, "JUN26", "June 2026"}, {19, "JUL26", "July 2026"}};
    for (const auto& p : periods)
        row(GLFISCAL, [&] {
            GLF.FiscalPeriod = p.period;
            GLF.FPLabel = p.label;
            GLF.Description = p.description;
        });

    account("1000", "Operating Cash", "C");
    account("1010", "Payroll Cash", "C");
    account("1020", "Old Savings", "C", "0", "0", 0);
    account("4000", "Contract Income", "I");
    account("2050", "Visa", "V", "5000.00", "4000.00");
    account("2060", "Amex", "V");
    account("2070", "MasterCard", "V", "3000.00", "1000.00");
    account("2080", "Discover", "V", "3000.00", "1000.00");
    account("2090", "Store Card", "V", "2000.00");
    balance("1000", 18, "500.00", "12500.00");
    balance("1000", 19, "250.00", "12750.00");
    balance("1000", 16, "100.00", "11900.00"); // a period with no record of its own
    balance("1010", 18, "0", "800.00");        // none in the last period
    balance("1020", 19, "0", "-25.50");
    balance("4000", 19, "0", "-90000.00");
    balance("2050", 18, "0", "-4200.00");
    balance("2050", 19, "0", "-4500.00");
    balance("2070", 19, "0", "-1000.00");
    balance("2080", 19, "0", "-1000.01");
    balance("2090", 19, "0", "150.00");

    line(1, "1000", 17, "CR", 3, 1, "D", "300.00", "May deposit");
    line(2, "1000", 18, "CR", 4, 1, "D", "1000.00", "June deposit");
    line(3, "1000", 18, "CD", 9, 2, "C", "400.00", "Check to supplier", 1);
    line(4, "1000", 18, "CD", 9, 3, "C", "100.00", "");
    line(5, "2050", 18, "CC", 2, 1, "C", "75.00", "Fuel");
    line(6, "4000", 18, "G/J", 5, 1, "C", "10.00", "Adjust income");
    line(7, "1000", 18, "G/J", 5, 2, "D", "10.00", "Adjust cash");
    line(8, "1010", 18, "G/J", 7, 2, "C", "20.00", "Second line");
    line(9, "1010", 18, "G/J", 7, 1, "D", "20.00", "First line");
}

void writeDocuments()
{
    row(ARCUST, [] { ARC.CustomerID = 1, ARC.CustomerName = "Alder Homes"; });
    for (uint32_t id : {101u, 103u, 102u})
        row(ARINV, [&] {
            ARI.InvoiceID = id;
            ARI.CustomerID = 1;
            ARI.InvoiceNo = "A-" + std::to_string(id);
            ARI.Amount = crv::Number(int(id) * 10);
        });
    row(ARRCPT, [] { ARR.ReceiptNumber = 50, ARR.CustomerID = 1, ARR.Amount = num("100.00"); });
    row(ARRCPT, [] { ARR.ReceiptNumber = 51, ARR.CustomerID = 0, ARR.MiscSource = "Walk-in", ARR.Amount = num("5.00"); });
    row(APVENDOR, [] { APV.VendorID = 7, APV.VendorName = "Birch Supply"; });
    row(APINV, [] { API.InvoiceID = 300, API.VendorID = 7, API.InvoiceNo = "B-300", API.ApprovedAmount = num("900.00"); });
    row(APINV, [] { API.InvoiceID = 301, API.VendorID = 7, API.InvoiceNo = "B-301", API.ApprovedAmount = num("50.00"); });
    row(APINVPMT, [] { APIP.RecordID = 1, APIP.InvoiceID = 300, APIP.AmountPaid = num("900.00"), APIP.CheckNo = "5001"; });
    row(PREMP, [] { PRE.EmployeeID = 10, PRE.FullName = "Dana Field", PRE.LastName = "Field", PRE.Executive = 0; });
    row(PREMP, [] { PRE.EmployeeID = 11, PRE.FullName = "Evan Boss", PRE.LastName = "Boss", PRE.Executive = 1; });
    row(PRTRANS, [] {
        PRTR.TransID = 400, PRTR.EmployeeID = 10, PRTR.CheckNo = "7001";
        PRTR.RegHours = num("40"), PRTR.OvtHours = num("2"), PRTR.PremiumHours = num("1"), PRTR.VacationHours = num("8");
        PRTR.RegEarnings = num("1000.00"), PRTR.OvtEarnings = num("75.00"), PRTR.PremiumEarnings = num("30.00");
        PRTR.NetPay = num("850.00");
    });
    row(PRTRANS, [] { PRTR.TransID = 401, PRTR.EmployeeID = 11, PRTR.CheckNo = "7002", PRTR.NetPay = num("5000.00"); });
    row(EQHEADER, [] { EQH.EquipmentID = "EX-1", EQH.Description = "Excavator", EQH.UsageUnit = "HR"; });
    row(EQHEADER, [] { EQH.EquipmentID = "SK-2", EQH.Description = "Skid Steer", EQH.UsageUnit = "HR"; });
    row(EQCODE, [] { EQD.CategoryID = "REPAIR", EQD.Description = "Repairs"; });
    row(JCHEADER, [] { JCH.JobID = "J100", JCH.JobName = "Main Street"; });
    row(JCCOST, [] {
        JCC.JobID = "J100", JCC.CostCode = "0100", JCC.CostType = "E", JCC.Description = "Site work";
        JCC.JobEntryMask = std::string(crv::Str<10>("J100").view()) + std::string(crv::Str<14>("0100E").view());
    });
    row(GLMASTER, [] { GLM.AccountNumber = "6100", GLM.Description = "Equipment Expense", GLM.AccountType = "E"; });
    row(PREMP, [] { PRE.EmployeeID = 12, PRE.FullName = "Fran Driver"; });
    const struct {
        uint32_t id;
        int journal;
        const char *type, *account, *job, *code, *category;
        uint16_t employee;
    } logs[] = {{1, 20, "G/L Account", "6100", "", "", "", 12},
                {2, 22, "Job", "", "J100", "0100E", "", 0},
                {3, 21, "Equipment", "", "", "", "REPAIR", 0},
                {4, 23, "Maintenance", "", "", "", "REPAIR", 0},
                {5, 19, "Other", "", "", "", "", 0}};
    for (const auto& l : logs)
        row(EQLOG, [&] {
            EQL.LOGID = l.id;
            EQL.EquipmentID = "EX-1";
            EQL.JournalNumber = crv::Number(l.journal);
            EQL.DetailType = l.type;
            EQL.GLAccount = l.account;
            EQL.JobID = l.job;
            EQL.CostCode = l.code;
            EQL.Category = l.category;
            // The equipment charged: the skid steer, for the entry charged to equipment.
            EQL.ChargedEquipmentID = std::string(l.type) == "Equipment" ? "SK-2" : "";
            EQL.EmployeeID = l.employee;
            EQL.Units = num("3.50");
            EQL.AdjustedAmount = num("420.00");
        });
}

void CashTest::SetUp()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    crvdata::registerAllFiles();
    crv::setTestClock(crv::date(6, 15, 2026), 1);
    company = std::make_unique<crv::test::TempCompany>();
    crvdata::resetGlobals();
    crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) {
        r.CURRENTFISCALPERIOD = 18;
        r.CurrentFPLabel = "JUN26";
    });
    crvdata::USERID = "ADM";
    crvm2::OvViewKind = "";
}

void CashTest::TearDown()
{
    company.reset();
    crv::clearTestClock();
}

void CashTest::run(crv::Script script, const std::function<void()>& proc)
{
    crv::HeadlessDisplay hd(std::move(script));
    crv::runMain(proc);
    hd.check();
    readings = hd.readings();
}

std::string CashTest::reading(const std::string& name) const
{
    for (auto& [n, text] : readings)
        if (n == name)
            return text;
    return "<no reading " + name + ">";
}

std::vector<std::string> CashTest::query(const std::string& sql) const
{
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(company->database().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        std::string r;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            r += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
        out.push_back(r);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

} // namespace cashtest
