// The payables invoice view: its open amount and payments against SQL, the full check amount,
// and check images extracted only for the window's life.
#include <filesystem>
#include <fstream>

#include "crvdata/APDETAIL.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/crvm2/projectdocs/harness.h"
#include "view_reading.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;
namespace fs = std::filesystem;

namespace {

using ledtest::shown;

class ApInvoiceViewTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        for (auto [id, name] : {std::pair{7u, "Acme Steel"}, std::pair{8u, "Other Supply"}})
            add<APVENDOR_File, APVENDOR_Record>(APVENDOR, APV, [&, id = id, name = name](APVENDOR_Record& r) {
                r.VendorID = id;
                r.VendorName = name;
                r.City = "Joliet";
            });
        struct Inv {
            uint32_t id, vendor;
            long approved, retention, payments, discount;
        };
        for (const Inv& i : {Inv{11, 7, 500000, 50000, 300000, 2500}, Inv{12, 7, 100000, 0, 100000, 0},
                             Inv{13, 8, 70000, 0, 70000, 0}})
            add<APINV_File, APINV_Record>(APINV, API, [&](APINV_Record& r) {
                r.InvoiceID = i.id;
                r.VendorID = i.vendor;
                r.InvoiceNo = "V-" + std::to_string(i.id);
                r.Type = "T";
                r.ApprovedAmount = crv::Number::fromScaled(i.approved, 2);
                r.Retention = crv::Number::fromScaled(i.retention, 2);
                r.Payments = crv::Number::fromScaled(i.payments, 2);
                r.DiscountTaken = crv::Number::fromScaled(i.discount, 2);
            });
        struct Pay {
            uint32_t invoice;
            uint32_t posted;
            long paid, retention;
        };
        // Check 1001 paid invoices 11 and 12 of vendor 7; another vendor's check has the same number.
        for (const Pay& p : {Pay{11, 1, 300000, 10000}, Pay{12, 1, 100000, 0}, Pay{13, 1, 70000, 0}, Pay{11, 0, 5000, 700}})
            add<APINVPMT_File, APINVPMT_Record>(APINVPMT, APIP, [&](APINVPMT_Record& r) {
                r.InvoiceID = p.invoice;
                r.Posted = p.posted;
                r.CheckNo = p.posted ? "1001" : "1002";
                r.CheckNumber = r.CheckNo;
                r.CheckingAccount = "1010";
                r.AmountPaid = crv::Number::fromScaled(p.paid, 2);
                r.RetentionPaid = crv::Number::fromScaled(p.retention, 2);
            });
        add<APDETAIL_File, APDETAIL_Record>(APDETAIL, APD, [](APDETAIL_Record& r) {
            r.InvoiceID = 11;
            r.DetailType = "Job";
            r.JobID = "J-1";
            r.CostCode = "03-100";
            r.TotalAmount = 5000;
        });
        add<GLTRANS_File, GLTRANS_Record>(GLTRANS, GLT, [](GLTRANS_Record& r) {
            r.RecordID = 55;
            r.CheckNo = "1001";
            r.VendorID = 7;
        });
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&APINV, &APINVPMT, &APDETAIL, &GLTRANS})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
    std::string sqlMoney(const std::string& sql)
    {
        ovtest::Sql db(company_->database());
        return ledtest::moneyShown(db.one(sql));
    }
    static void view(uint32_t id)
    {
        API.InvoiceID = id;
        OVViewAPInv();
    }
};

TEST_F(ApInvoiceViewTest, FiguresEqualTheirComputationFromTheStoredInvoice)
{
    crv::Script s;
    s.window("Viewing an Accounts Payable Invoice").tab("Payments").read("payments").press("&Close");
    const auto r = run([] { view(11); }, s, Request::Change);
    const std::string v = r.reading("payments");
    EXPECT_EQ(shown(v, "AMOUNTSTILLOPEN"),
              sqlMoney("SELECT ApprovedAmount-Retention-Payments-DiscountTaken FROM APINV WHERE InvoiceID=11"));
    EXPECT_EQ(shown(v, "TOTALPAYMENTS"),
              sqlMoney("SELECT (SELECT Payments FROM APINV WHERE InvoiceID=11)+SUM(RetentionPaid) FROM APINVPMT "
                       "WHERE InvoiceID=11 AND Posted=1"));
    // The check's full amount counts this vendor's payments of it with their retention only.
    const std::string full = sqlMoney("SELECT SUM(p.AmountPaid+p.RetentionPaid) FROM APINVPMT p JOIN APINV i ON "
                                      "i.InvoiceID=p.InvoiceID WHERE p.CheckNumber='1001' AND i.VendorID=7");
    EXPECT_NE(v.find("| 1001 | " + full + " |"), std::string::npos) << v;
    EXPECT_EQ(v.find("1002"), std::string::npos) << "an unposted payment is listed";
    EXPECT_EQ(r.response, Response::Cancelled);
}

