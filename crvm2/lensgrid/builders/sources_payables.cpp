// The purchasing, inventory and payables report types.
#include <cmath>

#include "crvdata/APDETAIL.h"
#include "crvdata/APHIST.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/APVENDORALIAS.h"
#include "crvdata/INITEM.h"
#include "crvdata/INMASTER.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/lensgrid/builders/source_build.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

std::string up(std::string_view s) { return crv::upper(crv::clip(s)); }

void fetchVendor(Build& b, uint32_t id)
{
    b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, id == 0, std::to_string(id), [id] { APV.VendorID = id; });
}

void fetchItem(Build& b, const crv::Str<15>& item)
{
    b.fetch(INMASTER, INMASTER.KeyItemID.index, item.clip().empty(), up(item.view()), [&item] { INM.ItemID = item; });
}

// POQuantity: the order's quantity over its lines, kept to two places after each line.
void sumOrderQuantity()
{
    POQuantity = 0;
    POD.POID = POM.POID;
    if (PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID, {&POD.QtyOrdered}) == 0)
        while (PODETAIL.next() == 0 && POD.POID == POM.POID)
            POQuantity = POQuantity.number() + POD.QtyOrdered.number();
}

// InStock: the item's quantity over its locations and bins, kept to two places after each.
void sumInStock()
{
    InStock = 0;
    const std::string item = up(INM.ItemID.view());
    INITEM.clear();
    INI.ItemID = INM.ItemID;
    if (INITEM.set(INITEM.KeyItemLocation, INITEM.KeyItemLocation, {&INI.ItemID, &INI.OnHand}) == 0)
        while (INITEM.next() == 0 && up(INI.ItemID.view()) == item)
            InStock = InStock.number() + INI.OnHand.number();
}

// What the vendor was paid in a calendar year, from its payment history; 0 without one.
crv::Number paidIn(int year)
{
    APHIST.clear();
    APH.VendorID = APV.VendorID;
    APH.Year = uint16_t(year);
    return APHIST.fetch(APHIST.KeyVendorYear) == 0 ? APH.AmountPaid.number() : crv::Number(0);
}

SourcePlan purchaseOrders(const char* type, uint8_t source)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = LG_FILE(POMASTER);
    s.primary.needs = {"POM:POID", "POM:VendorID"};
    s.related = {LG_FILE(APVENDOR), LG_FILE(PODETAIL), LG_FILE(INMASTER)};
    s.primary.load = [](Build& b) {
        fetchVendor(b, POM.VendorID);
        sumOrderQuantity();
    };
    s.rowId = [] { return std::to_string(POM.POID); };
    return s;
}

SourcePlan purchaseOrderDetail()
{
    SourcePlan s = purchaseOrders("Purchase Order Detail", 50);
    Walk lines;
    lines.file = LG_FILE(PODETAIL);
    lines.key = PODETAIL.KeyPOID.index;
    lines.from = [] { POD.POID = POM.POID; };
    lines.inRange = [] { return POD.POID == POM.POID; };
    lines.needs = {"POD:POID", "POD:ItemID"};
    lines.load = [](Build& b) { fetchItem(b, POD.ItemID); };
    s.children.push_back(lines);
    return s;
}

SourcePlan itemListing()
{
    SourcePlan s;
    s.reportType = "Item Listing";
    s.source = 52;
    s.primary.file = LG_FILE(INMASTER);
    s.primary.key = INMASTER.KeyItemID.index;
    s.primary.needs = {"INM:ItemID"};
    s.related = {LG_FILE(INITEM)};
    s.primary.load = [](Build&) { sumInStock(); };
    s.rowId = [] { return std::string(INM.ItemID.clip()); };
    return s;
}

