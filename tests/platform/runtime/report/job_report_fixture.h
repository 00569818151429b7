#pragma once
// A job cost listing over in-memory rows: page header, a break on the job with its header
// and subtotal footer, a detail line per row, a report total and a page footer with the
// page number and "page n of m". Shared by the report and PDF tests.
#include <string>
#include <vector>

#include "platform/runtime/report/report.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crv::report::testing {

struct JobRow {
    std::string job, description;
    Number amount;
};

// 120 rows: four jobs of 30 rows each, amounts 1.25, 2.50, ...
inline std::vector<JobRow> jobRows(int count = 120)
{
    std::vector<JobRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({std::to_string(100 * (1 + (i - 1) / 30)), "Line item " + std::to_string(i),
                        Number(i) * Number::fromScaled(125, 2)});
    return rows;
}

struct JobReport {
    Str<10> job;
    Str<30> description;
    Decimal<11, 2> amount;
    Report report;
    Band* detail = nullptr;
    Band* total = nullptr;

    static constexpr int AmountX = 6000, AmountW = 1500, DescX = 500;
    static constexpr const char* AmountPicture = "n-14.2";

    JobReport()
    {
        Report& r = report;
        r.jobName = "PrintJobListing";
        r.detailArea = {500, 1500, 7500, 8500};
        r.header.x = 500;
        r.header.y = 500;
        r.header.add({"?COMPANY", ControlType::String, 0, 0}).text = "Harbor Street Builders";
        r.header.add({"?TITLE", ControlType::String, 0, 313}).text = "Job Cost Listing";
        r.header.back().font = Font{"Arial", 14, Black, 700};
        Control& head = r.header.add({"?HAMOUNT", ControlType::String, AmountX, 750, AmountW});
        head.text = "Amount";
        head.align = Align::Right;
        r.header.add({"?LINE1", ControlType::Line, 0, 950, 7500, 0});

        Break& byJob = r.addBreak("JOB", ref(job));
        byJob.details = {"?DETAIL"};
        byJob.header.name = "?JOBHEADER";
        byJob.header.add({"?JOBPROMPT", ControlType::String, 0, 0}).text = "Job:";
        byJob.header.add({"?JOB", ControlType::String, 500, 0}).use = ref(job);
        byJob.footer.name = "?JOBFOOTER";
        byJob.footer.add({"?JOBTOTALTEXT", ControlType::String, 500, 0}).text = "Total for job";
        byJob.footer.add({"?JOBTOTALJOB", ControlType::String, 1700, 0}).use = ref(job);
        Control& sub = byJob.footer.add({"?JOBTOTAL", ControlType::String, AmountX, 0, AmountW});
        sub.use = ref(amount);
        sub.picture = AmountPicture;
        sub.align = Align::Right;
        sub.total = TotalKind::Sum;
        sub.reset = "JOB";
        sub.tally = {"?DETAIL"};
        byJob.footer.h = 250;

        detail = &r.addDetail("?DETAIL");
        detail->add({"?DESC", ControlType::String, DescX, 0, 4000}).use = ref(description);
        Control& amt = detail->add({"?AMOUNT", ControlType::String, AmountX, 0, AmountW});
        amt.use = ref(amount);
        amt.picture = AmountPicture;
        amt.align = Align::Right;

        total = &r.addDetail("?TOTALS");
        total->add({"?TOTALTEXT", ControlType::String, 500, 0}).text = "Report Total:";
        Control& grand = total->add({"?GRANDTOTAL", ControlType::String, AmountX, 0, AmountW});
        grand.use = ref(amount);
        grand.picture = AmountPicture;
        grand.align = Align::Right;
        grand.total = TotalKind::Sum;
        grand.tally = {"?DETAIL"};

        r.footer.x = 500;
        r.footer.y = 10200;
        Control& pageNo = r.footer.add({"?PAGENO", ControlType::PageNo, 0, 0});
        pageNo.picture = "n4";
        Control& pages = r.footer.add({"?PAGEOFPAGES", ControlType::PageOfPages, 6000, 0, 1500});
        pages.text = "Page {n} of {m}";
        pages.align = Align::Right;
    }

    void run(const std::vector<JobRow>& rows)
    {
        report.open();
        for (const JobRow& row : rows) {
            job = row.job;
            description = row.description;
            amount = row.amount;
            report.print(*detail);
        }
        report.endBreaks();
        report.print(*total);
        report.close();
        assignPageOfPages(report.pages());
    }
};

} // namespace crv::report::testing
