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
std::string pad(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

// The code pair keys of a job line or budget from its job, code, type and suffix. The stored
// pair is the job padded to 10 followed by the code with its type, as the job figures look
// lines up by it; a ledger line carries the same pair as its subsidiary code.
bool rebuildMasks(WorkFile& f)
{
    const int job = f.field("JobID"), code = f.field("CostCode"), type = f.field("CostType"), suffix = f.field("TypeSuffix");
    const int mask = f.field("EntryMask"), jobMask = f.field("JobEntryMask"), subsidiary = f.field("SubsidiaryCode");
    if (job < 0 || code < 0 || type < 0 || suffix < 0 || mask < 0 || jobMask < 0)
        return false;
    const std::string entry = clipped(clipped(f.text(code)) + f.text(type) + f.text(suffix));
    const std::string jm = pad(clipped(f.text(job)), 10) + entry;
    bool changed = clipped(f.text(mask)) != entry || clipped(f.text(jobMask)) != clipped(jm);
    f.setText(mask, entry);
    f.setText(jobMask, jm);
    if (subsidiary >= 0 && f.field("SubsidiaryID") >= 0) {
        changed = changed || clipped(f.text(subsidiary)) != clipped(jm);
        f.setText(subsidiary, jm);
    }
    return changed;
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
    for (const JobStep& s : jobSteps())
        if (s.kind != JobStepKind::Settings)
            run.add(s.file, s.label);
    auto failed = [&](RunOutcome o) {
        const RunResult r = run.stopped(o);
        undo();
        return r;
    };
    if (!run.holdAll() || !run.begin())
        return failed(RunOutcome::Refused);

    const double step = 100.0 / double(run.find("GLTRANS")->file().records() / 1000 + 54 +
                                       run.find("PRDETAIL")->file().records() / 1000);
    double overall = 0;
    auto show = [&] {
        if (display.progress)
            display.progress(-1, -1, std::min(overall, 100.0));
    };

    for (const JobStep& s : jobSteps()) {
        if (display.file)
            display.file(s.label);
        if (s.kind == JobStepKind::Settings) {
            const data::FileDesc& d = SYSTEMS.desc();
            for (const char* name : settingsDistributions()) {
                const int i = data::findField(d, name);
                if (i < 0 || d.fields[i].kind != crv::Kind::Str)
                    continue; // no text field in this layout: holds no cost code
                const auto* at = static_cast<const char*>(data::fieldAddress(d, SYSTEMS.record(), uint16_t(i), 0));
                std::string value(at, d.fields[i].size);
                if (convertCode(value, d.fields[i].size, CodeRule::SettingsCode, change))
                    settings_.emplace_back(i, value);
            }
            overall += step;
            show();
            continue;
        }
        WorkFile& f = *run.find(s.file);
        std::vector<std::pair<int, const JobField*>> fields;
        for (const JobField& jf : s.fields)
            if (int i = f.field(jf.field); i >= 0)
                fields.emplace_back(i, &jf);
        const int subsidiary = f.field("SubsidiaryID"), detailType = f.field("DetailType"),
                  limitType = f.field("LimitType"), imageType = f.field("Type");
        const bool perThousand = s.kind == JobStepKind::PayrollJobs ||
                                 (s.kind == JobStepKind::LedgerLines && std::string_view(s.file) != "GLTRANSB");
        auto convert = [&](WorkFile& w) {
            if (s.kind == JobStepKind::LedgerLines && clipped(w.text(subsidiary)) != "J")
                return false;
            if (s.kind == JobStepKind::PayrollJobs && clipped(w.text(detailType)) != "Job")
                return false;
            if (s.kind == JobStepKind::JobImages && clipped(w.text(imageType)) != "JCHeader")
                return false;
            bool changed = false;
            for (auto [i, jf] : fields) {
                CodeRule rule = jf->rule;
                if (s.kind == JobStepKind::LimitList) {
                    const std::string type = clipped(w.text(limitType));
                    if (type == "CostCode")
                        rule = CodeRule::CodeWithTypeWhole;
                    else if (type != "JobID")
                        continue;
                }
                std::string value = w.text(i);
                if (jf->pairedWith) {
                    const int lower = w.field(jf->pairedWith);
                    std::string from = lower >= 0 ? w.text(lower) : std::string();
                    if (lower >= 0 && convertJobPair(from, value, w.width(i), change)) {
                        w.setText(lower, from);
                        w.setText(i, value);
                        changed = true;
                    }
                } else if (convertCode(value, w.width(i), rule, change)) {
                    w.setText(i, value);
                    changed = true;
                }
            }
            if (changed && s.kind == JobStepKind::LedgerLines)
                rebuildMasks(w);
            if (s.kind == JobStepKind::Budgets)
                changed = rebuildMasks(w) || changed;
            return changed;
        };
        auto progress = [&](const WorkFile&, int64_t done, int64_t) {
            if (display.record)
                display.record();
            if (perThousand && done % 1000 == 0) {
                overall += step;
                show();
            }
        };
        if (!run.walk(f, convert, progress))
            return failed(RunOutcome::Failed);
        if (!perThousand) {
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
    std::string why = writeSettingsRecord();
    if (why.empty() && !run_->commit())
        why = run_->reason();
    if (!why.empty()) {
        SYS = before;
        result.outcome = RunOutcome::Failed;
        result.file = "Systems";
        result.reason = why;
        undo();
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
