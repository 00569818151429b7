#pragma once
// A fixture report written as the module's reports are: its process file, its bands and texts,
// and the road does the rest. Lines of a listing of ledger transactions grouped by account,
// with a subtotal per account, a page header and "page n of m" in the footer.
#include "crvm2/frame/report/report_road.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/values/text.h"
#include "tests/platform/runtime/data/fixture.h"

namespace roadtest {

struct Missing {
    int32_t ID{};
    crv::Str<10> Account;
    crv::Str<30> Description;
    crv::Decimal<11, 2> Amount;
};

inline const crv::data::FileDesc& missingDesc()
{
    using namespace crv::test;
    return describe<Missing>("MISSTRN", "MIS", [](auto& x) {
        x.field("ID", &Missing::ID)
            .field("Account", &Missing::Account)
            .field("Description", &Missing::Description)
            .field("Amount", &Missing::Amount)
            .key("KeyID", {"ID"}, Unique | AutoNumber)
            .key("KeyAccount", {"Account", "ID"});
    });
}

using MissingFile = crv::test::TestFile<Missing>;

class MissingListing : public crvm2::ReportRoad {
public:
    explicit MissingListing(MissingFile& file) : ReportRoad("PrintMissingListing", report, file), file_(file)
    {
        using namespace crv::report;
        exports = true;
        ledgerTextFile = "~CRVGL.TXT";
        defaultPdfName = "Missing Transaction Listing.pdf";
        report.jobName = "Missing Transaction Listing";
        report.detailArea = {500, 1200, 7500, 8800};

        report.header.y = 400;
        report.header.add(Control("?COMPANYNAME", ControlType::String, 0, 0, 7500, 300)).use = crv::ref(crvdata::COMPANYNAME);
        report.header.back().font = Font{"Arial", 14, Black, 700};
        report.header.add(Control("?REPORTTITLE", ControlType::String, 0, 330, 7500, 250)).text = "Missing Transaction Listing";
        report.header.add(Control("?HEAD1", ControlType::String, 0, 650, 1500, 200)).text = "Account";
        report.header.add(Control("?HEAD2", ControlType::String, 1600, 650, 3000, 200)).text = "Description";
        report.header.add(Control("?HEAD3", ControlType::String, 5500, 650, 2000, 200)).text = "Amount";
        report.header.back().align = Align::Right;

        report.footer.y = 10300;
        report.footer.add(Control("?PAGE", ControlType::PageOfPages, 0, 0, 7500, 200)).text = "Page {n} of {m}";
        report.footer.back().align = Align::Center;

        Band& detail = report.addDetail("?DETAIL", 200);
        detail.add(Control("?ACCOUNT", ControlType::String, 0, 0, 1500, 200)).use = crv::ref(file.rec.Account);
        detail.add(Control("?DESCRIPTION", ControlType::String, 1600, 0, 3800, 200)).use = crv::ref(file.rec.Description);
        detail.add(Control("?AMOUNT", ControlType::String, 5500, 0, 2000, 200)).use = crv::ref(file.rec.Amount);
        detail.back().picture = "n-13.2";
        detail.back().align = Align::Right;

        Break& account = report.addBreak("?ACCOUNTBREAK", crv::ref(file.rec.Account));
        account.footer.h = 300;
        account.footer.add(Control("?SUBTEXT", ControlType::String, 1600, 0, 3800, 200)).text = "Account total";
        Control& sub = account.footer.add(Control("?SUBTOTAL", ControlType::String, 5500, 0, 2000, 200));
        sub.use = crv::ref(file.rec.Amount);
        sub.picture = "n-13.2";
        sub.align = Align::Right;
        sub.total = TotalKind::Sum;
        sub.reset = "?ACCOUNTBREAK";
    }

    std::vector<std::string> params{"Accounts: All", "", "Period: 2026"};
    crv::report::Report report;

protected:
    void defineView(crv::data::View& view) override { view.order(file_.key("KeyAccount")); }
    void body() override
    {
        report.print("?DETAIL");
        exportLine({std::string(file_.rec.Account.clip()), std::string(file_.rec.Description.clip()),
                    crv::clip(crv::left(crv::format(crv::Value(file_.rec.Amount), "n-13.2")))});
    }
    std::vector<std::string> exportColumns() override { return {"Account", "Description", "Amount"}; }
    std::vector<std::string> parameterLines() override { return params; }

private:
    MissingFile& file_;
};

} // namespace roadtest
