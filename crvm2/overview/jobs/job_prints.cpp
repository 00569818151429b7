#include "crvm2/overview/jobs/job_prints.h"

#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/jobs/job_module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/job_reports.h"

namespace crvm2 {
namespace {

using namespace crvdata;

std::string quotedText(std::string_view s)
{
    std::string q = "'";
    for (char c : crv::clipView(s)) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

void fileMessage(const std::string& step)
{
    crv::message(std::string(crv::clipView(crv::data::error())) + step, "", crv::Icon::None);
}

struct Servers {
    void (*print)();
    void (*limits)();
    const char* report;
};
Servers serversOf(JobPrint k)
{
    switch (k) {
    case JobPrint::DetailListing: return {crvjc::PRINTJCDETAILBUILD, crvjc::BROWSEJCDETAILLIMITS, "Job Detail Listing"};
    case JobPrint::Summary: return {crvjc::PRINTJOBSUMMARYSERVER, crvjc::BROWSEJCSUMMARYLIMITS, "Summary Report"};
    case JobPrint::Bonding: return {crvjc::PRINTJCBONDSERVER, crvjc::BROWSEJCBONDINGLIMITS, "Bonding Report"};
    case JobPrint::Analysis: return {nullptr, crvjc::BROWSEJCANALYSISLIMITS, "Analysis Report"};
    }
    return {};
}

// Puts the job and limits buffers back as they were before the command.
void restore(uint32_t limitId, const crv::Str<10>& jobId)
{
    if (JCLIMITS.open() == 0) {
        JCL.LimitID = limitId;
        if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) != 0) {
            JCLIMITS.clear();
            JCL.LimitID = limitId;
        }
        JCLIMITS.close();
    }
    if (JCHEADER.open() == 0) {
        JCH.JobID = jobId;
        JCHEADER.fetch(JCHEADER.KeyJobID);
        JCHEADER.close();
    }
}

} // namespace

std::string buildLimitsFilter(uint8_t fieldReportsCurrent)
{
    std::string f;
    if (JCL.SELECTEDJOBS == 1)
        f += " JCC:JobID>=" + quotedText(JCL.JobFrom.view()) + " AND JCC:JobID<=" + quotedText(JCL.JobTo.view()) + " AND ";
    if (JCL.IncludeInactive == 0)
        f += JCL.IncludeClosed == 0 ? " JCH:Active AND ~JCH:Closed AND " : " (JCH:Active OR (~JCH:Active AND JCH:CLosed)) AND ";
    if (JCL.IncludeClosed == 0)
        f += " ~JCH:Closed AND ";
    FIELDRPTPASSER = fieldReportsCurrent;
    std::string clipped(crv::clipView(f));
    if (clipped.size() >= 4 && clipped.compare(clipped.size() - 4, 4, " AND") == 0)
        clipped.resize(clipped.size() - 4);
    return clipped;
}

