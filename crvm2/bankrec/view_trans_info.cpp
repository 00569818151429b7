// Where a bank line came from: the invoices a payables check paid, the payroll a payroll check
// paid, or the receipts that make up a deposit. Reads only.
#include <string>

#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/frame/pay_rights.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;

namespace {

struct InvoiceRow {
    crv::Str<30> APINVOICENO;
    crv::Str<60> APINVOICEDESC;
    crv::Date APINVOICEDATE;
    Amount APAMOUNTPAID;
};
crv::QueueFields queueFields(InvoiceRow& r)
{
    return {{"APINVOICENO", ref(r.APINVOICENO)},
            {"APINVOICEDESC", ref(r.APINVOICEDESC)},
            {"APINVOICEDATE", ref(r.APINVOICEDATE)},
            {"APAMOUNTPAID", ref(r.APAMOUNTPAID)}};
}
struct PayrollRow {
    crv::Date PRPERIODENDDATE;
    crv::Str<20> PRGROSS, PRAMOUNT;
};
crv::QueueFields queueFields(PayrollRow& r)
{
    return {{"PRPERIODENDDATE", ref(r.PRPERIODENDDATE)}, {"PRGROSS", ref(r.PRGROSS)}, {"PRAMOUNT", ref(r.PRAMOUNT)}};
}
struct ReceiptRow {
    int32_t ARCUSTOMERID = 0;
    crv::Str<60> ARCUSTOMERNAME;
    crv::Str<20> ARCHECKNO;
    crv::Date ARDATE;
    Amount ARAMOUNT;
};
crv::QueueFields queueFields(ReceiptRow& r)
{
    return {{"ARCUSTOMERID", ref(r.ARCUSTOMERID)},
            {"ARCUSTOMERNAME", ref(r.ARCUSTOMERNAME)},
            {"ARCHECKNO", ref(r.ARCHECKNO)},
            {"ARDATE", ref(r.ARDATE)},
            {"ARAMOUNT", ref(r.ARAMOUNT)}};
}

std::string vendorText(uint32_t id)
{
    APVENDOR.clear();
    APV.VendorID = id;
    if (id == 0 || APVENDOR.fetch(APVENDOR.KeyVendorID) != 0)
        return "None";
    return "(" + std::to_string(id) + ") " + APV.VendorName.str();
}

} // namespace

