#include "platform/siblings/crvpo/print_rows.h"

#include <algorithm>
#include <vector>

#include "crvdata/APVENDOR.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/POPRINT.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/print_rows.h"

namespace crvpo {

using namespace crvdata;
using crv::Number;

namespace {

// The orders to print, newest first: their positions in POMASTER, which has no key on its id.
std::vector<int64_t> pickOrders()
{
    std::vector<std::pair<crv::Date, int64_t>> found;
    const bool latest = crvmisc::asksForLatest(DECIMALVARIABLE.number());
    const long long wanted = DECIMALVARIABLE.number().toInt();
    POMASTER.set(crv::data::Fields{&POM.POID, &POM.IssueDate});
    while (POMASTER.next() == 0)
        if (latest || POM.POID == wanted)
            found.emplace_back(POM.IssueDate, POMASTER.position());
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (found.size() > size_t(crvmisc::LatestDocuments))
        found.resize(size_t(crvmisc::LatestDocuments));
    std::vector<int64_t> out;
    for (const auto& f : found)
        out.push_back(f.second);
    return out;
}

int addOrder(int64_t at, const crvmisc::CompanyLines& co)
{
    if (POMASTER.reget(at) != 0)
        return 0;
    POPRINT.clear();
    POP.UserID = USERID;
    POP.POID = POM.POID;
    POP.PONumber = crv::clip(POM.PONumber.str());
    if (POP.PONumber.blank())
        POP.PONumber = std::to_string(POM.POID);
    POP.IssueDate = POM.IssueDate;
    POP.DeliveryDate = POM.DeliveryDate;
    POP.VendorID = POM.VendorID;
    POP.ShipToName = crv::clip(POM.ShipToName.str());
    POP.ShipToAddress1 = crv::clip(POM.ShipToAddress1.str());
    POP.ShipToAddress2 = crv::clip(POM.ShipToAddress2.str());
    POP.ShipToCityLine = crvmisc::cityLine(POM.ShipToCity.str(), POM.ShipToState.str(), POM.ShipToZip.str());
    POP.ShipToContact = crv::clip(POM.ShipToContact.str());
    POP.ShipVia = crv::clip(POM.ShipVia.str());
    POP.Instructions = crv::clip(POM.ShipToInstructions.str());
    POP.JobID = crv::clip(POM.JobID.str());
    POP.PreparedBy = crv::clip(POM.PreparedBy.str());
    POP.ApprovedBy = crv::clip(POM.ApprovedName.str());
    POP.Tax = POM.TaxAmount;
    POP.Total = POM.POAmount;
    crvmisc::companyOnRow(POP, co);
    APVENDOR.clear();
    APV.VendorID = POM.VendorID;
    if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0) {
        POP.VendorName = crv::clip(APV.VendorName.str());
        POP.VendorAddress1 = crv::clip(APV.Address.str());
        POP.VendorAddress2 = crv::clip(APV.Address2.str());
        POP.VendorCityLine = crvmisc::cityLine(APV.City.str(), APV.State.str(), APV.Zip.str());
    }
    if (!POM.JobID.blank()) {
        JCHEADER.clear();
        JCH.JobID = POM.JobID;
        if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0) {
            POP.JobName = crv::clip(JCH.JobName.str());
            // An order for a job is delivered to its site unless the order gives another address.
            if (POP.ShipToAddress1.blank()) {
                if (POP.ShipToName.blank())
                    POP.ShipToName = crv::clip(JCH.JobName.str());
                POP.ShipToAddress1 = crv::clip(JCH.Address.str());
                POP.ShipToAddress2 = crv::clip(JCH.Address2.str());
                POP.ShipToCityLine = crvmisc::cityLine(JCH.City.str(), JCH.State.str(), JCH.Zip.str());
            }
        }
    }
    const int32_t id = POM.POID;
    Number subtotal;
    size_t n = 0;
    // An order with more lines than the form holds lists the first nineteen and sums the rest on
    // its last line, so the printed lines add up to the order.
    size_t lines = 0;
    PODETAIL.clear();
    POD.POID = id;
    PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
    while (PODETAIL.next() == 0 && POD.POID == id)
        ++lines;
    const bool more = lines > 20;
    Number moreAmount;
    size_t moreCount = 0;
    PODETAIL.clear();
    POD.POID = id;
    PODETAIL.set(PODETAIL.KeyPOID, PODETAIL.KeyPOID);
    while (PODETAIL.next() == 0 && POD.POID == id) {
        subtotal += POD.TotalAmount.number();
        if (more && n >= 19) {
            POP.LineMore = 1;
            moreAmount += POD.TotalAmount.number();
            ++moreCount;
            continue;
        }
        POP.LineItem[n] = crv::clip(POD.ItemID.str());
        POP.LineDescription[n] = crv::clip(POD.Description.str());
        POP.LineCostCode[n] = crv::clip(POD.CostCode.str());
        POP.LineQuantity[n] = POD.QtyOrdered.number();
        POP.LineUnitPrice[n] = Number::fromDouble(POD.UnitPrice);
        POP.LineAmount[n] = POD.TotalAmount;
        ++n;
    }
    if (more) {
        POP.LineDescription[n] = "The " + std::to_string(moreCount) + " further lines of this order";
        POP.LineAmount[n] = moreAmount;
        ++n;
    }
    POP.LineCount = uint8_t(n);
    POP.Subtotal = subtotal;
    crvmisc::closeUp(POP.VendorAddress1, POP.VendorAddress2, POP.VendorCityLine);
    crvmisc::closeUp(POP.ShipToAddress1, POP.ShipToAddress2, POP.ShipToCityLine);
    if (POP.Total.number() == Number())
        POP.Total = subtotal + POP.Tax.number();
    return crvmisc::addRow(POPRINT);
}

