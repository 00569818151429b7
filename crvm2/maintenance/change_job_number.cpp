// The window of the job-number and cost-code change: what to add to each, the run with its
// progress, and the choice to keep or undo the whole of it.
#include <fmt/format.h>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/job_change.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crv;

using namespace crvdata;
using namespace maint;

namespace {
// Only values of the old length are lengthened: the others stay as they are, and the user sees
// which before deciding to keep the run.
std::string leftText(const LeftAsTheyAre& left, const JobChange& c)
{
    std::string text;
    auto list = [&](const std::vector<std::string>& values, size_t count, size_t length, const char* what) {
        if (values.empty())
            return;
        std::string names;
        for (const std::string& v : values)
            names += (names.empty() ? "\"" : ", \"") + v + "\"";
        if (count > values.size())
            names += fmt::format(" and {} more", count - values.size());
        text += fmt::format("{}{} {} not {} characters long and {} as {} {}: {}.", text.empty() ? "" : "||", count,
                            what, length, count == 1 ? "stays" : "stay", count == 1 ? "it" : "they",
                            count == 1 ? "is" : "are", names);
    };
    list(left.jobs, left.jobCount, c.oldJobLen, left.jobCount == 1 ? "job number is" : "job numbers are");
    list(left.codes, left.codeCount, c.oldCodeLen, left.codeCount == 1 ? "cost code is" : "cost codes are");
    return text;
}
} // namespace

