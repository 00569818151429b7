// The receipts of a job: one row a receipt with the part applied to this job, and the header sort.
#include <fstream>

#include "crvdata/ARCUST.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/crvm2/projectdocs/harness.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;

namespace {

class JobReceiptsTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        add<JCHEADER_File, JCHEADER_Record>(JCHEADER, JCH, [](JCHEADER_Record& r) {
            r.JobID = "J-1";
            r.JobName = "Harbor Bridge";
            r.CustomerID = 17;
        });
        add<ARCUST_File, ARCUST_Record>(ARCUST, ARC, [](ARCUST_Record& r) {
            r.CustomerID = 17;
            r.CustomerName = "Harbor Authority";
        });
        for (auto [number, day, voided, check] : {std::tuple{700u, 3, 0u, "C-2"}, std::tuple{701u, 1, 1u, "C-9"}})
            add<ARRCPT_File, ARRCPT_Record>(ARRCPT, ARR, [&, number = number, day = day, voided = voided, check = check](ARRCPT_Record& r) {
                r.ReceiptNumber = number;
                r.ReceiptDate = crv::date(5, day, 2026);
                r.VoidID = voided;
                r.CheckNumber = check;
            });
        // Receipt 700 paid three invoices of the job and one of another job.
        for (auto [receipt, job, cents] : {std::tuple{700u, "J-1", 10000}, std::tuple{701u, "J-1", 5000},
                                           std::tuple{700u, "J-1", 20000}, std::tuple{700u, "J-2", 99900},
                                           std::tuple{700u, "J-1", 30000}})
            add<ARINVREC_File, ARINVREC_Record>(ARINVREC, ARIR, [&, receipt = receipt, job = job, cents = cents](ARINVREC_Record& r) {
                r.ReceiptNumber = receipt;
                r.JobID = job;
                r.AmountReceived = crv::Number::fromScaled(cents, 2);
            });
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARINVREC, &ARRCPT})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
};

TEST_F(JobReceiptsTest, AReceiptShowsOnceWithWhatItPaidOnThisJob)
{
    crv::Script s;
    s.window("Receipts").read("rows").press("&Close");
    const auto r = run([] { JOBFIELD = "J-1"; OVBrowseARRcpt(); }, s);
    const std::string v = r.reading("rows");
    EXPECT_NE(v.find("  1*  | 700 | 5/ 3/26 | 600.00 | C-2\n"), std::string::npos) << v;
    EXPECT_NE(v.find("  2  | 701 | 5/ 1/26 | 50.00 | C-9\n"), std::string::npos) << v;
    EXPECT_NE(pdtest::line(v, "string ?CUSTOMERNAME").find("Harbor Authority"), std::string::npos);
    EXPECT_EQ(r.response, Response::Completed);
}

TEST_F(JobReceiptsTest, HeaderClicksSortUpThenDownAndADoubleClickRestores)
{
    crv::Script s;
    s.window("Receipts")
        .clickHeader("?LIST2", 3)
        .read("up")
        .clickHeader("?LIST2", 3)
        .read("down")
        .clickHeader("?LIST2", 4)
        .read("amount")
        .clickHeader("?LIST2", 2, "Double")
        .read("plain")
        .press("&Close");
    const auto r = run([] { JOBFIELD = "J-1"; OVBrowseARRcpt(); }, s);
    EXPECT_NE(r.reading("up").find("header |  | Receipt # | Date[+] | Amount | Check Number"), std::string::npos)
        << r.reading("up");
    EXPECT_LT(r.reading("up").find("| 701 |"), r.reading("up").find("| 700 |"));
    EXPECT_NE(r.reading("down").find("| Date[-] |"), std::string::npos);
    EXPECT_LT(r.reading("down").find("| 700 |"), r.reading("down").find("| 701 |"));
    EXPECT_NE(r.reading("amount").find("| Date | Amount[+] |"), std::string::npos);
    EXPECT_NE(r.reading("plain").find("| Receipt # | Date | Amount | Check Number"), std::string::npos);
    EXPECT_LT(r.reading("plain").find("| 700 |"), r.reading("plain").find("| 701 |"));
}

TEST_F(JobReceiptsTest, SendToHandsOnEveryReceiptUnderTheJobAndCustomer)
{
    const std::string file = company_->path() + "/receipts.txt";
    crv::Script s;
    s.window("Receipts").rightClick("?LIST2", 1).popup("SendTo").press("&Close");
    s.window("Send To").press("&Save to File...").file(file);
    run([] { JOBFIELD = "J-1"; OVBrowseARRcpt(); }, s);
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Receipts for Job (J-1) Harbor Bridge, Customer (17) Harbor Authority");
    EXPECT_EQ(lines[1], "\tReceipt #\tDate\tAmount\tCheck Number");
    EXPECT_EQ(lines[2].find("\t700\t"), 0u) << lines[2];
}

} // namespace
