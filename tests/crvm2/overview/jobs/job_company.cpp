#include "job_company.h"

#include <stdexcept>
#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOD.h"
#include "crvdata/JCCOH.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "tests/platform/crvdata/open_company.h"

namespace jobtest {
namespace {

using namespace crvdata;

template <class F>
void put(crv::data::File& file, F fill)
{
    if (file.open() != 0)
        throw std::runtime_error("open " + crv::data::error());
    file.clear();
    fill();
    if (file.add() != 0)
        throw std::runtime_error("add " + crv::data::error());
    file.close();
}

void job(const char* id, const char* name, double contract)
{
    put(JCHEADER, [&] {
        JCH.JobID = id;
        JCH.JobName = name;
        JCH.Active = 1;
        JCH.OriginalContract = contract - 10000;
        JCH.CurrentContract = contract;
        JCH.Billed = 60000;
        JCH.Received = 45000;
        JCH.Retained = 3000;
        JCH.PriorYearsCost = 10000;
        JCH.PriorYearsProfit = 2000;
        JCH.PriorYearsBillings = 12000;
        JCH.ContractDate = crv::date(3, 1, 2025);
    });
}

void line(const char* jobId, const char* code, char type, double orig, double current, double cost,
          uint32_t vendor = 0, double units = 0, double unitsDone = 0)
{
    put(JCCOST, [&] {
        JCC.JobID = jobId;
        JCC.CostCode = code;
        JCC.CostType = std::string(1, type);
        JCC.EntryMask = std::string(code) + type;
        JCC.JobEntryMask = std::string(crv::Str<10>(jobId).view()) + std::string(crv::Str<14>(JCC.EntryMask).view());
        JCC.Description = std::string("Cost code ") + code;
        JCC.OriginalBudget = orig;
        JCC.CurrentBudget = current;
        JCC.ChangeOrders = current - orig;
        JCC.OriginalContract = orig;
        JCC.CostToDate = cost;
        JCC.VendorNo = vendor;
        JCC.CurrentUnitBudget = units;
        JCC.UnitsToDate = unitsDone;
        JCC.UnitName = units ? "HRS" : "";
    });
}

void changeOrder(const char* jobId, const char* id, const char* status, double contract, double budget)
{
    put(JCCOH, [&] {
        JCCOH_.JobID = jobId;
        JCCOH_.COID = std::string(jobId) + "-" + id;
        JCCOH_.ChangeOrderID = id;
        JCCOH_.Status = status;
        JCCOH_.ApprovedAmt = contract;
        JCCOH_.BudgetAmt = budget;
        JCCOH_.Description = std::string("Change ") + id;
    });
}

void payableInvoice(uint32_t id, const char* jobId, const char* type, double amount, double paid, double retention,
                    std::initializer_list<double> payments)
{
    put(APINV, [&] {
        API.InvoiceID = id;
        API.VendorID = 5;
        API.JobID = jobId;
        API.Type = type;
        API.InvoiceNo = "V" + std::to_string(id);
        API.ApprovedAmount = amount;
        API.Payments = paid;
        API.Retention = retention;
        API.Posted = 1;
    });
    for (double p : payments)
        put(APINVPMT, [&] {
            APIP.InvoiceID = id;
            APIP.AmountPaid = p;
        });
}

void payroll(int32_t trans, bool paid, const char* jobId, double amount, double ss, double mc, double fringe)
{
    put(PRTRANS, [&] {
        PRTR.TransID = trans;
        PRTR.Paid = paid ? 1 : 0;
    });
    put(PRDETAIL, [&] {
        PRDET.TransID = trans;
        PRDET.DetailID = uint32_t(trans);
        PRDET.JobID = jobId;
        PRDET.Amount = amount;
        PRDET.SSAccrual = ss;
        PRDET.MCAccrual = mc;
        PRDET.FRTotal = fringe;
    });
}

void orderLine(int32_t po, const char* jobId, const char* code, const char* reconciliation, double total, double reconciled,
               double ordered = 0, double invoiced = 0)
{
    put(PODETAIL, [&] {
        POD.POID = po;
        POD.DetailID = uint32_t(po * 10 + int(total) % 7);
        POD.JobID = jobId;
        POD.DetailType = "Job";
        POD.CostCode = code;
        POD.Reconciliation = reconciliation;
        POD.TotalAmount = total;
        POD.AmountReconciled = reconciled;
        POD.QtyOrdered = ordered;
        POD.QtyInvoiced = invoiced;
    });
}

void ledger(const char* jobId, crv::Date d, const char* journal, const char* cd, double amount, const char* code = "0100")
{
    put(GLTRANS, [&] {
        GLTRANS.primeAutoInc();
        GLT.JobID = jobId;
        GLT.TransDate = d;
        GLT.JournalID = journal;
        GLT.CreditDebit = cd;
        GLT.Amount = amount;
        GLT.SubsidiaryID = "J";
        GLT.CostCode = code;
    });
}

} // namespace

void writeJobCompany()
{
    put(SYSTEMS, [] {
        SYS.CostCodeDigits = 4;
        SYS.JobNumberDigits = 10;
        SYS.UDCostType = "Burden";
        SYS.INCLUDESUBCONTRACTSINCOMMITTED = 1;
        SYS.SocialSecurityDistribution = "J";
        SYS.FringeDistribution = "G";
        SYS.UnemploymentDistribution = "J";
        SYS.WorkersCompDistribution = "J";
        SYS.LiabilityDistribution = "J";
    });
    job(kJob, "O'Brien Residence", 100000);
    job(kOther, "O'Brien Garage", 50000);

    line(kJob, "0100", 'L', 20000, 22000, 15000, 0, 400, 300);
    line(kJob, "0200", 'M', 30000, 30000, 32000);
    line(kJob, "0300", 'S', 25000, 27000, 28000, 5);
    line(kJob, "0400", 'E', 5000, 5000, 1000);
    line(kJob, "0500", 'Z', 1000, 1000, 100);
    line(kOther, "0100", 'L', 9000, 9000, 9999);

    changeOrder(kJob, "1", "Approved", 8000, 6000);
    changeOrder(kJob, "2", "Approved", 2000, 1500);
    changeOrder(kJob, "3", "Pending", 500, 400);
    changeOrder(kJob, "4", "Rejected", 300, 200);
    changeOrder(kJob, "5", "Internal", 0, 100);
    changeOrder(kJob, "6", "", 70, 70);
    changeOrder(kOther, "1", "Approved", 999, 999);

    payableInvoice(1, kJob, "S", 10000, 7000, 1000, {4000, 3000});
    payableInvoice(2, kJob, "M", 2000, 999, 0, {999});
    payableInvoice(3, kOther, "S", 5000, 5000, 0, {5000});

    payroll(1, true, kJob, 1500, 100, 20, 50);
    payroll(2, false, kJob, 700, 10, 2, 5);
    payroll(3, true, kOther, 800, 0, 0, 0);

    orderLine(1, kJob, "0200M", "0", 5000, 1000);
    orderLine(1, kJob, "0100L", "1", 800, 0, 40, 10);
    orderLine(2, kJob, "0200M", "2", 3000, 3000);
    orderLine(3, kJob, "0200Q", "0", 444, 0);
    orderLine(4, kOther, "0200M", "0", 777, 0);

    put(POMASTER, [] {
        POM.POID = 1;
        POM.JobID = kJob;
        POM.DefaultJob = kJob;
        POM.VendorID = 5;
        POM.PONumber = "PO-1";
        POM.POAmount = 5800;
        POM.Reconciled = 1;
    });
    put(ARINV, [] {
        ARI.InvoiceID = 1;
        ARI.JobID = kJob;
        ARI.CustomerID = 7;
        ARI.InvoiceNo = "B1";
        ARI.Amount = 60000;
        ARI.AmountReconciled = 45000;
        ARI.Retention = 3000;
        ARI.Posted = 1;
    });

    ledger(kJob, crv::date(4, 1, 2025), "P/J", "D", 5000);
    ledger(kJob, crv::date(5, 1, 2025), "S/J", "C", 20000, "0000");
    ledger(kJob, crv::date(5, 20, 2025), "C/R", "C", 15000, "0000");
    ledger(kJob, crv::date(6, 1, 2025), "P/J", "C", 200);
    ledger(kJob, crv::date(6, 1, 2025), "P/J", "D", 1200);
    ledger(kOther, crv::date(6, 1, 2025), "P/J", "D", 9999);
    crv::test::reopenAsProgram();
}

} // namespace jobtest
