#include "platform/siblings/crvar/print_rows.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVPRT.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/ORDETAIL.h"
#include "crvdata/ORHEADER.h"
#include "crvdata/ORPHEAD.h"
#include "crvdata/ORQDET.h"
#include "crvdata/ORQHEAD.h"
#include "crvdata/ORQPHEAD.h"
#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/print_rows.h"

namespace crvar {

using namespace crvdata;
using crv::Number;

namespace {

template <class R>
void closeUpAddresses(R& row)
{
    crvmisc::closeUp(row.BillToAddress1, row.BillToAddress2, row.BillToCityLine);
    crvmisc::closeUp(row.ShipToAddress1, row.ShipToAddress2, row.ShipToCityLine);
}

// The customer's name and address as the bill-to, and its ship-to (or the bill-to) as the
// ship-to; the ARCUST buffer then holds the customer.
template <class R>
void customerOnRow(R& row, uint32_t customer)
{
    ARCUST.clear();
    ARC.CustomerID = customer;
    if (!customer || ARCUST.fetch(ARCUST.KeyCustomerID) != 0)
        return;
    row.BillToName = crv::clip(ARC.CustomerName.str());
    row.BillToAddress1 = crv::clip(ARC.Address.str());
    row.BillToAddress2 = crv::clip(ARC.Address2.str());
    row.BillToCityLine = crvmisc::cityLine(ARC.City.str(), ARC.State.str(), ARC.Zip.str());
    if (!ARC.ShipToName.blank() || !ARC.ShipToAddress1.blank()) {
        row.ShipToName = crv::clip(ARC.ShipToName.str());
        row.ShipToAddress1 = crv::clip(ARC.ShipToAddress1.str());
        row.ShipToAddress2 = crv::clip(ARC.ShipToAddress2.str());
        row.ShipToCityLine = crvmisc::cityLine(ARC.ShipToCity.str(), ARC.ShipToState.str(), ARC.ShipToZip.str());
    } else {
        row.ShipToName = row.BillToName;
        row.ShipToAddress1 = row.BillToAddress1;
        row.ShipToAddress2 = row.BillToAddress2;
        row.ShipToCityLine = row.BillToCityLine;
    }
}

template <class R>
void sampleCustomer(R& row)
{
    row.BillToName = "Sample Customer, Inc.";
    row.BillToAddress1 = "300 Oak Avenue";
    row.BillToCityLine = crvmisc::cityLine("Springfield", "WA", "98000");
    row.ShipToName = "Sample Customer - Job Site";
    row.ShipToAddress1 = "42 Harbor Road";
    row.ShipToCityLine = crvmisc::cityLine("Springfield", "WA", "98001");
    closeUpAddresses(row);
}

struct SampleLine {
    const char* item;
    const char* description;
    int quantity;
    int cents;
};
constexpr SampleLine sampleLines[] = {{"LAB-100", "Carpentry labor", 16, 6500},
                                      {"MAT-220", "Framing lumber", 40, 1275},
                                      {"MAT-310", "Fasteners and hardware", 1, 18950}};

// The sample lines on a document's row; their subtotal, also kept in the row.
template <class R>
Number sampleLinesOnRow(R& row)
{
    Number subtotal;
    size_t n = 0;
    for (const SampleLine& l : sampleLines) {
        row.LineItem[n] = l.item;
        row.LineDescription[n] = l.description;
        row.LineQuantity[n] = l.quantity;
        row.LineUnit[n] = "EA";
        row.LineUnitPrice[n] = Number::fromScaled(l.cents, 2);
        row.LineAmount[n] = Number::fromScaled(int64_t(l.cents) * l.quantity, 2);
        subtotal += row.LineAmount[n].number();
        ++n;
    }
    row.LineCount = uint8_t(n);
    row.Subtotal = subtotal;
    return subtotal;
}

// ---- Invoices ----

struct InvoicePick {
    uint32_t id;
    crv::Date date;
};

std::vector<InvoicePick> pickInvoices()
{
    std::vector<InvoicePick> picks;
    const Number v = DECIMALVARIABLE.number();
    if (!crvmisc::asksForLatest(v)) {
        ARINV.clear();
        ARI.InvoiceID = uint32_t(v.toInt());
        if (ARINV.fetch(ARINV.KeyInvoiceID) == 0)
            picks.push_back({ARI.InvoiceID, ARI.InvoiceDate});
        return picks;
    }
    const bool billings = v == Number(888888888);
    ARINV.set(crv::data::Fields{&ARI.InvoiceID, &ARI.InvoiceDate, &ARI.JobID, &ARI.Type});
    while (ARINV.next() == 0)
        if (!billings || !ARI.JobID.blank())
            picks.push_back({ARI.InvoiceID, ARI.InvoiceDate});
    std::stable_sort(picks.begin(), picks.end(), [](const InvoicePick& a, const InvoicePick& b) {
        return a.date != b.date ? a.date > b.date : a.id > b.id;
    });
    if (picks.size() > size_t(crvmisc::LatestDocuments))
        picks.resize(size_t(crvmisc::LatestDocuments));
    return picks;
}

// What the job has been billed up to and with the invoice in the ARINV buffer.
Number billedToDate()
{
    const std::string job = crv::clip(ARI.JobID.str());
    const crv::Date date = ARI.InvoiceDate;
    const uint32_t id = ARI.InvoiceID;
    Number billed;
    ARINV.clear();
    ARI.JobID = job;
    ARINV.set(ARINV.KeyJobID, ARINV.KeyJobID);
    while (ARINV.next() == 0 && crv::data::equalNoCase(crv::clip(ARI.JobID.str()), job))
        if (ARI.Type != 3 && (ARI.InvoiceDate < date || (ARI.InvoiceDate == date && ARI.InvoiceID <= id)))
            billed += ARI.Amount.number();
    return billed;
}

int addInvoice(uint32_t id, const crvmisc::CompanyLines& co)
{
    ARINV.clear();
    ARI.InvoiceID = id;
    if (ARINV.fetch(ARINV.KeyInvoiceID) != 0)
        return 0;
    ARINVPRT.clear();
    ARIPR.UserID = USERID;
    ARIPR.InvoiceID = id;
    ARIPR.InvoiceNumber = crv::clip(ARI.InvoiceNo.str());
    ARIPR.InvoiceDate = ARI.InvoiceDate;
    ARIPR.DueDate = ARI.DueDate;
    ARIPR.Terms = crv::clip(ARI.Terms.str());
    ARIPR.CustomerID = ARI.CustomerID;
    ARIPR.PONumber = crv::clip(ARI.PurchaseOrderID.str());
    ARIPR.JobID = crv::clip(ARI.JobID.str());
    ARIPR.Description = crv::clip(ARI.Description.str());
    crvmisc::companyOnRow(ARIPR, co);
    customerOnRow(ARIPR, ARI.CustomerID);
    if (!ARI.ShipToName.blank() || !ARI.ShipToAddress1.blank()) {
        ARIPR.ShipToName = crv::clip(ARI.ShipToName.str());
        ARIPR.ShipToAddress1 = crv::clip(ARI.ShipToAddress1.str());
        ARIPR.ShipToAddress2 = crv::clip(ARI.ShipToAddress2.str());
        ARIPR.ShipToCityLine = crvmisc::cityLine(ARI.ShipToCity.str(), ARI.ShipToState.str(), ARI.ShipToZip.str());
    }
    if (!ARI.JobID.blank()) {
        JCHEADER.clear();
        JCH.JobID = ARI.JobID;
        if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0) {
            ARIPR.JobName = crv::clip(JCH.JobName.str());
            ARIPR.ContractAmount = JCH.CurrentContract;
            // A job's work is delivered to the job's site.
            if (ARI.ShipToName.blank() && !JCH.Address.blank()) {
                ARIPR.ShipToName = crv::clip(JCH.JobName.str());
                ARIPR.ShipToAddress1 = crv::clip(JCH.Address.str());
                ARIPR.ShipToAddress2 = crv::clip(JCH.Address2.str());
                ARIPR.ShipToCityLine = crvmisc::cityLine(JCH.City.str(), JCH.State.str(), JCH.Zip.str());
            }
        }
    }
    const Number tax = ARI.Tax1.number() + ARI.Tax2.number() + ARI.Tax3.number() + ARI.Tax4.number() + ARI.Tax5.number();
    ARIPR.SalesTax = tax;
    ARIPR.Freight = ARI.Freight.number() + ARI.MiscCharge.number();
    ARIPR.Total = ARI.Amount;
    ARIPR.Retention = ARI.Retention;
    ARIPR.AmountDue = ARI.Amount.number() - ARI.Retention.number();
    if (!ARI.JobID.blank()) {
        const Number amount = ARI.Amount.number();
        const Number billed = billedToDate();
        ARIPR.BilledToDate = billed;
        ARIPR.PreviouslyBilled = billed - amount;
    }
    Number subtotal;
    size_t n = 0;
    // An invoice with more lines than the form holds lists the first nineteen and sums the rest on
    // its last line, so the printed lines add up to the invoice.
    size_t lines = 0;
    ARDETAIL.clear();
    ARD.InvoiceID = id;
    ARDETAIL.set(ARDETAIL.KeyInvoiceID, ARDETAIL.KeyInvoiceID);
    while (ARDETAIL.next() == 0 && ARD.InvoiceID == id)
        ++lines;
    const bool more = lines > 20;
    Number moreAmount;
    size_t moreCount = 0;
    ARDETAIL.clear();
    ARD.InvoiceID = id;
    ARDETAIL.set(ARDETAIL.KeyInvoiceID, ARDETAIL.KeyInvoiceID);
    while (ARDETAIL.next() == 0 && ARD.InvoiceID == id) {
        subtotal += ARD.Amount.number();
        if (more && n >= 19) {
            ARIPR.LineMore = 1;
            moreAmount += ARD.Amount.number();
            ++moreCount;
            continue;
        }
        ARIPR.LineItem[n] = crv::clip(ARD.ItemID.str());
        ARIPR.LineDescription[n] = crv::clip(ARD.Description.str());
        ARIPR.LineQuantity[n] = ARD.Quantity.number();
        ARIPR.LineUnit[n] = crv::clip(ARD.UnitName.str());
        ARIPR.LineUnitPrice[n] = ARD.UnitPrice.number();
        ARIPR.LineAmount[n] = ARD.Amount;
        ++n;
    }
    if (more) {
        ARIPR.LineDescription[n] = "The " + std::to_string(moreCount) + " further lines of this invoice";
        ARIPR.LineAmount[n] = moreAmount;
        ++n;
    }
    ARIPR.LineCount = uint8_t(n);
    ARIPR.Subtotal = subtotal;
    closeUpAddresses(ARIPR);
    return crvmisc::addRow(ARINVPRT);
}

int addSampleInvoice(const crvmisc::CompanyLines& co)
{
    ARINVPRT.clear();
    ARIPR.UserID = USERID;
    ARIPR.Sample = 1;
    ARIPR.InvoiceNumber = "SAMPLE";
    ARIPR.InvoiceDate = crv::today();
    ARIPR.DueDate = crv::Date(crv::today() + 30);
    ARIPR.Terms = "Net 30";
    ARIPR.PONumber = "PO-1234";
    ARIPR.JobName = "Sample Job";
    ARIPR.Description = "Sample invoice - not a receivable of the books";
    crvmisc::companyOnRow(ARIPR, co);
    sampleCustomer(ARIPR);
    const Number subtotal = sampleLinesOnRow(ARIPR);
    ARIPR.SalesTax = (subtotal * *Number::parse("0.08")).rounded(2);
    ARIPR.Total = subtotal + ARIPR.SalesTax.number();
    ARIPR.Retention = (ARIPR.Total.number() * *Number::parse("0.10")).rounded(2);
    ARIPR.AmountDue = ARIPR.Total.number() - ARIPR.Retention.number();
    ARIPR.ContractAmount = Number(50000);
    ARIPR.BilledToDate = Number(20000) + ARIPR.Total.number();
    ARIPR.PreviouslyBilled = Number(20000);
    return crvmisc::addRow(ARINVPRT);
}

// ---- Sales orders and quotes ----

std::string orderTitle()
{
    crv::KeepBuffers keep(SYS);
    std::string title;
    if (SYSTEMS.open() == 0) {
        SYSTEMS.set();
        if (SYSTEMS.next() == 0)
            title = crv::clip(SYS.ORPrintName.str());
        SYSTEMS.close();
    }
    return title.empty() ? "Sales Order" : title;
}

// The header in the source buffer, copied to the print row: the fields both kinds share.
template <class R, class H>
void headerOnRow(R& row, const H& h)
{
    row.CustomerID = h.CustomerID;
    row.CustomerPO = crv::clip(h.PurchaseOrder.str());
    row.Terms = crv::clip(h.Terms.str());
    row.ShipVia = crv::clip(h.ShipVia.str());
    row.SalesRep = crv::clip(h.SalesRep.str());
    row.FOB = crv::clip(h.FOB.str());
    row.Tax = h.Tax;
    row.Shipping = h.Shipping;
    row.Other = h.Other;
    row.Total = h.Amount;
    customerOnRow(row, h.CustomerID);
    if (row.BillToName.blank())
        row.BillToName = crv::clip(h.CustName.str());
    // The header keeps no lines of its own: its description stands as the one line.
    row.LineDescription[0] = crv::clip(h.Description.str()).substr(0, 60);
    row.LineQuantity[0] = 1;
    row.LineAmount[0] = h.Amount.number() - h.Tax.number() - h.Shipping.number() - h.Other.number();
    row.LineCount = 1;
    row.Subtotal = row.LineAmount[0];
    closeUpAddresses(row);
}

// The document's own lines in place of the header's description, when it has any: up to the
// form's 20, the rest told by LineMore, the subtotal over all of them. `walk` hands each line to
// its argument as a function that copies the line in the buffer to a row position (when shown)
// and returns its amount.
template <class R, class Lines>
void ownLinesOnRow(R& row, crv::data::File& file, Lines&& walk)
{
    if (file.open() != 0)
        return; // the header's own line stands
    Number subtotal;
    size_t n = 0;
    walk([&](auto&& line) {
        if (n == 20) {
            row.LineMore = 1;
            subtotal += line(size_t(19), false);
            return;
        }
        subtotal += line(n++, true);
    });
    file.close();
    if (n == 0)
        return;
    row.LineCount = uint8_t(n);
    row.Subtotal = subtotal;
}

void orderLinesOnRow()
{
    const std::string order = crv::upper(crv::clip(ORH.OrderNumber.str()));
    ownLinesOnRow(ORPH, ORDETAIL, [&](auto&& add) {
        ORDETAIL.clear();
        ORD.OrderNumber = ORH.OrderNumber;
        if (ORDETAIL.set(ORDETAIL.KeyOrderLine, ORDETAIL.KeyOrderLine) != 0)
            return;
        while (ORDETAIL.next() == 0 && crv::upper(crv::clip(ORD.OrderNumber.str())) == order)
            add([](size_t i, bool shown) {
                if (shown) {
                    ORPH.LineItem[i] = crv::clip(ORD.ItemID.str());
                    ORPH.LineDescription[i] = crv::clip(ORD.Description.str());
                    ORPH.LineBin[i] = crv::clip(ORD.BinID.str());
                    ORPH.LineUnit[i] = crv::clip(ORD.UnitName.str());
                    ORPH.LineQuantity[i] = Number::fromDouble(ORD.Quantity);
                    ORPH.LineShipped[i] = Number::fromDouble(ORD.QuantityShipped);
                    ORPH.LineBackordered[i] = Number::fromDouble(ORD.QuantityBackordered);
                    ORPH.LineUnitPrice[i] = ORD.UnitPrice.number();
                    ORPH.LineAmount[i] = ORD.Amount.number();
                }
                return ORD.Amount.number();
            });
    });
}

void quoteLinesOnRow()
{
    const std::string quote = crv::upper(crv::clip(ORQH.QuoteNumber.str()));
    ownLinesOnRow(ORQPH, ORQDET, [&](auto&& add) {
        ORQDET.clear();
        ORQD.QuoteNumber = ORQH.QuoteNumber;
        if (ORQDET.set(ORQDET.KeyQuoteLine, ORQDET.KeyQuoteLine) != 0)
            return;
        while (ORQDET.next() == 0 && crv::upper(crv::clip(ORQD.QuoteNumber.str())) == quote)
            add([](size_t i, bool shown) {
                if (shown) {
                    ORQPH.LineItem[i] = crv::clip(ORQD.ItemID.str());
                    ORQPH.LineDescription[i] = crv::clip(ORQD.Description.str());
                    ORQPH.LineUnit[i] = crv::clip(ORQD.UnitName.str());
                    ORQPH.LineQuantity[i] = Number::fromDouble(ORQD.QuoteQuantity);
                    ORQPH.LineUnitPrice[i] = ORQD.QuoteUnitPrice.number();
                    ORQPH.LineAmount[i] = ORQD.QuoteAmount.number();
                }
                return ORQD.QuoteAmount.number();
            });
    });
}

template <class R>
void sampleDocument(R& row, const crvmisc::CompanyLines& co)
{
    row.UserID = USERID;
    row.Sample = 1;
    row.Terms = "Net 30";
    row.ShipVia = "Our truck";
    row.SalesRep = "Sample Sales Rep";
    row.CustomerPO = "PO-1234";
    crvmisc::companyOnRow(row, co);
    sampleCustomer(row);
    const Number subtotal = sampleLinesOnRow(row);
    row.Tax = (subtotal * *Number::parse("0.08")).rounded(2);
    row.Shipping = Number(75);
    row.Total = subtotal + row.Tax.number() + row.Shipping.number();
}

// Headers of a file without keys, newest first (date reads the buffer's date), or the one whose
// number DECIMALVARIABLE names: the records' positions.
std::vector<int64_t> pickHeaders(crv::data::File& f, const crv::Date& date, const std::function<std::string()>& number)
{
    std::vector<std::pair<crv::Date, int64_t>> found;
    const bool latest = crvmisc::asksForLatest(DECIMALVARIABLE.number());
    const std::string wanted = std::to_string(DECIMALVARIABLE.number().toInt());
    f.set();
    while (f.next() == 0)
        if (latest || number() == wanted)
            found.emplace_back(date, f.position());
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (found.size() > size_t(crvmisc::LatestDocuments))
        found.resize(size_t(crvmisc::LatestDocuments));
    std::vector<int64_t> out;
    for (const auto& p : found)
        out.push_back(p.second);
    return out;
}

} // namespace