void ViewTransInfo()
{
    GLOBALREQUEST = 0;
    GLOBALRESPONSE = 0;
    crv::WindowManager m("ViewTransInfo", "Checking Account Transaction Detail");
    crv::Queue<InvoiceRow> invoices;
    crv::Queue<PayrollRow> payroll;
    crv::Queue<ReceiptRow> receipts;
    crv::Str<60> VENDORINFO, COPAYINFO, EMPLOYEEINFO;
    crv::Str<15> depositRef;
    const std::string journal = GLT.JournalID.str();
    const crv::Str<15> checkNo = GLT.CheckNo;
    {
        OpenFiles f({&APINVPMT, &APINV, &APVENDOR, &PRTRANS, &PREMP, &ARRCPT, &ARINV, &ARCUST});
        if (journal == "A/P" && GLT.VendorID != 0) {
            int coPayee = -1;
            // Payments are found by check number alone, so two accounts' checks of one number both show.
            APINVPMT.clear();
            APIP.CheckNumber = checkNo;
            APINVPMT.set(APINVPMT.KeyCheckNumber, APINVPMT.KeyCheckNumber);
            while (APINVPMT.next() == 0 && APIP.CheckNumber == checkNo) {
                APINV.clear();
                API.InvoiceID = APIP.InvoiceID;
                const bool found = APINV.fetch(APINV.KeyInvoiceID) == 0;
                InvoiceRow& r = invoices;
                r = InvoiceRow();
                if (found) {
                    r.APINVOICENO = API.InvoiceNo;
                    const std::string type = API.Type.str();
                    r.APINVOICEDESC = !API.Description.blank() ? API.Description.str()
                                      : type == "T"            ? "Trade Invoice"
                                      : type == "S"            ? "Subcontract Invoice"
                                      : type == "R"            ? "Retention Payment Invoice"
                                                               : "Invoice";
                    r.APINVOICEDATE = API.InvoiceDate;
                }
                r.APAMOUNTPAID = APIP.AmountPaid;
                invoices.add();
                coPayee = APIP.CoPayee;
            }
            VENDORINFO = vendorText(GLT.VendorID);
            COPAYINFO = coPayee > 0 ? vendorText(uint32_t(coPayee)) : std::string("None");
        } else if (journal == "P/R" && GLT.EmployeeID != 0) {
            const PayRights rights = readPayRights();
            PRTRANS.clear();
            PRTR.CheckNo = checkNo;
            PRTRANS.set(PRTRANS.KeyCheckNo, PRTRANS.KeyCheckNo);
            while (PRTRANS.next() == 0 && PRTR.CheckNo == checkNo) {
                if (PRTR.EmployeeID != GLT.EmployeeID)
                    continue;
                PREMP.clear();
                PRE.EmployeeID = PRTR.EmployeeID;
                // An employee that cannot be read counts as executive, so nothing shows that might not.
                const uint8_t executive = PREMP.fetch(PREMP.KeyEmployeeID) == 0 ? PRE.Executive : 1;
                PayrollRow& r = payroll;
                r = PayrollRow();
                r.PRPERIODENDDATE = PRTR.PeriodEndDate;
                if (rights.seesPayOf(executive)) {
                    r.PRGROSS = crv::left(crv::format(crv::Value(PRTR.GrossPay), "n-13.2"));
                    r.PRAMOUNT = crv::left(crv::format(crv::Value(PRTR.NetPay), "n-13.2"));
                } else {
                    r.PRGROSS = "Masked";
                    r.PRAMOUNT = "Masked";
                }
                payroll.add();
            }
            PREMP.clear();
            PRE.EmployeeID = GLT.EmployeeID;
            EMPLOYEEINFO = "(" + std::to_string(GLT.EmployeeID) + ") " +
                           (PREMP.fetch(PREMP.KeyEmployeeID) == 0 ? PRE.FullName.str() : std::string());
        } else if (journal == "C/R") {
            ARRCPT.clear();
            ARRCPT.set();
            while (ARRCPT.next() == 0) {
                if (ARR.GLTransID != GLT.RecordID)
                    continue;
                ReceiptRow& r = receipts;
                r = ReceiptRow();
                if (ARR.MiscReceipt == 0) {
                    ARCUST.clear();
                    ARC.CustomerID = ARR.CustomerID;
                    r.ARCUSTOMERID = int32_t(ARR.CustomerID);
                    if (ARCUST.fetch(ARCUST.KeyCustomerID) == 0)
                        r.ARCUSTOMERNAME = ARC.CustomerName;
                } else {
                    r.ARCUSTOMERNAME = ARR.MiscSource;
                }
                r.ARDATE = ARR.ReceiptDate;
                r.ARCHECKNO = ARR.CheckNumber;
                r.ARAMOUNT = ARR.Amount;
                depositRef = ARR.DepositRef;
                receipts.add();
            }
        } else if (journal == "S/J") {
            const int64_t period = crv::Number(GLT.FiscalPeriod).toInt();
            const int64_t journalNo = crv::Number(GLT.JournalNo).toInt();
            ARINV.clear();
            ARI.FPPosted = int32_t(period);
            ARINV.set(ARINV.KeyFPPosted, ARINV.KeyFPPosted);
            while (ARINV.next() == 0 && ARI.FPPosted == period) {
                if (int64_t(ARI.PostedJournalNo) != journalNo || ARI.DepositFlag != 1)
                    continue;
                ReceiptRow& r = receipts;
                r = ReceiptRow();
                ARCUST.clear();
                ARC.CustomerID = ARI.CustomerID;
                r.ARCUSTOMERID = int32_t(ARI.CustomerID);
                if (ARCUST.fetch(ARCUST.KeyCustomerID) == 0)
                    r.ARCUSTOMERNAME = ARC.CustomerName;
                r.ARDATE = ARI.PaidDate;
                r.ARCHECKNO = ARI.CheckNo;
                r.ARAMOUNT = ARI.Amount;
                receipts.add();
            }
        }
    }

    crv::Window& w = m.window();
    w.icon = "Gl.ico";
    w.width = 400;
    w.height = 200;
    const int sheet = w.sheet();
    placeAt(w, sheet, "?SHEET", 4, 4, 392, 170);
    w.inside(sheet);
    const int ap = w.tab("AP"), pr = w.tab("PR"), ar = w.tab("AR"), none = w.tab("None");
    w.inside(ap);
    placeField(w, "Check #:", {ref(GLT.CheckNo), "GLT:CheckNo"}, "@s15", 10, 24, 80, 40);
    placeField(w, "Payee:", {ref(VENDORINFO), "VENDORINFO"}, "@s60", 10, 34, 250, 40);
    placeField(w, "Co-Payee:", {ref(COPAYINFO), "COPAYINFO"}, "@s60", 10, 44, 250, 40);
    placeAt(w, w.list({ref(invoices.APINVOICENO), "APINVOICENO"},
                      "80L(2)|M~Invoice #~@s30@150L(2)|M~Description~@s60@50R(2)|M~Invoice Date~@d1b@"
                      "70R(2)|M~Amount Paid~@n-19.2@",
                      &invoices),
            "?INVOICES", 10, 58, 376, 108);
    w.inside(pr);
    placeField(w, "Check #:", {ref(GLT.CheckNo), "GLT:CheckNo"}, "@s15", 10, 24, 80, 40);
    placeField(w, "Employee:", {ref(EMPLOYEEINFO), "EMPLOYEEINFO"}, "@s60", 10, 34, 250, 40);
    placeAt(w, w.list({ref(payroll.PRPERIODENDDATE), "PRPERIODENDDATE"},
                      "70R(2)|M~Period End Date~@d1b@80L(2)|M~Gross Pay~@s20@80L(2)|M~Net Pay~@s20@", &payroll),
            "?PAYROLL", 10, 48, 376, 118);
    w.inside(ar);
    placeField(w, "Deposit Ref:", {ref(depositRef), "ARR:DepositRef"}, "@s15", 10, 24, 80, 44);
    placeAt(w, w.list({ref(receipts.ARCUSTOMERID), "ARCUSTOMERID"},
                      "[30R(2)|M~~@n_6b@150L(2)|M~~@s60@]|M~Customer~70L(2)|M~Check #~@s15@50R(2)|M~Date~@d1@"
                      "70R(2)|M~Amount~@n-15.2@",
                      &receipts),
            "?RECEIPTS", 10, 38, 376, 128);
    w.inside(none);
    placeField(w, "Check #:", {ref(GLT.CheckNo), "GLT:CheckNo"}, "@s15", 10, 24, 80, 40);
    placeAt(w, w.string("No additional information is available for this transaction."), nullptr, 10, 40, 300, 9);
    placeField(w, "Date:", {ref(GLT.TransDate), "GLT:TransDate"}, "@d1b", 10, 56, 60, 40);
    placeField(w, "Amount:", {ref(GLT.Amount), "GLT:Amount"}, "@n-19.2", 10, 66, 80, 40);
    w.inside(0);
    const int close = placeButton(w, "Close", "?CLOSE", 344, 180, 52, 14);
    w.ctl(close).isCancel = true;

    (void)ap, (void)pr, (void)ar, (void)none;
    size_t page = 4;
    if (journal == "A/P" && GLT.VendorID != 0)
        page = 1;
    else if (journal == "P/R" && GLT.EmployeeID != 0)
        page = 2;
    else if ((journal == "C/R" || journal == "S/J") && receipts.records() != 0)
        page = 3;
    w.ctl(sheet).selected = page;
    struct Events : crv::WindowService {
        int close = 0, sheet = 0;
        size_t page = 0;
        void opened(crv::WindowManager& wm) override { wm.window().select(sheet, page); }
        int takeEvent(crv::WindowManager& wm) override
        {
            if (wm.field() == close && wm.event() == crv::event::Accepted) {
                wm.response = Response::Completed;
                wm.close();
                return crv::level::Notify;
            }
            return crv::level::Benign;
        }
    } events;
    events.close = close;
    events.sheet = sheet;
    events.page = page;
    m.addService(events);
    m.run();
}

} // namespace crvm2
