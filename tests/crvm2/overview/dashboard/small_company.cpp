#include "small_company.h"

#include <gtest/gtest.h>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvdata/SYSTEMS.h"
#include "tests/platform/crvdata/open_company.h"

namespace ovtest {
namespace {

using namespace crvdata;

crv::Number num(const char* text) { return *crv::Number::parse(text); }

template <class Fill>
void row(crv::data::File& f, Fill fill)
{
    ASSERT_EQ(f.open(), 0) << f.name();
    f.clear();
    fill();
    ASSERT_EQ(f.add(), 0) << f.name();
    f.close();
}

crv::Date daysAgo(int n) { return crv::Date(int32_t(testToday()) - n); }

void invoice(uint32_t id, uint32_t customer, const char* status, int fp, crv::Date invoiced, crv::Date due,
             const char* amount, const char* retention = "0")
{
    row(ARINV, [&] {
        ARI.InvoiceID = id;
        ARI.CustomerID = customer;
        ARI.PayStatusFlag = status;
        ARI.FPPosted = fp;
        ARI.InvoiceDate = invoiced;
        ARI.DueDate = due;
        ARI.Amount = num(amount);
        ARI.Retention = num(retention);
    });
}

void application(uint32_t invoiceId, uint32_t receipt, const char* amount, const char* retention = "0")
{
    row(ARINVREC, [&] {
        ARIR.InvoiceID = invoiceId;
        ARIR.ReceiptNumber = receipt;
        ARIR.AmountReceived = num(amount);
        ARIR.RetentionReceived = num(retention);
    });
}

void receipt(uint32_t number, uint16_t fp, crv::Date on, const char* amount, const char* retention = "0",
             uint8_t misc = 0, uint32_t voidId = 0)
{
    row(ARRCPT, [&] {
        ARR.ReceiptNumber = number;
        ARR.FPPosted = fp;
        ARR.ReceiptDate = on;
        ARR.Amount = num(amount);
        ARR.RetentionPaid = num(retention);
        ARR.MiscReceipt = misc;
        ARR.VoidID = voidId;
    });
}

void vendorInvoice(uint32_t id, uint32_t vendor, const char* status, crv::Date due, const char* approved,
                   const char* paid = "0", const char* retention = "0", int fp = 18, int32_t po = 0)
{
    row(APINV, [&] {
        API.InvoiceID = id;
        API.VendorID = vendor;
        API.PayStatusFlag = status;
        API.DueDate = due;
        API.ApprovedAmount = num(approved);
        API.Payments = num(paid);
        API.Retention = num(retention);
        API.FPPosted = fp;
        API.POID = po;
        if (id == 7) { // a discount still open, part of it taken
            API.Discount = 12;
            API.DiscountTaken = 5;
            API.DiscountExpires = daysAgo(-3);
        }
    });
}

void balance(const char* account, uint16_t period, const char* running, const char* net)
{
    row(GLBAL, [&] {
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = period;
        GLBAL_.RunningBalance = num(running);
        GLBAL_.Balance = num(net);
    });
}

void job(const char* id, uint8_t closed, uint8_t active, uint8_t fpClosed, const char* contract, const char* billed,
         const char* received, const char* retained)
{
    row(JCHEADER, [&] {
        JCH.JobID = id;
        JCH.Closed = closed;
        JCH.Active = active;
        JCH.FPClosed = fpClosed;
        JCH.CurrentContract = num(contract);
        JCH.Billed = num(billed);
        JCH.Received = num(received);
        JCH.Retained = num(retained);
    });
}

void costLine(const char* jobId, const char* code, const char* cost)
{
    row(JCCOST, [&] {
        JCC.JobID = jobId;
        JCC.CostCode = code;
        JCC.CostType = "L";
        JCC.JobEntryMask = std::string(jobId) + code;
        JCC.CostToDate = num(cost);
        JCC.CurrentBudget = num(cost) * crv::Number(2);
    });
}

void ledger(const char* jobId, int period, const char* code, const char* journal, const char* cd, const char* amount)
{
    row(GLTRANS, [&] {
        GLT.JobID = jobId;
        GLT.FiscalPeriod = period;
        GLT.CostCode = code;
        GLT.JournalID = journal;
        GLT.CreditDebit = cd;
        GLT.Amount = num(amount);
        GLTRANS.primeAutoInc();
    });
}

} // namespace

void writeSmallCompany()
{
    row(SYSTEMS, [] {
        SYS.AgingPeriod1 = 30;
        SYS.AgingPeriod2 = 60;
        SYS.AgingPeriod3 = 90;
        SYS.AgingPeriod4 = 120;
        SYS.AgingPeriod5 = 150;
        SYS.CURRENTFISCALPERIOD = int(kCurrentPeriod);
        SYS.MULTIPLESTATEMENTS = 0;
    });
    for (uint16_t k = 1; k <= 20; ++k)
        row(GLFISCAL, [&] {
            const int m = (k - 1) % 12 + 1, y = 2025 + (k - 1) / 12;
            GLF.FiscalPeriod = k;
            GLF.EndDate = crv::date(m, crv::daysInMonth(m, y), y);
            GLF.Description = "Month " + std::to_string(m) + "/" + std::to_string(y);
            GLF.FPLabel = std::string("JFMAMJJASOND").substr(size_t(m - 1), 1) + "-" + std::to_string(y % 100);
        });

    // Customers: 4 has no activity but stale flags, which must be cleared once.
    for (uint32_t c = 1; c <= 4; ++c)
        row(ARCUST, [&] {
            ARC.CustomerID = c;
            ARC.CustomerName = "Customer " + std::to_string(c);
            if (c == 4) {
                ARC.Aging2 = 1;
                ARC.Ytd = 1;
            }
        });
    const crv::Date jan = crv::date(1, 20, 2026), old = crv::date(3, 1, 2025);
    invoice(1, 1, "O", 17, jan, daysAgo(-5), "1000.00", "100.00"); // not yet due, with retention
    invoice(2, 1, "O", 16, jan, daysAgo(30), "500.00");            // exactly 30 days: bucket 1
    invoice(3, 2, "O", 14, jan, daysAgo(31), "800.00", "80.00");   // 31 days: bucket 2
    invoice(4, 2, "O", 5, old, daysAgo(200), "300.00");            // over 120 days
    invoice(5, 3, "P", 12, jan, daysAgo(120), "450.00");           // paid this year: billings only
    invoice(6, 3, "o", 18, daysAgo(2), daysAgo(-28), "0.00");      // nothing billed, still this period
    invoice(7, 2, "P", 3, old, old, "999.00");                     // paid last year: not read
    invoice(8, 1, "O", 18, daysAgo(1), daysAgo(95), "250.00");     // this period, 95 days overdue
    application(1, 101, "400.00", "40.00");
    application(2, 101, "300.00");
    application(3, 102, "100.00");
    application(5, 103, "450.00");
    application(7, 90, "999.00");
    receipt(101, 18, daysAgo(3), "700.00", "40.00"); // applied in full
    receipt(102, 17, daysAgo(40), "130.00"); // 30 of it unapplied
    receipt(103, 12, jan, "450.00");
    receipt(104, 18, daysAgo(1), "75.00", "0", 1);   // miscellaneous: this period's receipts only
    receipt(105, 18, daysAgo(1), "60.00", "0", 0, 9); // voided: not read
    row(ARRCPT, [&] {                                 // a refund paid out of an overpayment
        ARR.ReceiptNumber = 106;
        ARR.FPPosted = 16;
        ARR.ReceiptDate = daysAgo(70);
        ARR.Amount = 40;
        ARR.RefundAmount = 15;
        ARR.RefundTransGroup = 3;
    });

    // Vendors: 3 has stale flags and nothing open.
    for (uint32_t v = 1; v <= 3; ++v)
        row(APVENDOR, [&] {
            APV.VendorID = v;
            APV.VendorName = "Vendor " + std::to_string(v);
            if (v == 3)
                APV.Aging60 = 1;
        });
    vendorInvoice(1, 1, "O", daysAgo(0), "100.00");               // due today: current only
    vendorInvoice(2, 1, "O", daysAgo(-1), "200.00", "50.00");     // due tomorrow
    vendorInvoice(3, 1, "U", daysAgo(-7), "300.00");              // due in exactly a week
    vendorInvoice(4, 2, "O", daysAgo(-20), "400.00", "0", "40.00");
    vendorInvoice(5, 2, "O", daysAgo(10), "500.00", "100.00");
    vendorInvoice(6, 2, "O", daysAgo(31), "600.00");
    vendorInvoice(7, 1, "O", daysAgo(130), "700.00", "0", "70.00");
    vendorInvoice(8, 1, "P", daysAgo(60), "800.00", "800.00", "0", 10, 2); // paid, against order 2
    vendorInvoice(9, 2, "O", daysAgo(-3), "150.00", "0", "0", 16, 1);       // after the earlier period

    // Accounts and balances: cash 1000 and 1010, card 2100, income 4000, expense 5000.
    const std::pair<const char*, const char*> accounts[] = {
        {"1000", "C"}, {"1010", "C"}, {"2100", "V"}, {"4000", "S"}, {"5000", "X"}};
    for (auto [number, type] : accounts)
        row(GLMASTER, [&, number = number, type = type] {
            GLM.AccountNumber = number;
            GLM.AccountType = type;
            GLM.Description = std::string("Account ") + number;
        });
    balance("1000", 15, "5000.00", "100.00");
    balance("1010", 15, "700.00", "10.00");
    balance("2100", 15, "-300.00", "-5.00");
    balance("1000", 18, "6000.00", "200.00");
    balance("1010", 18, "800.00", "20.00");
    balance("2100", 18, "-400.00", "-50.00");
    balance("4000", 18, "-9000.00", "-1500.00");
    balance("5000", 18, "4000.00", "700.00");
    balance("4000", 17, "-7500.00", "-1200.00");
    balance("5000", 17, "3300.00", "500.00");
    balance("1000", 20, "6500.00", "0.00"); // the highest period on file
    balance("2100", 20, "-450.00", "0.00");

    // Statement 1: a balance-sheet line before the income part, which never counts.
    const struct {
        uint16_t group, sort;
        uint8_t start;
        const char* type;
        const char* member;
    } lines[] = {{1, 10, 0, "M", "1000"}, {2, 20, 1, "H", ""}, {3, 30, 0, "S", "4000"}, {4, 40, 0, "M", "5000"}};
    for (auto& l : lines) {
        row(GLGROUP, [&] {
            GLG.GroupID = l.group;
            GLG.SortID = l.sort;
            GLG.StatementStart = l.start;
            GLG.Type = l.type;
            GLG.StatementID = 1;
        });
        if (*l.member)
            row(GLGRPMEM, [&] {
                GLGM.GroupID = l.group;
                GLGM.AccountNumber = l.member;
            });
    }

    // Jobs: J1 open with three cost lines; J2 closed in 16 and J3 in 14; J4 open, inactive;
    // J5 open with no cost lines.
    job("J1", 0, 1, 0, "10000.00", "6000.00", "4000.00", "600.00");
    job("J2", 1, 0, 16, "5000.00", "5000.00", "5000.00", "0.00");
    job("J3", 1, 0, 14, "3000.00", "3000.00", "3000.00", "0.00");
    job("J4", 0, 0, 0, "2000.00", "500.00", "0.00", "50.00");
    job("J5", 0, 1, 0, "1500.00", "0.00", "0.00", "0.00");
    costLine("J1", "0100", "1000.00");
    costLine("J1", "0200", "2000.00");
    costLine("J1", "0300", "500.00");
    costLine("J2", "0100", "4000.00");
    costLine("J3", "0100", "2500.00");
    costLine("J4", "0100", "300.00");
    ledger("J1", 17, "0100", "P/R", "D", "50.00");
    ledger("J1", 16, "0000000000", "S/J", "C", "200.00");
    ledger("J1", 17, "0000000000", "C/R", "C", "100.00");
    ledger("J1", 16, "0000000000", "G/J", "C", "999.00"); // other journals on income: skipped
    ledger("J1", 14, "0200", "A/P", "D", "75.00");         // in the period: stays
    ledger("j2", 16, "0100", "A/P", "C", "30.00");         // another case of the id

    // Payroll of two years.
    const struct {
        uint16_t employee;
        int year;
        int q1, q2, q3, q4;
    } pay[] = {{1, 2026, 1000, 1100, 0, 0}, {2, 2026, 500, 700, 0, 0}, {1, 2025, 900, 900, 950, 990}};
    for (auto& p : pay)
        row(PRPRIOR, [&] {
            PRP.EmployeeID = p.employee;
            PRP.EarningsYear = p.year;
            PRP.Q1FedGrossUser = p.q1;
            PRP.Q2FedGrossUser = p.q2;
            PRP.Q3FedGrossUser = p.q3;
            PRP.Q4FedGrossUser = p.q4;
            PRP.Q2OtherPayUser = 10;
            PRP.YTDFedGrossUser = p.q1 + p.q2 + p.q3 + p.q4;
            PRP.YTDOtherPayUser = 10;
        });

    // Equipment costs by year and by period.
    for (auto [year, amount] : {std::pair{2026, 1200}, {2026, 300}, {2025, 5000}})
        row(EQPRIORC, [&, year = year, amount = amount] {
            EQPC.Year = year;
            EQPC.Amount = amount;
        });
    for (auto [period, amount] : {std::pair{13, 100}, {14, 150}, {15, 200}, {16, 400}, {18, 800}})
        row(EQPRIORCM, [&, period = period, amount = amount] {
            EQPCM.Year = 2026;
            EQPCM.FiscalPeriod = uint16_t(period);
            EQPCM.Amount = amount;
        });

    // Orders: 1 open, 2 partly reconciled (200 of its lines), 3 reconciled.
    const struct {
        int32_t id;
        uint8_t reconciled;
        const char* amount;
        crv::Date issued;
    } orders[] = {{1, 0, "1000.00", crv::date(3, 10, 2026)},
                  {2, 1, "500.00", crv::date(2, 1, 2026)},
                  {3, 2, "700.00", crv::date(1, 5, 2026)},
                  {4, 0, "250.00", crv::date(5, 2, 2026)}};
    for (auto& o : orders)
        row(POMASTER, [&] {
            POM.POID = o.id;
            POM.Reconciled = o.reconciled;
            POM.POAmount = num(o.amount);
            POM.IssueDate = o.issued;
        });
    for (auto [po, amount] : {std::pair{2, 150}, {2, 50}, {3, 700}})
        row(PODETAIL, [&, po = po, amount = amount] {
            POD.POID = po;
            POD.AmountReconciled = amount;
        });
    crv::test::reopenAsProgram();
}

} // namespace ovtest
