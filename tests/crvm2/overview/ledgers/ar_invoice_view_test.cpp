// The receivables invoice view: its figures against SQL over the invoice, its lists, its
// attachment and note tabs, and what a view-only window leaves.
#include <filesystem>
#include <fstream>

#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/IMAGES.h"
#include "crvdata/NOTES.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/crvm2/projectdocs/harness.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;
namespace fs = std::filesystem;

namespace {

class ArInvoiceViewTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        add<ARCUST_File, ARCUST_Record>(ARCUST, ARC, [](ARCUST_Record& r) {
            r.CustomerID = 17;
            r.CustomerName = "O'Brien Builders";
            r.City = "Springfield Heights North";
            r.State = "IL";
            r.Zip = "62701";
        });
        addInvoice(1042, "1042", 1000000, 100000, 400000, 2500, 30000, 20000, 1000);
        for (auto [receipt, posted, amount] : {std::tuple{501u, 1, 250000}, std::tuple{502u, 0, 150000}}) {
            add<ARRCPT_File, ARRCPT_Record>(ARRCPT, ARR, [&, receipt = receipt, posted = posted](ARRCPT_Record& r) {
                r.ReceiptNumber = receipt;
                r.CustomerID = 17;
                r.CheckNumber = "CK" + std::to_string(receipt);
                r.Posted = uint8_t(posted);
            });
            add<ARINVREC_File, ARINVREC_Record>(ARINVREC, ARIR, [&, receipt = receipt, amount = amount](ARINVREC_Record& r) {
                r.InvoiceID = 1042;
                r.ReceiptNumber = receipt;
                r.AmountReceived = crv::Number::fromScaled(amount, 2);
            });
        }
        for (auto [text, flag] : {std::pair{"Framing", 0}, std::pair{"-- note line --", 1}})
            add<ARDETAIL_File, ARDETAIL_Record>(ARDETAIL, ARD, [&, text = text, flag = flag](ARDETAIL_Record& r) {
                r.InvoiceID = 1042;
                r.Description = text;
                r.TextFlag = uint8_t(flag);
                r.Amount = 100;
            });
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARINV, &ARDETAIL, &ARINVREC, &ARRCPT, &NOTES})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
    // Money in cents.
    void addInvoice(uint32_t id, const char* no, long amount, long retention, long reconciled, long discount,
                    long retReconciled, long retBilled, uint32_t voided = 0, uint8_t type = 0)
    {
        add<ARINV_File, ARINV_Record>(ARINV, ARI, [&](ARINV_Record& r) {
            r.InvoiceID = id;
            r.InvoiceNo = no;
            r.CustomerID = 17;
            r.Amount = crv::Number::fromScaled(amount, 2);
            r.Retention = crv::Number::fromScaled(retention, 2);
            r.AmountReconciled = crv::Number::fromScaled(reconciled, 2);
            r.DiscountReconciled = crv::Number::fromScaled(discount, 2);
            r.RetentionReconciled = crv::Number::fromScaled(retReconciled, 2);
            r.RetentionBillingsApplied = crv::Number::fromScaled(retBilled, 2);
            r.VOIDED = int32_t(voided);
            r.Type = type;
            r.JobID = "J-1";
        });
    }
    // Loads the invoice into the buffer as the callers do.
    static void loadInvoice(uint32_t id)
    {
        ARINV.open();
        ARINV.clear();
        ARI.InvoiceID = id;
        ASSERT_EQ(ARINV.fetch(ARINV.KeyInvoiceID), 0);
        ARINV.close();
    }
    std::string money(const std::string& sql)
    {
        ovtest::Sql db(company_->database());
        return crv::format(crv::Value(crv::Number::fromScaled(db.one(sql), 2)), "@n-19.2");
    }
    static std::string shown(const std::string& reading, const std::string& name)
    {
        const std::string l = pdtest::line(reading, "string " + name);
        const size_t q = l.find(" = \"");
        return q == std::string::npos ? l : l.substr(q + 4, l.rfind('"') - q - 4);
    }
};