TEST_F(ApInvoiceViewTest, ACheckImageIsExtractedForViewingAndDeletedWhenTheWindowCloses)
{
    const fs::path scan = fs::path(company_->path()) / "check.pdf";
    std::ofstream(scan) << "%PDF-1.4 check";
    add<IMAGES_File, IMAGES_Record>(IMAGES, IMG, [&](IMAGES_Record& r) {
        r.Type = "GLTrans";
        r.NumericID = 55;
        r.Filename = scan.string();
    });
    IMAGES.open();
    IMAGES.set();
    ASSERT_EQ(IMAGES.next(), 0);
    ASSERT_TRUE(crvmisc::storeImage().ok());
    IMAGES.close();

    crv::Script s;
    s.window("Viewing an Accounts Payable Invoice")
        .tab("Payments")
        .press("View PDF of Highlighted Payment")
        .document(".pdf")
        .press("&Close");
    const auto r = run([] { view(11); }, s, Request::Change);
    ASSERT_EQ(r.display->documents().size(), 1u);
    EXPECT_FALSE(fs::exists(r.display->documents()[0]));
}

// A disputed amount shows with its reason, as the invoice holds them; nothing is shown as
// disputed on an invoice without.
TEST_F(ApInvoiceViewTest, TheDisputedAmountShowsWithItsReason)
{
    APINV.open();
    API.InvoiceID = 11;
    ASSERT_EQ(APINV.fetch(APINV.KeyInvoiceID), 0);
    API.NOTAPPROVED = crv::Number::fromScaled(-123456, 2);
    API.DISUPTEDREASON = "Short shipped, 4 beams";
    ASSERT_EQ(APINV.put(), 0);
    APINV.close();
    for (uint32_t id : {11u, 12u}) {
        crv::Script s;
        s.window("Viewing an Accounts Payable Invoice").read("view").press("&Close");
        const auto r = run([id] { view(id); }, s, Request::Change);
        const std::string v = r.reading("view");
        EXPECT_NE(v.find("= \"Disputed:\""), std::string::npos) << v;
        EXPECT_EQ(shown(v, "API:NOTAPPROVED"), ledtest::moneyShown(id == 11 ? -123456 : 0)) << v;
        EXPECT_EQ(shown(v, "API:DISUPTEDREASON"), id == 11 ? "Short shipped, 4 beams" : "") << v;
    }
}

TEST_F(ApInvoiceViewTest, TheInvoiceTypeDecidesBetweenDistributionAndJobFields)
{
    struct Case {
        const char* type;
        bool lines, job, retention;
    };
    for (const Case& c : {Case{"T", true, false, false}, Case{"S", false, true, true}, Case{"R", false, true, false}}) {
        APINV.open();
        API.InvoiceID = 11;
        ASSERT_EQ(APINV.fetch(APINV.KeyInvoiceID), 0);
        API.Type = c.type;
        ASSERT_EQ(APINV.put(), 0);
        APINV.close();
        crv::Script s;
        s.window("Viewing an Accounts Payable Invoice").read("view").press("&Close");
        const auto r = run([] { view(11); }, s, Request::Change);
        const std::string v = r.reading("view");
        EXPECT_EQ(v.find("| Job J-1, Code 03-100 |") != std::string::npos,
                  c.lines) << c.type << v;
        EXPECT_EQ(v.find("string API:JobID") != std::string::npos, c.job) << c.type;
        EXPECT_EQ(v.find("string RETENTIONREMAINING") != std::string::npos, c.retention) << c.type;
    }
}

TEST_F(ApInvoiceViewTest, APaymentWithoutACheckImageSaysSo)
{
    crv::Script s;
    s.window("Viewing an Accounts Payable Invoice")
        .tab("Payments")
        .press("View PDF of Highlighted Payment")
        .answer("OK", "No image is available for viewing.")
        .press("&Close");
    run([] { view(11); }, s, Request::View);
}

} // namespace