void CREATEARINVPRT()
{
    crv::KeepBuffers keep(ARIPR, ARI, ARD, ARC, JCH);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    crvmisc::OpenedFiles files{&ARINV, &ARDETAIL, &ARCUST, &JCHEADER};
    if (files.error()) {
        crvmisc::printRowsFailed("invoices", files.error());
        return;
    }
    const std::vector<InvoicePick> picks = pickInvoices();
    const int e = crvmisc::replacePrintRows(ARINVPRT, "ARIPR:UserID", [&] {
        for (const InvoicePick& p : picks)
            if (int e2 = addInvoice(p.id, co))
                return e2;
        if (picks.empty() && crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return addSampleInvoice(co);
        return 0;
    });
    if (e)
        crvmisc::printRowsFailed("invoices", e);
}

void CREATEORPRINT()
{
    crv::KeepBuffers keep(ORPH, ORH, ORD, ARC);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    const std::string title = orderTitle();
    crvmisc::OpenedFiles files{&ORHEADER, &ARCUST};
    if (files.error()) {
        crvmisc::printRowsFailed("sales orders", files.error());
        return;
    }
    const std::vector<int64_t> orders = pickHeaders(ORHEADER, ORH.OrderDate, [] { return crv::clip(ORH.OrderNumber.str()); });
    const int e = crvmisc::replacePrintRows(ORPHEAD, "ORPH:UserID", [&] {
        for (int64_t at : orders) {
            if (ORHEADER.reget(at) != 0)
                continue;
            ORPHEAD.clear();
            ORPH.UserID = USERID;
            ORPH.Title = title;
            ORPH.OrderNumber = crv::clip(ORH.OrderNumber.str());
            ORPH.OrderDate = ORH.OrderDate;
            ORPH.RequiredDate = ORH.OrderRequiredDate;
            crvmisc::companyOnRow(ORPH, co);
            headerOnRow(ORPH, ORH);
            ORPH.LineShipped[0] = 1;
            orderLinesOnRow();
            if (int e2 = crvmisc::addRow(ORPHEAD))
                return e2;
        }
        if (!orders.empty() || !crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return 0;
        ORPHEAD.clear();
        sampleDocument(ORPH, co);
        ORPH.Title = title;
        ORPH.OrderNumber = "SAMPLE";
        ORPH.OrderDate = crv::today();
        ORPH.RequiredDate = crv::Date(crv::today() + 14);
        for (size_t i = 0; i < ORPH.LineCount; ++i) {
            ORPH.LineBin[i] = "A-" + std::to_string(i + 1);
            ORPH.LineShipped[i] = ORPH.LineQuantity[i].number();
        }
        ORPH.LineShipped[1] = ORPH.LineQuantity[1].number() - Number(10);
        ORPH.LineBackordered[1] = Number(10);
        return crvmisc::addRow(ORPHEAD);
    });
    if (e)
        crvmisc::printRowsFailed("sales orders", e);
}

void CREATEQUOTEPRINT()
{
    crv::KeepBuffers keep(ORQPH, ORQH, ORQD, ARC);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    crvmisc::OpenedFiles files{&ORQHEAD, &ARCUST};
    if (files.error()) {
        crvmisc::printRowsFailed("price quotes", files.error());
        return;
    }
    const std::vector<int64_t> quotes = pickHeaders(ORQHEAD, ORQH.QuoteDate, [] { return crv::clip(ORQH.QuoteNumber.str()); });
    const int e = crvmisc::replacePrintRows(ORQPHEAD, "ORQPH:UserID", [&] {
        for (int64_t at : quotes) {
            if (ORQHEAD.reget(at) != 0)
                continue;
            ORQPHEAD.clear();
            ORQPH.UserID = USERID;
            ORQPH.QuoteNumber = crv::clip(ORQH.QuoteNumber.str());
            ORQPH.QuoteDate = ORQH.QuoteDate;
            ORQPH.ExpirationDate = ORQH.QuoteExpirationDate;
            ORQPH.RequiredDate = ORQH.QuoteRequiredDate;
            ORQPH.Description = crv::clip(ORQH.Description.str());
            crvmisc::companyOnRow(ORQPH, co);
            headerOnRow(ORQPH, ORQH);
            quoteLinesOnRow();
            if (int e2 = crvmisc::addRow(ORQPHEAD))
                return e2;
        }
        if (!quotes.empty() || !crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return 0;
        ORQPHEAD.clear();
        sampleDocument(ORQPH, co);
        ORQPH.QuoteNumber = "SAMPLE";
        ORQPH.QuoteDate = crv::today();
        ORQPH.ExpirationDate = crv::Date(crv::today() + 30);
        ORQPH.Description = "Sample quote - prices good for 30 days";
        return crvmisc::addRow(ORQPHEAD);
    });
    if (e)
        crvmisc::printRowsFailed("price quotes", e);
}

} // namespace crvar