TEST_F(ArInvoiceViewTest, AmountsEqualTheirComputationFromTheStoredInvoice)
{
    crv::Script s;
    s.window("Open Receivables Invoice").read("view").press("&Close");
    const auto r = run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::Change);
    const std::string v = r.reading("view");
    const std::string where = " FROM ARINV WHERE InvoiceID=1042";
    auto trimmed = [](std::string t) { return t.erase(0, t.find_first_not_of(' ')); };
    EXPECT_EQ(trimmed(shown(v, "?NETAMOUNT")), trimmed(money("SELECT Amount-Retention" + where)));
    EXPECT_EQ(trimmed(shown(v, "?AMOUNTRECONCILED")),
              trimmed(money("SELECT AmountReconciled-RetentionReconciled-RetentionBillingsApplied" + where)));
    EXPECT_EQ(trimmed(shown(v, "?OPENAMOUNT")),
              trimmed(money("SELECT (Amount-AmountReconciled-DiscountReconciled)-(Retention-RetentionReconciled-"
                            "RetentionBillingsApplied)" + where)));
    EXPECT_EQ(r.response, Response::Cancelled);
    // The customer's city line is kept in 20 characters; a blank ship-to name reads "None".
    EXPECT_EQ(shown(v, "?CITYSTATEZIP"), "Springfield Heights");
    EXPECT_EQ(trimmed(shown(v, "?SHIPTONAME")), "None");
    EXPECT_EQ(shown(v, "?VOIDMESSAGE").substr(0, 45), "This Invoice Voids a Prior Invoice (ref #1000");
}

TEST_F(ArInvoiceViewTest, AProgressBillingShowsItsRetentionInPlaceOfTheLines)
{
    addInvoice(1043, "1043", 200000, 20000, 0, 0, 5000, 2500, 1050, 2);
    crv::Script s;
    s.window("Open Receivables Invoice").read("view").press("&Close");
    const auto r = run([] { loadInvoice(1043); OVViewARInv(); }, s, Request::Change);
    const std::string v = r.reading("view");
    auto trimmed = [](std::string t) { return t.erase(0, t.find_first_not_of(' ')); };
    EXPECT_EQ(trimmed(shown(v, "?OPENRETENTION")),
              trimmed(money("SELECT Retention-RetentionReconciled-RetentionBillingsApplied FROM ARINV WHERE InvoiceID=1043")));
    EXPECT_EQ(trimmed(shown(v, "?RECONCILEDRETENTION")),
              trimmed(money("SELECT RetentionReconciled+RetentionBillingsApplied FROM ARINV WHERE InvoiceID=1043")));
    EXPECT_EQ(v.find("list ?BROWSE "), std::string::npos) << "the line list shows beside the progress group";
    // A link above the invoice's own id: the invoice was voided.
    EXPECT_EQ(shown(v, "?VOIDMESSAGE"), "Invoice was Voided.");
}

TEST_F(ArInvoiceViewTest, ListsLeaveOutUnpostedReceiptsAndTextLines)
{
    crv::Script s;
    s.window("Open Receivables Invoice").tab("Receipts").read("receipts").tab("Invoice Detail").read("lines").press("&Close");
    const auto r = run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::Change);
    EXPECT_NE(r.reading("receipts").find("CK501"), std::string::npos) << r.reading("receipts");
    EXPECT_EQ(r.reading("receipts").find("CK502"), std::string::npos);
    EXPECT_NE(r.reading("lines").find("Framing"), std::string::npos);
    EXPECT_EQ(r.reading("lines").find("note line"), std::string::npos);
}

TEST_F(ArInvoiceViewTest, AttachedDocumentIsStoredAndItsDeleteRemovesIt)
{
    // A point in the folder's name does not decide the kind.
    const fs::path doc = fs::path(company_->path()) / "scan.v1" / "plan.pdf";
    fs::create_directories(doc.parent_path());
    std::ofstream(doc) << "%PDF-1.4 plan";
    crv::Script attach;
    attach.window("Open Receivables Invoice")
        .tab("Attachments")
        .drop("?IMAGELIST", {doc.string()})
        .answer("&Yes", "this file")
        .read("attached")
        .press("&Close");
    const auto shownAttach = run([] { loadInvoice(1042); OVViewARInv(); }, attach, Request::Change);
    // The new attachment is highlighted and previewed by the sign of its kind.
    EXPECT_NE(shownAttach.reading("attached").find("image ?IMAGE file \"~pdf.gif\""), std::string::npos)
        << shownAttach.reading("attached");
    IMAGES.open();
    IMAGES.set();
    ASSERT_EQ(IMAGES.next(), 0);
    EXPECT_EQ(IMG.Type.str(), "ARInv");
    EXPECT_EQ(IMG.NumericID, 1042);
    EXPECT_EQ(IMG.ImageType.str(), "PDF");
    EXPECT_EQ(IMG.Caption.str(), "plan.pdf");
    const int32_t stored = IMG.RecordID;
    IMAGES.close();
    EXPECT_TRUE(crvmisc::hasStoredImage(stored));

    crv::Script remove;
    remove.window("Open Receivables Invoice")
        .tab("Attachments")
        .press("?DELETEIMAGE")
        .answer("&Yes", "delete the highlighted attachment")
        .press("&Close");
    run([] { loadInvoice(1042); OVViewARInv(); }, remove, Request::Change);
    EXPECT_EQ(count(IMAGES), 0);
    EXPECT_FALSE(crvmisc::hasStoredImage(stored));
}

