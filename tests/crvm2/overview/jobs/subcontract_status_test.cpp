// The subcontract of a cost line: its posted invoices with their retention, and its vendor.
#include "all_jobs_fixture.h"
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/JCCOD.h"
#include "crvdata/JCCOH.h"
#include "crvm2/overview/jobs/subcontract_status.h"

using namespace crvdata;
using namespace crvm2;
using jobstest::run;

namespace {

class SubStatus : public jobstest::JobsCompany {
protected:
    void SetUp() override
    {
        JobsCompany::SetUp();
        add(APVENDOR, [] {
            APV.VendorID = 31;
            APV.VendorName = "Steel Erectors";
            APV.State = "OH";
            APV.Zip = "44101";
        });
        invoice(1, "INV-1", "100", "01-300", 1, 1000, 50, 100, 40);
        invoice(2, "INV-UNPOSTED", "100", "01-300", 0, 500, 0, 0, 0);
        invoice(3, "INV-OTHERJOB", "O'BRIEN", "01-300", 1, 700, 0, 0, 0);
        add(JCCOH, [] {
            JCCOH_.COID = "CO-1";
            JCCOH_.JobID = "100";
            JCCOH_.Description = "Added canopy";
        });
        add(JCCOD, [] {
            JCCOD_.COID = "CO-1";
            JCCOD_.CODID = "CO-1-1";
            JCCOD_.ChangeOrderID = "CO 7";
            JCCOD_.JobID = "100";
            JCCOD_.CostCode = "01-300";
            JCCOD_.BudgetRevisionAmt = 250;
        });
    }
    void invoice(uint32_t id, const char* number, const char* job, const char* code, int posted, int approved,
                 int backCharged, int retention, int retentionBilled)
    {
        add(APINV, [&] {
            API.InvoiceID = id;
            API.InvoiceNo = number;
            API.VendorID = 31;
            API.JobID = job;
            API.CostCode = code;
            API.Posted = uint8_t(posted);
            API.ApprovedAmount = approved;
            API.BackCharged = backCharged;
            API.Retention = retention;
            API.RetentionBillingsApplied = retentionBilled;
        });
    }
};

TEST_F(SubStatus, ShowsThePostedInvoicesOfTheCostLineWithTheirRetention)
{
    crv::Script s;
    s.window("Viewing a Subcontract").read("window").press("Close");
    const auto r = run(
        [] {
            JCCOST.open();
            JCC.JobEntryMask = "100       01-300       S";
            JCCOST.fetch(JCCOST.KeyRecordID);
            JCC.VendorNo = 31;
            JCCOST.close();
            GLOBALREQUEST = 2;
            OVSubStatus();
        },
        s);
    const std::string w = r.display->reading("window");
    EXPECT_NE(w.find("INV-1"), std::string::npos) << w;
    EXPECT_NE(w.find("1,050.00"), std::string::npos);
    EXPECT_NE(w.find("60.00"), std::string::npos);
    EXPECT_NE(w.find("900.00"), std::string::npos);
    EXPECT_EQ(w.find("INV-UNPOSTED"), std::string::npos);
    EXPECT_EQ(w.find("INV-OTHERJOB"), std::string::npos);
    EXPECT_NE(w.find("\", OH  44101\""), std::string::npos); // a vendor without a city
    EXPECT_NE(w.find("Added canopy"), std::string::npos);
    EXPECT_NE(w.find("Harbor Bridge"), std::string::npos);
}

TEST_F(SubStatus, AnInsertRequestIsRefused)
{
    crv::Script s;
    s.outside.answer("&Ok", "inserts are not allowed");
    run(OVSubStatus, s, 1);
}

} // namespace
