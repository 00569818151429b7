// The receivables, sales-order, contact and other report types.
#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/ARSHIPTO.h"
#include "crvdata/CMACT.h"
#include "crvdata/CMMASTER.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/ORDETAIL.h"
#include "crvdata/ORHEADER.h"
#include "crvdata/ORQDET.h"
#include "crvdata/ORQHEAD.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/PREMP.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

std::string up(std::string_view s) { return crv::upper(crv::clip(s)); }

void fetchCustomer(Build& b, uint32_t id)
{
    b.fetch(ARCUST, ARCUST.KeyCustomerID.index, id == 0, std::to_string(id), [id] { ARC.CustomerID = id; });
}

void fetchJob(Build& b, const crv::Str<10>& job)
{
    b.fetch(JCHEADER, JCHEADER.KeyJobID.index, job.clip().empty(), up(job.view()), [&job] { JCH.JobID = job; });
}

SourcePlan invoices(const char* type, uint8_t source, int key)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = LG_FILE(ARINV);
    s.primary.key = key;
    s.primary.needs = {"ARI:InvoiceID", "ARI:CustomerID", "ARI:JobID", "ARI:Tax1", "ARI:Tax2",
                       "ARI:Tax3",      "ARI:Tax4",       "ARI:Tax5"};
    s.related = {LG_FILE(ARCUST), LG_FILE(JCHEADER), LG_FILE(PREMP)};
    s.primary.load = [](Build& b) {
        fetchCustomer(b, ARI.CustomerID);
        fetchJob(b, ARI.JobID);
        setSalesTax();
        setJobManagers(b);
    };
    s.rowId = [] { return std::to_string(ARI.InvoiceID); };
    return s;
}

SourcePlan jobStatus()
{
    SourcePlan s = invoices("Job Status Reports", 59, ARINV.KeyJobID.index);
    s.primary.skip = [](Build&) { return ARI.JobID.clip().empty(); };
    return s;
}

SourcePlan invoiceDetail()
{
    SourcePlan s = invoices("AR Invoice Detail Listing", 62, ARINV.KeyInvoiceID.index);
    Walk lines;
    lines.file = LG_FILE(ARDETAIL);
    lines.key = ARDETAIL.KeyInvoiceID.index;
    lines.from = [] { ARD.InvoiceID = ARI.InvoiceID; };
    lines.inRange = [] { return ARD.InvoiceID == ARI.InvoiceID; };
    lines.needs = {"ARD:InvoiceID"};
    s.children.push_back(lines);
    return s;
}

SourcePlan receipts()
{
    SourcePlan s;
    s.reportType = "Receipt Listing";
    s.source = 58;
    s.primary.file = LG_FILE(ARRCPT);
    s.primary.key = ARRCPT.KeyReceiptNumber.index;
    s.primary.needs = {"ARR:ReceiptNumber", "ARR:CustomerID", "ARR:JobID"};
    s.related = {LG_FILE(ARCUST), LG_FILE(JCHEADER), LG_FILE(PREMP)};
    s.primary.load = [](Build& b) {
        fetchCustomer(b, ARR.CustomerID);
        fetchJob(b, ARR.JobID);
        setJobManagers(b);
    };
    s.rowId = [] { return std::to_string(ARR.ReceiptNumber); };
    return s;
}

// A type that lists one file with nothing beside it.
SourcePlan plain(const char* type, uint8_t source, FileOf file, int key, std::vector<std::string> needs,
                 std::function<std::string()> rowId)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = file;
    s.primary.key = key;
    s.primary.needs = std::move(needs);
    s.rowId = std::move(rowId);
    return s;
}

