#include "crvm2/overview/jobs/all_jobs_print.h"

#include <charconv>
#include <string>

#include "crvdata/JCLIMITS.h"
#include "crvm2/overview/jobs/selector.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvjc/job_reports.h"

namespace crvm2::jobs {

using namespace crvdata;

namespace {
void fileError(const char* what) { crv::message(crv::data::error() + what, "", crv::Icon::None); }
} // namespace

bool printThroughTemporaryLimits(const std::function<void()>& fill, const std::function<void(uint32_t)>& print)
{
    JCLIMITS.clear();
    if (JCLIMITS.primeAutoInc() != 0) {
        fileError(" Autoincrementing JCLimits");
        return false;
    }
    fill();
    if (JCLIMITS.add() != 0) {
        fileError(" Inserting JCLimits");
        return false;
    }
    const uint32_t id = JCL.LimitID;
    print(id);
    // The record inserted here is deleted by its own id, whatever id the server hands back, so
    // no other record can be deleted in its place.
    JCLIMITS.clear();
    JCL.LimitID = id;
    if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) != 0 || JCLIMITS.remove() != 0)
        fileError(" Deleting JCLimits");
    return true;
}

void printSummaryReport(const std::function<std::function<void()>()>& limits)
{
    OVSummarySelector();
    const std::string letter = OvReportFormat.str();
    if (letter == "X") {
        OvReportFormat = "";
        crvjc::BROWSEJCSUMMARYLIMITS();
    } else if (!letter.empty()) {
        const std::function<void()> fill = limits();
        printThroughTemporaryLimits(
            [&] {
                JCL.Report = "Summary Report";
                JCL.SummaryFormat = letter;
                fill();
            },
            [](uint32_t id) {
                REPORTFILTER = std::to_string(id);
                crvjc::PRINTJOBSUMMARYSERVER();
            });
    }
}

uint32_t limitIdInReportFilter()
{
    const std::string_view t = REPORTFILTER.clip();
    uint32_t id = 0;
    std::from_chars(t.data(), t.data() + t.size(), id);
    return id;
}

void previewBackOn()
{
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
}

} // namespace crvm2::jobs
