#include "crvm2/maintenance/job_change.h"

#include <algorithm>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/conversion.h"
#include "crvm2/maintenance/job_steps.h"
#include "crvm2/maintenance/settings_write.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::maint {

namespace data = crv::data;
using namespace crvdata;

namespace {
constexpr const char* kJobIncome = "0000000000";

std::string pad(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

// The code pair keys of a job line or budget from its job, code, type and suffix: the job padded
// to 10 followed by the code with its type, as the job figures look lines up by it. A ledger
// line of the job subsidiary carries the same pair as its subsidiary code; a ledger line keeps
// blank the keys it had blank (a job's income lines have none).
bool rebuildMasks(WorkFile& f, bool budget)
{
    const int job = f.field("JobID"), code = f.field("CostCode"), type = f.field("CostType"), suffix = f.field("TypeSuffix");
    const int mask = f.field("EntryMask"), jobMask = f.field("JobEntryMask"), subsidiary = f.field("SubsidiaryCode"),
              subsidiaryId = f.field("SubsidiaryID");
    if (job < 0 || code < 0 || type < 0 || suffix < 0 || mask < 0 || jobMask < 0)
        return false;
    const std::string entry = clipped(clipped(f.text(code)) + f.text(type) + f.text(suffix));
    const std::string jm = pad(clipped(f.text(job)), 10) + entry;
    bool changed = false;
    auto set = [&](int field, const std::string& value) {
        if (!budget && clipped(f.text(field)).empty())
            return;
        changed = changed || clipped(f.text(field)) != clipped(value);
        f.setText(field, value);
    };
    set(mask, entry);
    set(jobMask, jm);
    if (subsidiary >= 0 && subsidiaryId >= 0 && clipped(f.text(subsidiaryId)) == "J")
        set(subsidiary, jm);
    return changed;
}

// The settings values the change converts: the distributions that may hold a cost code, and the
// next job id, which must keep the length of the job numbers.
void convertSettings(const JobChange& change, std::vector<std::pair<int, std::string>>& out)
{
    const data::FileDesc& d = SYSTEMS.desc();
    auto convert = [&](const char* name, CodeRule rule) {
        const int i = data::findField(d, name);
        if (i < 0 || d.fields[i].kind != crv::Kind::Str)
            return; // no text field in this layout
        const auto* at = static_cast<const char*>(data::fieldAddress(d, SYSTEMS.record(), uint16_t(i), 0));
        std::string value(at, d.fields[i].size);
        if (convertCode(value, d.fields[i].size, rule, change))
            out.emplace_back(i, value);
    };
    for (const char* name : settingsDistributions())
        convert(name, CodeRule::SettingsCode);
    convert("NextJobID", CodeRule::Job);
}

// The job ids and cost codes of the run's job and code files that do not have the old lengths:
// the rule leaves them as they are, and the user is told which.
LeftAsTheyAre lengthsOnFile(Conversion& run, const JobChange& change)
{
    constexpr size_t kNamed = 20;
    LeftAsTheyAre left;
    auto collect = [&](const char* file, const char* field, size_t length, const char* skip, std::vector<std::string>& out,
                       size_t& count) {
        if (WorkFile* f = run.find(file)) {
            size_t n = 0;
            for (std::string& v : valuesOfOtherLength(*f, field, length, skip, kNamed, n))
                if (std::find(out.begin(), out.end(), v) == out.end() && out.size() < kNamed)
                    out.push_back(std::move(v));
            count = std::max(count, n);
        }
    };
    if (!change.jobChars.empty())
        collect("JCHEADER", "JobID", change.oldJobLen, nullptr, left.jobs, left.jobCount);
    if (!change.codeChars.empty()) {
        collect("JCCODE", "CostCode", change.oldCodeLen, kJobIncome, left.codes, left.codeCount);
        collect("JCCOST", "CostCode", change.oldCodeLen, kJobIncome, left.codes, left.codeCount);
    }
    return left;
}
} // namespace

JobConversion::JobConversion() = default;
JobConversion::~JobConversion() { undo(); }

RunResult JobConversion::convert(const JobChange& change, const RunDisplay& display)
{
    RunResult result;
    settings_.clear();
    run_ = std::make_unique<Conversion>();
    Conversion& run = *run_;
    const std::vector<JobFileStep> plan = jobPlan();
    for (const JobFileStep& s : plan)
        if (s.kind != JobStepKind::Settings)
            run.add(s.desc->name, s.label.c_str());
    auto failed = [&](RunOutcome o) {
        const RunResult r = run.stopped(o);
        undo();
        return r;
    };
    if (!run.holdAll() || !run.begin())
        return failed(RunOutcome::Refused);
    left_ = lengthsOnFile(run, change);

    // One unit for each step, and one for each thousand lines of the files counted by the thousand.
    auto perThousand = [](const JobFileStep& s) {
        return s.kind == JobStepKind::PayrollJobs ||
               (s.kind == JobStepKind::LedgerLines && !data::equalNoCase(s.desc->name, "GLTRANSB"));
    };
    int64_t units = 0;
    for (const JobFileStep& s : plan)
        units += perThousand(s) ? run.find(s.desc->name)->file().records() / 1000 : 1;
    const double step = 100.0 / double(std::max<int64_t>(units, 1));
    double overall = 0;
    auto show = [&] {
        if (display.progress)
            display.progress(-1, -1, std::min(overall, 100.0));
    };

    for (const JobFileStep& s : plan) {
        if (display.file)
            display.file(s.label);
        if (s.kind == JobStepKind::Settings) {
            convertSettings(change, settings_);
            overall += step;
            show();
            continue;
        }
        WorkFile& f = *run.find(s.desc->name);
        const int job = f.field("JobID"), detailType = f.field("DetailType"), limitType = f.field("LimitType"),
                  imageType = f.field("Type");
        const bool thousands = perThousand(s);
        auto convert = [&](WorkFile& w) {
            if (s.kind == JobStepKind::LedgerLines && clipped(w.text(job)).empty())
                return false;
            if (s.kind == JobStepKind::PayrollJobs && clipped(w.text(detailType)) != "Job")
                return false;
            if (s.kind == JobStepKind::JobImages && clipped(w.text(imageType)) != "JCHeader")
                return false;
            bool changed = false;
            for (const JobField& jf : s.fields) {
                CodeRule rule = jf.rule;
                if (s.kind == JobStepKind::LimitList) {
                    const std::string type = clipped(w.text(limitType));
                    if (type == "CostCode")
                        rule = CodeRule::CodeWithTypeWhole;
                    else if (type != "JobID")
                        continue;
                }
                std::string value = w.text(jf.field);
                if (jf.pairedWith >= 0) {
                    std::string from = w.text(jf.pairedWith);
                    if (convertJobPair(from, value, w.width(jf.field), change)) {
                        w.setText(jf.pairedWith, from);
                        w.setText(jf.field, value);
                        changed = true;
                    }
                } else if (convertCode(value, w.width(jf.field), rule, change)) {
                    w.setText(jf.field, value);
                    changed = true;
                }
            }
            if (changed && s.kind == JobStepKind::LedgerLines)
                rebuildMasks(w, false);
            if (s.kind == JobStepKind::Budgets)
                changed = rebuildMasks(w, true) || changed;
            return changed;
        };
        auto progress = [&](const WorkFile&, int64_t done, int64_t) {
            if (display.record)
                display.record();
            if (thousands && done % 1000 == 0) {
                overall += step;
                show();
            }
        };
        if (!run.walk(f, convert, progress))
            return failed(RunOutcome::Failed);
        if (!thousands) {
            overall += step;
            show();
        }
    }
    result.written = run.written();
    return result;
}

RunResult JobConversion::keep()
{
    RunResult result;
    if (!run_) {
        result.outcome = RunOutcome::Failed;
        result.reason = "no conversion to keep";
        return result;
    }
    const SYSTEMS_Record before = SYS;
    const data::FileDesc& d = SYSTEMS.desc();
    for (const auto& [i, value] : settings_) {
        auto* at = static_cast<char*>(data::fieldAddress(d, SYSTEMS.record(), uint16_t(i), 0));
        std::fill(at, at + d.fields[i].size, ' ');
        std::copy(value.begin(), value.begin() + long(std::min(value.size(), size_t(d.fields[i].size))), at);
    }
    std::string why = writeSettingsRecord(), file = "Systems";
    if (why.empty() && !run_->commit()) {
        why = run_->reason();
        file = run_->failedFile();
    }
    if (!why.empty()) {
        undo();
        restoreSettingsBuffer(before);
        result.outcome = RunOutcome::Failed;
        result.file = file;
        result.reason = why;
        return result;
    }
    result.written = run_->written();
    run_.reset();
    JOBIDLEN = SYS.JobNumberDigits;
    COSTCODELEN = SYS.CostCodeDigits;
    return result;
}

void JobConversion::undo()
{
    if (run_)
        run_->release();
    run_.reset();
    settings_.clear();
}

} // namespace crvm2::maint
