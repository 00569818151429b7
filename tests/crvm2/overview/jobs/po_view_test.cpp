// The purchase order view: its lines, the subtotal they add up to, its vendor's invoices of the
// order, and its print.
#include "all_jobs_fixture.h"
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/overview/jobs/po_view.h"
#include "platform/siblings/crvpo/print_purchase_order.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

using namespace crvdata;
using namespace crvm2;
using jobstest::run;

namespace {

class POView : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        add(APVENDOR, [] {
            APV.VendorID = 31;
            APV.VendorName = "Steel Erectors";
            APV.City = "Akron";
            APV.State = "OH";
            APV.Zip = "44301";
        });
        line(1, "BEAM-12", 0, "W12 beam", 1200);
        line(2, "", 1, "Deliver to the north gate before seven in the morning", 0);
        line(3, "BOLT", 0, "Bolts", 80.5);
        invoice(1, "A-100", 31, 55, 900);
        invoice(2, "A-101", 31, 56, 400);
    }
    void line(uint32_t id, const char* item, int text, const char* description, double amount)
    {
        add(PODETAIL, [&] {
            POD.POID = 55;
            POD.DetailID = id;
            POD.ItemID = item;
            POD.TextFlag = uint8_t(text);
            if (text)
                POD.Text = description;
            else
                POD.Description = description;
            POD.TotalAmount = amount;
        });
    }
    void invoice(uint32_t id, const char* number, uint32_t vendor, int po, int amount)
    {
        add(APINV, [&] {
            API.InvoiceID = id;
            API.InvoiceNo = number;
            API.VendorID = vendor;
            API.POID = po;
            API.ApprovedAmount = amount;
        });
    }
    static void order()
    {
        POMASTER_Record& p = POM;
        p = POMASTER_Record{};
        p.POID = 55;
        p.VendorID = 31;
        p.PONumber = "PO-55";
        p.SHIPTOTYPE = "Job";
        p.SHIPTOJOB = "100";
        p.PreTaxAmount = 1; // recomputed from the lines
    }
};

TEST_F(POView, ShowsTheLinesTheirSubtotalAndTheOrdersInvoices)
{
    crv::Script s;
    s.window("Viewing a Purchase Order").read("lines").tab("Reconciliation").read("invoices").press("&Print").press("Close");
    s.window("PRINTPREVIEW").read("printed").press("&Close");
    const auto r = run(
        [] {
            order();
            OVViewPO();
        },
        s, 2);
    const std::string lines = r.display->reading("lines");
    EXPECT_NE(lines.find("Deliver to the north gate b..."), std::string::npos) << lines;
    EXPECT_NE(lines.find("W12 beam"), std::string::npos);
    EXPECT_NE(lines.find("1,280.50"), std::string::npos); // the subtotal of the lines
    EXPECT_NE(lines.find("Job 100"), std::string::npos);
    EXPECT_NE(lines.find("Akron, OH  44301"), std::string::npos);
    const std::string invoices = r.display->reading("invoices");
    EXPECT_NE(invoices.find("A-100"), std::string::npos) << invoices;
    EXPECT_EQ(invoices.find("A-101"), std::string::npos);
    EXPECT_EQ(crvpo::lastPrintedOrder(), 55);
    EXPECT_NE(r.display->reading("printed").find("Purchase Order PO-55"), std::string::npos) << r.display->reading("printed");
}

TEST_F(POView, ADeleteRequestIsRefused)
{
    crv::Script s;
    s.outside.answer("&Ok", "deletions are not allowed");
    run(OVViewPO, s, 3);
}

} // namespace

namespace {

// A file dropped on the Attachments tab is attached to the order after asking; a note inserted
// on the Notes tab is filed under the order; Send To sends the notes under the order's heading.
TEST_F(POView, AttachmentsAndNotesBelongToTheOrder)
{
    const fs::path file = fs::path(company_->path()) / "delivery slip.pdf";
    std::ofstream(file) << "%PDF-1.4 slip";
    const fs::path sent = fs::path(company_->path()) / "notes.txt";
    crv::Script s;
    s.window("Viewing a Purchase Order")
        .tab("Attachments")
        .drop("", {file.string()})
        .answer("&Yes", "to this Purchase Order?")
        .read("attached")
        .tab("Notes")
        .press("?INSERT:2")
        .read("noted")
        .press("?SENDTO")
        .press("Close");
    s.window("UpdateNotes").type("NOTE:Heading", "Short shipped").press("&OK");
    s.window("Send To").press("&Save to File...").file(sent.string());
    const auto r = run(
        [] {
            order();
            OVViewPO();
        },
        s, 2);
    EXPECT_EQ(q("SELECT COUNT(*) FROM IMAGES WHERE TRIM(Type) = 'POMaster' AND NumericID = 55"), 1);
    EXPECT_NE(r.display->reading("attached").find("delivery slip.pdf"), std::string::npos) << r.display->reading("attached");
    EXPECT_EQ(q("SELECT COUNT(*) FROM NOTES WHERE TRIM(FileName) = 'POMaster' AND TRIM(EntityID) = '55' AND "
                "TRIM(Heading) = 'Short shipped'"),
              1);
    EXPECT_NE(r.display->reading("noted").find("Short shipped"), std::string::npos) << r.display->reading("noted");
    std::ifstream in(sent);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "Notes for PO PO-55 to Vendor (31) Steel Erectors");
}

// The e-mail button refuses an address without "@"; the map button shows nothing for a vendor
// without an address and moves on to Close.
TEST_F(POView, EmailNeedsAnAddressAndMapAnAddressLine)
{
    crv::Script s;
    s.window("Viewing a Purchase Order")
        .press("?SENDEMAIL")
        .answer("OK", "Please enter a valid email address.")
        .press("?MAP")
        .read("after map")
        .press("Close");
    const auto r = run(
        [] {
            order();
            OVViewPO();
        },
        s, 2);
    EXPECT_NE(r.display->reading("after map").find("focus button ?CANCEL"), std::string::npos) << r.display->reading("after map");
}

} // namespace