SourcePlan payablesInvoices(const char* type, uint8_t source)
{
    SourcePlan s;
    s.reportType = type;
    s.source = source;
    s.primary.file = LG_FILE(APINV);
    s.primary.key = APINV.KeyInvoiceID.index;
    s.primary.needs = {"API:InvoiceID", "API:VendorID", "API:JobID"};
    s.related = {LG_FILE(APVENDOR), LG_FILE(JCHEADER)};
    s.primary.load = [](Build& b) {
        fetchVendor(b, API.VendorID);
        b.fetch(JCHEADER, JCHEADER.KeyJobID.index, API.JobID.clip().empty(), up(API.JobID.view()),
                [] { JCH.JobID = API.JobID; });
    };
    s.rowId = [] { return std::to_string(API.InvoiceID); };
    return s;
}

SourcePlan postedInvoiceDetail()
{
    SourcePlan s = payablesInvoices("Posted Invoice Detail", 54);
    s.related.push_back(LG_FILE(INMASTER));
    Walk lines;
    lines.file = LG_FILE(APDETAIL);
    lines.key = APDETAIL.KeyInvoiceID.index;
    lines.from = [] { APD.InvoiceID = API.InvoiceID; };
    lines.inRange = [] { return APD.InvoiceID == API.InvoiceID; };
    lines.needs = {"APD:InvoiceID", "APD:ItemID"};
    lines.load = [](Build& b) { fetchItem(b, APD.ItemID); };
    s.children.push_back(lines);
    return s;
}

SourcePlan invoicePaymentDetail()
{
    SourcePlan s = payablesInvoices("Invoice Payment Detail", 55);
    s.related.push_back(LG_FILE(APVENDORALIAS));
    Walk payments;
    payments.file = LG_FILE(APINVPMT);
    payments.key = APINVPMT.KeyInvoiceID.index;
    payments.from = [] { APIP.InvoiceID = API.InvoiceID; };
    payments.inRange = [] { return APIP.InvoiceID == API.InvoiceID; };
    payments.needs = {"APIP:InvoiceID", "APIP:CoPayee"};
    // The co-payee's name is read before the filter, so the filter sees this payment's.
    payments.load = [](Build& b) {
        TempVendorName = "";
        if (!b.needs({"Payment Co-Payee Name"}, {"TempVendorName"}) || APIP.CoPayee == 0)
            return;
        const uint32_t id = uint32_t(APIP.CoPayee);
        if (b.fetch(APVENDORALIAS, APVENDORALIAS.KeyVendorID.index, false, std::to_string(id), [id] { APVA.VendorID = id; }))
            TempVendorName = APVA.VendorName.clip();
    };
    s.children.push_back(payments);
    return s;
}

SourcePlan vendorLists()
{
    SourcePlan s;
    s.reportType = "Vendor Lists";
    s.source = 56;
    s.primary.file = LG_FILE(APVENDOR);
    s.primary.key = APVENDOR.KeyVendorID.index;
    s.primary.needs = {"APV:VendorID"};
    s.related = {LG_FILE(APHIST)};
    s.primary.load = [](Build& b) {
        MOD_APVPaidLastYear = 0;
        MOD_APVPaidThisYear = 0;
        const int year = crv::year(crv::today());
        if (b.needs({"Paid Last Year"}, {"MOD:APVPaidLastYear"}))
            MOD_APVPaidLastYear = paidIn(year - 1);
        if (b.needs({"Paid This Year"}, {"MOD:APVPaidThisYear"}))
            MOD_APVPaidThisYear = paidIn(year);
    };
    s.rowId = [] { return std::to_string(APV.VendorID); };
    return s;
}

} // namespace

void addPayablesPlans(std::vector<SourcePlan>& out)
{
    out.push_back(purchaseOrderDetail());
    out.push_back(purchaseOrders("Purchase Order Listing", 51));
    out.push_back(itemListing());
    out.push_back(payablesInvoices("Posted Invoice Analysis", 53));
    out.push_back(postedInvoiceDetail());
    out.push_back(invoicePaymentDetail());
    out.push_back(vendorLists());
}

} // namespace crvm2::lensgrid