SourcePlan quoteDetail(std::function<std::string()> rowId)
{
    SourcePlan s = plain("Quote Detail", 64, LG_FILE(ORQHEAD), -1, {"ORQH:QuoteNumber"}, std::move(rowId));
    Walk lines;
    lines.file = LG_FILE(ORQDET);
    lines.key = ORQDET.KeyQuoteLine.index;
    lines.from = [] {
        ORQD.QuoteNumber = ORQH.QuoteNumber;
        ORQD.LineNo = 0;
    };
    lines.inRange = [] { return up(ORQD.QuoteNumber.view()) == up(ORQH.QuoteNumber.view()); };
    lines.needs = {"ORQD:QuoteNumber"};
    s.children.push_back(lines);
    return s;
}

SourcePlan orderDetail(std::function<std::string()> rowId)
{
    SourcePlan s = plain("Sales Order Detail", 66, LG_FILE(ORHEADER), -1, {"ORH:OrderNumber"}, std::move(rowId));
    Walk lines;
    lines.file = LG_FILE(ORDETAIL);
    lines.key = ORDETAIL.KeyOrderLine.index;
    lines.from = [] {
        ORD.OrderNumber = ORH.OrderNumber;
        ORD.LineNo = 0;
    };
    lines.inRange = [] { return up(ORD.OrderNumber.view()) == up(ORH.OrderNumber.view()); };
    lines.needs = {"ORD:OrderNumber"};
    s.children.push_back(lines);
    return s;
}

SourcePlan activities()
{
    SourcePlan s = plain("Activity Listing", 68, LG_FILE(CMACT), CMACT.KeyContactDate.index, {"CMA:ContactID"}, {});
    s.related = {LG_FILE(CMMASTER)};
    s.primary.load = [](Build& b) {
        const int32_t id = CMA.ContactID;
        b.fetch(CMMASTER, CMMASTER.KeyRecordID.index, id == 0, std::to_string(id), [id] { CMM.RecordID = id; });
    };
    return s;
}

SourcePlan shipTos()
{
    SourcePlan s = plain("Customer Ship-to Addresses", 70, LG_FILE(ARSHIPTO), ARSHIPTO.KeyCustomerID.index, {"ARS:CustomerID"}, {});
    s.related = {LG_FILE(ARCUST)};
    s.primary.load = [](Build& b) { fetchCustomer(b, ARS.CustomerID); };
    return s;
}

} // namespace

void addReceivablesPlans(std::vector<SourcePlan>& out)
{
    out.push_back(invoices("AR Invoice Listing", 57, ARINV.KeyInvoiceID.index));
    out.push_back(receipts());
    out.push_back(jobStatus());
    out.push_back(plain("Customer Lists", 60, LG_FILE(ARCUST), ARCUST.KeyCustomerID.index, {"ARC:CustomerID"},
                        [] { return std::to_string(ARC.CustomerID); }));
    out.push_back(plain("Notes", 61, LG_FILE(NOTES), NOTES.KeyRecordID.index, {"NOTE:RecordID"},
                        [] { return std::to_string(NOTE.RecordID); }));
    out.push_back(invoiceDetail());
    const auto quote = [] { return std::string(ORQH.QuoteNumber.clip()); };
    const auto order = [] { return std::string(ORH.OrderNumber.clip()); };
    out.push_back(plain("Quote Listing", 63, LG_FILE(ORQHEAD), -1, {"ORQH:QuoteNumber"}, quote));
    out.push_back(quoteDetail(quote));
    out.push_back(plain("Sales Order Listing", 65, LG_FILE(ORHEADER), -1, {"ORH:OrderNumber"}, order));
    out.push_back(orderDetail(order));
    out.push_back(plain("Contact Listing", 67, LG_FILE(CMMASTER), CMMASTER.KeyRecordID.index, {"CMM:RecordID"},
                        [] { return std::to_string(CMM.RecordID); }));
    out.push_back(activities());
    out.push_back(plain("Post Log", 69, LG_FILE(POSTLOG), POSTLOG.KeyRecordID.index, {"PLG:ConfirmationNo"},
                        [] { return std::string(PLG.ConfirmationNo.clip()); }));
    out.push_back(shipTos());
}

} // namespace crvm2::lensgrid