bool printThroughLimits(JobPrint kind, const JobPrintContext& c, bool highlightedOnly)
{
    const Servers s = serversOf(kind);
    if (JCLIMITS.open() != 0) {
        fileMessage(" Opening JCLimits");
        return false;
    }
    JCLIMITS.clear();
    if (JCLIMITS.primeAutoInc() != 0) {
        fileMessage(" Autoincrementing JCLimits");
        JCLIMITS.close();
        return false;
    }
    JCL.Report = s.report;
    JCL.ReportTitle = "Job Cost Overview";
    JCL.SELECTEDJOBS = 1;
    JCL.JobFrom = c.jobId;
    JCL.JobTo = c.jobId;
    // The options the job-cost reports read: format letters, the field-reports flag, and every
    // job whatever its status (the range is the one job).
    JCL.FieldReportsCurrent = kind == JobPrint::DetailListing ? 0 : c.fieldReportsCurrent;
    if (kind == JobPrint::Summary || kind == JobPrint::Analysis)
        JCL.SummaryOption = "A";
    if (kind == JobPrint::Summary)
        JCL.SummaryFormat = "D";
    if (kind == JobPrint::Analysis) {
        JCL.PrintOrder = "N";
        JCL.ReportFormat = OvReportFormat.view().substr(0, 1);
    }
    if (kind != JobPrint::Bonding)
        JCL.IncludeInactive = JCL.IncludeClosed = 1;
    if (kind == JobPrint::DetailListing || kind == JobPrint::Analysis) {
        const bool all = !highlightedOnly;
        JCL.TYPEL = all || c.costType == 'L';
        JCL.TYPEM = all || c.costType == 'M';
        JCL.TYPES = all || c.costType == 'S';
        JCL.TYPEE = all || c.costType == 'E';
        JCL.TYPEG = all || c.costType == 'G';
        JCL.TYPEB = all || c.costType == 'B';
        if (highlightedOnly) {
            JCL.SELECTEDCODES = 1;
            JCL.CodeFrom = c.costCode;
            JCL.CodeTo = c.costCode;
        }
    }
    // Without its record the server would read whatever limits bear the id: nothing is run.
    if (JCLIMITS.add() != 0) {
        fileMessage(" Inserting JCLimits");
        JCLIMITS.close();
        return false;
    }
    const uint32_t id = JCL.LimitID;
    if (kind == JobPrint::Analysis) {
        REPORTFILTER = buildLimitsFilter(c.fieldReportsCurrent);
        JCLIMITID = int32_t(id);
        const std::string fmt(OvReportFormat.view().substr(0, 1));
        if (!fmt.empty() && std::string("AQRBCDdE").find(fmt[0]) != std::string::npos)
            crvjc::JCANALYSISSERVER();
        else
            crvjc::JCANALYSISSERVER2();
    } else {
        REPORTFILTER = std::to_string(id);
        s.print();
    }
    // The record is deleted by the id it was inserted with, whatever the server left behind.
    JCL.LimitID = id;
    if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) != 0 || JCLIMITS.remove() != 0)
        fileMessage(" Deleting JCLimits");
    JCLIMITS.close();
    return true;
}

void printJobReport(JobPrint kind, const JobPrintContext& c)
{
    const uint32_t keptLimit = JCL.LimitID;
    const crv::Str<10> keptJob = JCH.JobID;
    const Servers s = serversOf(kind);
    const std::string job(crv::clipView(c.jobId));
    const char* title = "Select a Printing Procedure";
    if (kind == JobPrint::DetailListing) {
        const std::string code(crv::clipView(c.entryMask));
        int answer;
        if (!c.signedIn) {
            answer = crv::message("Please indicate whether you wish to print a Job Cost Detail Listing for|the highlighted "
                                  "cost code (" + code + "), all budgeted cost codes on Job|" + job +
                                      ", or select from a list of Job Cost Detail Listing limits.",
                                  title, crv::Icon::Printer, "&Highlighted|&All Codes|&View Limits|&Cancel");
        } else {
            answer = crv::message("Please indicate whether you wish to print a Job Cost Detail Listing for |the highlighted "
                                  "cost code (" + code + "), or all budgeted cost codes on|Job " + job + ".",
                                  title, crv::Icon::Printer, "&Highlighted|&All Codes|&Cancel");
            if (answer == 3)
                answer = 4;
        }
        if (answer == 1 || answer == 2)
            printThroughLimits(kind, c, answer == 1);
        else if (answer == 3)
            s.limits();
        else
            return;
        restore(keptLimit, keptJob);
        return;
    }
    if (kind == JobPrint::Analysis) {
        OvReportFormat = c.signedIn ? "M" : "C";
        if (Procedure selector = findProcedure("OVREPORTSELECTOR"))
            selector();
        if (OvReportFormat.blank())
            return;
        if (OvReportFormat == "X") {
            OvReportFormat = "";
            s.limits();
        } else {
            printThroughLimits(kind, c, false);
        }
        restore(keptLimit, keptJob);
        return;
    }
    int answer = 1;
    if (!c.signedIn) {
        const std::string text =
            kind == JobPrint::Summary
                ? "Please indicate whether you wish to print a Comprehensive|Job Summary Report for Job " + job +
                      " or select from a list |of Job Summary Report limits."
                : "Please indicate whether you wish to print a Bonding|Report for Job " + job +
                      " or select from a list of|Bonding Report limits.";
        answer = crv::message(text, title, crv::Icon::Printer, "&Print Now|&View Limits|&Cancel");
    }
    if (answer == 1)
        printThroughLimits(kind, c, false);
    else if (answer == 2)
        s.limits();
    else
        return;
    restore(keptLimit, keptJob);
}

} // namespace crvm2