void ChangeJobNumber()
{
    const int jobChange = int(SYS.JobNumberDigits) - int(OldJobIDLen);
    const int codeChange = int(SYS.CostCodeDigits) - int(OldCostCodeLen);
    // Only the job-cost options know the lengths the numbers had and the ones they get.
    if (OldJobIDLen == 0 || OldCostCodeLen == 0 || (jobChange <= 0 && codeChange <= 0) || SYS.JobNumberDigits > 10 ||
        SYS.CostCodeDigits > 10) {
        message("There is no increase of the job-number or cost-code digits to carry out.|Raise the number of digits in "
                "the Job Costing options; they open this change when you accept them.",
                "Change Job and Cost Code Digits", Icon::Information);
        return;
    }
    // A shorter length cannot be reached by adding characters: that direction changes nothing.
    uint8_t JOBDIGITCHANGE = uint8_t(std::max(0, jobChange)), CODEDIGITCHANGE = uint8_t(std::max(0, codeChange));
    Str<10> JobString, CodeString;
    JobString = std::string(JOBDIGITCHANGE, '0');
    CodeString = std::string(CODEDIGITCHANGE, '0');
    uint8_t JOBLOCATION = 0, CODELOCATION = 0;
    std::string FileName;
    double PercentComplete = 0;

    Window w("ChangeJobNumber", "Change Job and Cost Code Digits");
    w.icon = "jc.ico";
    const int jobGroup = w.group("Job Number Change");
    w.inside(jobGroup);
    w.prompt(fmt::format("You have chosen to increase the length of your job numbers by {} digits.  Please indicate how "
                         "you wish to make this change.",
                         int(JOBDIGITCHANGE)));
    w.prompt(JOBDIGITCHANGE == 1 ? "Add This Character:" : "Add These Characters:");
    const int jobEntry = w.entry({ref(JobString), "JobString"}, "@s10");
    const int jobAt = w.option("Add Location", {ref(JOBLOCATION), "JOBLOCATION"});
    w.inside(jobAt);
    w.radio("To the BEGINNING of the Job Number", Value(0));
    w.radio("To the END of the Job Number", Value(1));
    w.inside(0);
    const int codeGroup = w.group("Cost Code Change");
    w.inside(codeGroup);
    w.prompt(fmt::format("You have chosen to increase the length of your cost codes by {} digits.  Please indicate how "
                         "you wish to make this change.",
                         int(CODEDIGITCHANGE)));
    w.prompt(CODEDIGITCHANGE == 1 ? "Add This Character:" : "Add These Characters:");
    const int codeEntry = w.entry({ref(CodeString), "CodeString"}, "@s10");
    const int codeAt = w.option("Code Location", {ref(CODELOCATION), "CODELOCATION"});
    w.inside(codeAt);
    w.radio("To the BEGINNING of the Cost Code", Value(0));
    w.radio("To the END of the Cost Code", Value(1));
    w.inside(0);
    const int fileLabel = w.prompt("File Being Converted:");
    const int fileName = w.string({ref(FileName), "FileName"}, "@s20");
    const int percentText = w.string({ref(PercentComplete), "PercentText"}, "@n4~%~");
    const int bar = w.progress();
    w.ctl(bar).use = {ref(PercentComplete), "PercentComplete"};
    const int proceed = w.button("Proceed");
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;
    // The run's controls keep their place from the start, greyed until a run shows in them, so
    // the window keeps its size (and its buttons their place on the screen) when Proceed starts.
    const std::vector<int> running = {fileLabel, fileName, percentText, bar};
    for (int c : running)
        w.ctl(c).disable = true;
    w.ctl(jobGroup).disable = JOBDIGITCHANGE == 0;
    w.ctl(codeGroup).disable = CODEDIGITCHANGE == 0;

    auto showRun = [&](bool on) {
        for (int c : running)
            w.ctl(c).disable = !on;
        if (!on)
            FileName = "";
        w.displayNow();
    };
    int lastShown = -1;
    RunDisplay display;
    display.file = [&](const std::string& label) {
        FileName = label;
        w.displayNow();
    };
    display.progress = [&](double, double, double overall) {
        PercentComplete = overall;
        if (int(overall) != lastShown) {
            lastShown = int(overall);
            w.displayNow();
        }
    };

    w.open();
    while (w.accept()) {
        if (w.event() != event::Accepted)
            continue;
        if (w.field() == jobEntry && JobString.clip().size() != JOBDIGITCHANGE) {
            JobString = std::string(JOBDIGITCHANGE, '0');
            w.display(jobEntry);
            w.select(jobEntry);
        } else if (w.field() == codeEntry && CodeString.clip().size() != CODEDIGITCHANGE) {
            CodeString = std::string(CODEDIGITCHANGE, '0');
            w.display(codeEntry);
            w.select(codeEntry);
        } else if (w.field() == cancel) {
            w.post(event::CloseWindow);
        } else if (w.field() == proceed) {
            w.update();
            if (JobString.clip().size() != JOBDIGITCHANGE) {
                w.select(jobEntry);
                continue;
            }
            if (CodeString.clip().size() != CODEDIGITCHANGE) {
                w.select(codeEntry);
                continue;
            }
            JobChange change;
            change.oldJobLen = OldJobIDLen;
            change.oldCodeLen = OldCostCodeLen;
            change.jobChars = JOBDIGITCHANGE ? std::string(JobString.clip()) : std::string();
            change.codeChars = CODEDIGITCHANGE ? std::string(CodeString.clip()) : std::string();
            change.jobAt = JOBLOCATION ? AtEnd : AtBeginning;
            change.codeAt = CODELOCATION ? AtEnd : AtBeginning;
            w.cursor = "wait";
            PercentComplete = 0;
            lastShown = -1;
            showRun(true);
            JobConversion run;
            RunResult r = run.convert(change, display);
            w.cursor = "";
            if (r.outcome == RunOutcome::Done) {
                if (const std::string left = leftText(run.left(), change); !left.empty())
                    message(left, "Numbers Left As They Are", Icon::Information);
                const int answer = message("If 'Continue' is pressed, all Corvana files will |now be permanently updated to "
                                           "the new Job Number / Cost Code structure.",
                                           "Complete the Process?", Icon::Question, "&Continue|&Undo");
                if (answer == 1) {
                    w.cursor = "wait";
                    r = run.keep();
                    w.cursor = "";
                    if (r.outcome == RunOutcome::Done) {
                        ConversionDone = 1;
                        showRun(false);
                        w.post(event::CloseWindow);
                        continue;
                    }
                } else {
                    run.undo();
                }
            }
            showRun(false);
            if (r.outcome == RunOutcome::Refused)
                message("Corvana cannot gain exclusive access to all|the required data files at this time.",
                        "Exclusive File Access Required", Icon::Information);
            else if (r.outcome == RunOutcome::Failed)
                message("The job numbers and cost codes could not be changed: writing the " + r.file + " file failed (" +
                            r.reason + ").||Nothing has been changed.",
                        "Job Number Change Failed", Icon::Exclamation);
        }
    }
}

} // namespace crvm2