int addSample(const crvmisc::CompanyLines& co)
{
    POPRINT.clear();
    POP.UserID = USERID;
    POP.Sample = 1;
    POP.PONumber = "SAMPLE";
    POP.IssueDate = crv::today();
    POP.DeliveryDate = crv::Date(crv::today() + 10);
    POP.VendorName = "Sample Supply Company";
    POP.VendorAddress1 = "100 Main Street";
    POP.VendorCityLine = crvmisc::cityLine("Springfield", "WA", "98000");
    POP.ShipToName = "Sample Job Site";
    POP.ShipToAddress1 = "42 Harbor Road";
    POP.ShipToCityLine = crvmisc::cityLine("Springfield", "WA", "98001");
    POP.ShipVia = "Vendor delivery";
    POP.JobName = "Sample Job";
    POP.PreparedBy = "Sample Buyer";
    crvmisc::closeUp(POP.VendorAddress1, POP.VendorAddress2, POP.VendorCityLine);
    crvmisc::closeUp(POP.ShipToAddress1, POP.ShipToAddress2, POP.ShipToCityLine);
    crvmisc::companyOnRow(POP, co);
    struct Line {
        const char* item;
        const char* description;
        int quantity, cents;
    } lines[] = {{"LBR-2X4", "2x4 studs, 8 ft", 120, 485}, {"PLY-34", "Plywood 3/4 in", 24, 5450}};
    Number subtotal;
    for (size_t i = 0; i < 2; ++i) {
        POP.LineItem[i] = lines[i].item;
        POP.LineDescription[i] = lines[i].description;
        POP.LineQuantity[i] = lines[i].quantity;
        POP.LineUnitPrice[i] = Number::fromScaled(lines[i].cents, 2);
        POP.LineAmount[i] = Number::fromScaled(int64_t(lines[i].cents) * lines[i].quantity, 2);
        subtotal += POP.LineAmount[i].number();
    }
    POP.LineCount = 2;
    POP.Subtotal = subtotal;
    POP.Tax = (subtotal * *Number::parse("0.08")).rounded(2);
    POP.Total = subtotal + POP.Tax.number();
    return crvmisc::addRow(POPRINT);
}

} // namespace

void CREATEPOPRINT()
{
    crv::KeepBuffers keep(POP, POM, POD, APV, JCH);
    const crvmisc::CompanyLines co = crvmisc::companyLines();
    crvmisc::OpenedFiles files{&POMASTER, &PODETAIL, &APVENDOR, &JCHEADER};
    if (files.error()) {
        crvmisc::printRowsFailed("purchase orders", files.error());
        return;
    }
    const std::vector<int64_t> orders = pickOrders();
    const int e = crvmisc::replacePrintRows(POPRINT, "POP:UserID", [&] {
        for (int64_t at : orders)
            if (int e2 = addOrder(at, co))
                return e2;
        if (orders.empty() && crvmisc::asksForLatest(DECIMALVARIABLE.number()))
            return addSample(co);
        return 0;
    });
    if (e)
        crvmisc::printRowsFailed("purchase orders", e);
}

} // namespace crvpo
