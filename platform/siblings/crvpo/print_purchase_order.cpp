// A purchase order printed from the books: the vendor, where it ships, its dates, each line with
// its quantity, unit price and amount, and the order's subtotal, tax and total.
#include "platform/siblings/crvpo/print_purchase_order.h"

#include <cmath>

#include "crvdata/APVENDOR.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POLIMITS.h"
#include "crvdata/POMASTER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/listing.h"

namespace crvpo {

using namespace crvdata;
using Money = crv::Decimal<15, 2>;

namespace {

int64_t& printed()
{
    static int64_t id = 0;
    return id;
}

std::string money(const Money& m) { return crv::format(crv::Value(m), "n-15.2"); }
std::string date(const crv::Date& d) { return d ? crv::format(crv::Value(d), "@D02") : std::string(); }

// The order in the POMASTER buffer (its file has no key by id).
bool fetchOrder(int32_t id)
{
    POMASTER.clear();
    POMASTER.set();
    while (POMASTER.next() == 0)
        if (POM.POID == id)
            return true;
    return false;
}

std::string vendorName(uint32_t id)
{
    APVENDOR.clear();
    APV.VendorID = id;
    return APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 ? std::string(APV.VendorName.clip()) : std::string();
}

} // namespace

void PRINTPURCHASEORDERSERVER()
{
    const int32_t id = int32_t(DECIMALVARIABLE.number().toDouble());
    printed() = id;
    crv::KeepBuffers kept(POM, POD, APV);
    crvar::Opened files({&POMASTER, &PODETAIL, &APVENDOR});
    // The order window hands the order it shows in the buffer; any other is read from the file.
    if (POM.POID != id && !fetchOrder(id)) {
        crv::message("Purchase order " + std::to_string(id) + " could not be found.", "Purchase Order",
                     crv::Icon::Exclamation);
        return;
    }
    const std::string number(POM.PONumber.blank() ? std::to_string(POM.POID) : std::string(POM.PONumber.clip()));
    crvar::Listing out("Purchase Order " + number, {{"Item", 1000}, {"Description", 3000}, {"Quantity", 1000, true},
                                                    {"Unit Price", 1200, true}, {"Amount", 1300, true}});
    const std::string vendor = vendorName(POM.VendorID);
    out.heading("Vendor: " + vendor + " (" + std::to_string(POM.VendorID) + ")");
    if (!vendor.empty())
        out.address({APV.Address.view(), APV.Address2.view()}, APV.City.view(), APV.State.view(), APV.Zip.view());
    if (!POM.ShipToName.blank() || !POM.ShipToAddress1.blank()) {
        out.heading("Ship To: " + std::string(POM.ShipToName.clip()));
        out.address({POM.ShipToAddress1.view(), POM.ShipToAddress2.view()}, POM.ShipToCity.view(), POM.ShipToState.view(),
                    POM.ShipToZip.view());
    }
    out.note("Issued: " + date(POM.IssueDate) + (POM.DeliveryDate ? "    Delivery: " + date(POM.DeliveryDate) : "") +
             (POM.JobID.blank() ? "" : "    Job: " + std::string(POM.JobID.clip())) +
             (POM.ShipVia.blank() ? "" : "    Ship Via: " + std::string(POM.ShipVia.clip())));
    out.note("");
    Money subtotal;
    PODETAIL.clear();
    POD.POID = id;
    PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
    while (PODETAIL.next() == 0 && POD.POID == id) {
        std::string description(POD.Description.clip());
        if (description.empty())
            description = std::string(POD.Text.clip()).substr(0, 60);
        // Unit prices keep their four places, so quantity times price gives the amount.
        out.line({std::string(POD.ItemID.clip()), description, crv::format(crv::Value(POD.QtyOrdered), "n-15.4"),
                  crv::format(crv::Value(crv::Number::fromDouble(POD.UnitPrice)), "n-15.4"), money(POD.TotalAmount)});
        subtotal = subtotal + POD.TotalAmount;
    }
    out.total({"", "Subtotal", "", "", money(subtotal)});
    out.line({"", "Tax", "", "", money(POM.TaxAmount)});
    out.bold({"", "Total", "", "", money(subtotal + POM.TaxAmount)});
    out.finish();
}

int64_t lastPrintedOrder() { return printed(); }

// Every purchase order in the limits' number and job ranges, with its amount, what is reconciled
// and what is open, and the totals.
void PRINTPOLISTING()
{
    crv::KeepBuffers kept(POM, APV);
    crvar::Opened files({&POMASTER, &APVENDOR});
    crvar::Listing out("Purchase Order Listing", {{"PO Number", 1100}, {"Vendor", 2500}, {"Job", 800}, {"Issued", 1000},
                                                  {"Amount", 1250, true}, {"Reconciled", 1250, true},
                                                  {"Open", 1250, true}}, true);
    const bool numbers = POL.SelectedPONumbers == 1;
    const std::string from = crv::upper(POL.POFrom.clip()), to = crv::upper(POL.POTo.clip());
    const std::string jobFrom = crv::upper(POL.JobFrom.clip()), jobTo = crv::upper(POL.JobTo.clip());
    Money amount, reconciled, open;
    POMASTER.clear();
    POMASTER.set();
    while (POMASTER.next() == 0) {
        const std::string number = crv::upper(POM.PONumber.clip());
        if (numbers && (number < from || (!to.empty() && number > to)))
            continue;
        const std::string job = crv::upper(POM.JobID.clip());
        if (!jobFrom.empty() && (job < jobFrom || (!jobTo.empty() && job > jobTo)))
            continue;
        const Money left = POM.POAmount - POM.AmountReconciled;
        out.line({std::string(POM.PONumber.clip()), vendorName(POM.VendorID), std::string(POM.JobID.clip()),
                  date(POM.IssueDate), money(POM.POAmount), money(POM.AmountReconciled), money(left)});
        amount = amount + POM.POAmount;
        reconciled = reconciled + POM.AmountReconciled;
        open = open + left;
    }
    if (out.lines())
        out.total({"", "Report Total:", "", "", money(amount), money(reconciled), money(open)});
    out.finish();
}

} // namespace crvpo