TEST_F(ArInvoiceViewTest, ANewNoteIsFiledUnderTheShownInvoice)
{
    crv::Script s;
    s.window("Open Receivables Invoice").tab("Notes").press("?INSERT:3").press("&Close");
    s.window("Adding a Note").type("NOTE:Heading", "Called").press("&OK");
    run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::Change);
    NOTES.open();
    NOTES.set();
    ASSERT_EQ(NOTES.next(), 0);
    EXPECT_EQ(NOTE.FileName.str(), "ARInv");
    EXPECT_EQ(NOTE.EntityID.str(), "1042");
    EXPECT_EQ(NOTE.Heading.str(), "Called");
    NOTES.close();
}

TEST_F(ArInvoiceViewTest, TheNotesGoToSendToUnderTheInvoiceAndCustomer)
{
    for (const char* heading : {"Called", "Wrote"})
        add<NOTES_File, NOTES_Record>(NOTES, NOTE, [&](NOTES_Record& r) {
            r.FileName = "ARInv";
            r.EntityID = "1042";
            r.Heading = heading;
        });
    const std::string file = company_->path() + "/notes.txt";
    crv::Script s;
    s.window("Open Receivables Invoice").tab("Notes").press("?SENDTO").press("&Close");
    s.window("Send To").press("&Save to File...").file(file);
    run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::Change);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Notes for Invoice 1042 from Customer (17) O'Brien Builders");
    EXPECT_EQ(lines[1], "Date\tHeading\tNote");
    EXPECT_NE(lines[2].find("Called"), std::string::npos);
}

TEST_F(ArInvoiceViewTest, AViewOnlyWindowChangesNothing)
{
    const fs::path doc = fs::path(company_->path()) / "photo.jpg";
    std::ofstream(doc) << "jpeg";
    crv::Script s;
    s.window("View Record")
        .tab("Attachments")
        .drop("?IMAGELIST", {doc.string()})
        .press("?INSERTIMAGE")
        .tab("Notes")
        .press("?INSERT:3")
        .press("&Close");
    const auto r = run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::View);
    EXPECT_EQ(count(IMAGES), 0);
    EXPECT_EQ(count(NOTES), 0);
    EXPECT_EQ(r.response, Response::Cancelled);
}

// What the receivables module's invoice print was handed.
std::vector<std::pair<long, int>> printed;

TEST_F(ArInvoiceViewTest, PrintingStraightToThePrinterSkipsThePreviewOnce)
{
    printed.clear();
    registerProcedure("ARINVOICESERVER", [] { printed.emplace_back(long(DECIMALVARIABLE.number().toInt()), GLO_PRINTPREVIEW); });
    GLO_PRINTPREVIEW = 1;
    crv::Script s;
    s.window("Open Receivables Invoice")
        .rightClick("&Reprint Invoice")
        .popup("Print Report Directly to Default Printer")
        .press("&Reprint Invoice")
        .press("&Close");
    run([] { loadInvoice(1042); OVViewARInv(); }, s, Request::Change);
    registerProcedure("ARINVOICESERVER", nullptr);
    EXPECT_EQ(printed, (std::vector<std::pair<long, int>>{{1042, 0}, {1042, 1}}));
    EXPECT_EQ(GLO_PRINTPREVIEW, 1);
}

TEST_F(ArInvoiceViewTest, InsertAndDeleteRequestsAreRefused)
{
    for (int request : {int(Request::Insert), int(Request::Delete)}) {
        crv::Script s;
        s.outside.answer("OK", "not allowed");
        run([] { loadInvoice(1042); OVViewARInv(); }, s, request);
        EXPECT_EQ(count(ARINV), 1);
    }
}

// The invoice views' Send Email: the contact named when there is one, an address without "@"
// refused with a message and nothing filed for the sender.
TEST_F(ArInvoiceViewTest, EmailNamesTheContactAndRefusesAnAddressWithoutAt)
{
    struct Case {
        const char* email;
        const char* contact;
        const char* filter;
    };
    for (const Case& c : {Case{"pat@alder.example", "Pat Alder", "Email to Pat Alder <pat@alder.example>"},
                          Case{"pat@alder.example", "", "Email to pat@alder.example"},
                          Case{"pat.alder.example", "Pat Alder", "unchanged"}}) {
        crv::Script s;
        if (std::string(c.filter) == "unchanged")
            s.outside.answer("OK", "Please enter a valid email address.");
        std::string filter;
        run([&] {
            REPORTFILTER = "unchanged";
            ledgers::emailFromView(c.email, c.contact);
            filter = std::string(REPORTFILTER.clip());
        }, s);
        EXPECT_EQ(filter, c.filter) << c.email << " " << c.contact;
    }
}

} // namespace
