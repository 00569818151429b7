#include "crvm2/maintenance/account_change.h"

#include <algorithm>

#include "crvdata/COMPANY.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/account_steps.h"
#include "crvm2/maintenance/conversion.h"
#include "crvm2/maintenance/settings_write.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::maint {

namespace data = crv::data;
using namespace crvdata;

namespace {
constexpr int64_t kBatch = 5000;

std::string thisCompanyCode()
{
    std::string code;
    if (COMPANY.open() != 0)
        return code;
    COMPANY.clear();
    COM.DataPath = DATAPATH.clip();
    if (COMPANY.fetch(COMPANY.KeyDataPath) == 0)
        code = COM.CompanyCode.clip();
    COMPANY.close();
    return code;
}

// The account fields of the settings buffer; true when one changed.
bool convertSettings(const AccountChange& change)
{
    const data::FileDesc& d = SYSTEMS.desc();
    bool changed = false;
    for (const SettingsAccount& s : settingsAccounts()) {
        const int i = data::findField(d, s.field);
        if (i < 0 || d.fields[i].kind != crv::Kind::Str)
            continue; // not a text field in this layout: holds no account number
        auto* at = static_cast<char*>(data::fieldAddress(d, SYSTEMS.record(), uint16_t(i), 0));
        std::string value(at, d.fields[i].size);
        if (convertAccountField(value, d.fields[i].size, s.test, change, COSTCODELEN)) {
            std::fill(at, at + d.fields[i].size, ' ');
            std::copy(value.begin(), value.end(), at);
            changed = true;
        }
    }
    return changed;
}

// A saved limit's member that is an account.
bool accountMember(const std::string& limitType) { return limitType == "GLAccount" || limitType == "AccountNumber"; }

void addFiles(Conversion& run, const std::vector<AccountFileStep>& plan)
{
    for (const AccountFileStep& s : plan)
        run.add(s.desc->name, s.label.c_str());
}
} // namespace

RunResult checkAccountChange(size_t oldLength)
{
    Conversion run;
    addFiles(run, accountPlan());
    if (!run.holdAll())
        return run.stopped(RunOutcome::Refused);
    if (WorkFile* chart = run.find("GLMASTER"))
        if (std::string other = firstOfOtherLength(*chart, "AccountNumber", oldLength); !other.empty()) {
            run.fail(chart->label(), other);
            return run.stopped(RunOutcome::Mismatch);
        }
    return {};
}

RunResult changeAccountNumbers(const AccountChange& change, const RunDisplay& display)
{
    RunResult result;
    const SYSTEMS_Record settingsBefore = SYS;
    const std::vector<AccountFileStep> plan = accountPlan();
    Conversion run;
    addFiles(run, plan);
    auto failed = [&](RunOutcome o) {
        const RunResult r = run.stopped(o);
        run.release();
        restoreSettingsBuffer(settingsBefore);
        return r;
    };
    if (!run.holdAll() || !run.begin())
        return failed(RunOutcome::Refused);
    if (WorkFile* chart = run.find("GLMASTER"))
        if (std::string other = firstOfOtherLength(*chart, "AccountNumber", change.oldLength); !other.empty()) {
            run.fail(chart->label(), other);
            return failed(RunOutcome::Mismatch);
        }

    int64_t large = 0;
    for (const AccountFileStep& s : plan)
        if (s.extra == StepExtra::Batched)
            large += run.find(s.desc->name)->file().records();
    const double step = 100.0 / (double(large) / kBatch + double(plan.size()) + 1);
    double overall = 0;
    auto show = [&](double file, double batch) {
        if (display.progress)
            display.progress(std::min(file, 100.0), batch, std::min(overall, 100.0));
    };
    const std::string company = thisCompanyCode();

    for (const AccountFileStep& s : plan) {
        WorkFile& f = *run.find(s.desc->name);
        if (display.file)
            display.file(s.label);
        const int company_ = f.field("CompanyCode"), type = f.field("DetailType"), distribution = f.field("Distribution"),
                  limitType = f.field("LimitType");
        const bool batched = s.extra == StepExtra::Batched;
        show(0, batched ? 0 : -1);
        auto convert = [&](WorkFile& w) {
            if (s.extra == StepExtra::ThisCompany && clipped(w.text(company_)) != company)
                return false;
            if (s.extra == StepExtra::LimitList && !accountMember(clipped(w.text(limitType))))
                return false;
            bool changed = false;
            for (int i : s.fields) {
                if (s.extra == StepExtra::LimitList && i != w.field("LimitValue"))
                    continue;
                std::string value = w.text(i);
                if (!convertAccountField(value, w.width(i), AccountTest::OldLength, change, COSTCODELEN))
                    continue;
                w.setText(i, value);
                changed = true;
                if (s.extra == StepExtra::GLDistribution && clipped(w.text(type)) == "G/L Account")
                    w.setText(distribution, clipped(value));
            }
            return changed;
        };
        auto progress = [&](const WorkFile&, int64_t done, int64_t total) {
            if (display.record)
                display.record();
            if (batched && done % kBatch == 0 && done < total)
                overall += step;
            const double filePct = total ? 100.0 * double(done) / double(total) : 100;
            show(filePct, batched ? 100.0 * double((done - 1) % kBatch + 1) / kBatch : -1);
        };
        // The large files are wide: a record is read and written only for its account fields.
        Conversion::Narrow narrow{s.fields, s.fields};
        for (int i : {company_, type, distribution, limitType})
            if (i >= 0)
                narrow.reads.push_back(i);
        if (s.extra == StepExtra::GLDistribution && distribution >= 0)
            narrow.writes.push_back(distribution);
        if (!run.walk(f, convert, progress, &narrow))
            return failed(RunOutcome::Failed);
        overall += step;
        show(100, -1);
    }

    if (display.file)
        display.file("Systems");
    convertSettings(change);
    if (std::string why = writeSettingsRecord(); !why.empty()) {
        run.fail("Systems", why);
        return failed(RunOutcome::Failed);
    }
    overall += step;
    show(100, -1);
    if (!run.commit())
        return failed(RunOutcome::Failed);
    result.written = run.written();
    run.release();
    ACCNUMLEN = {SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits};
    return result;
}

} // namespace crvm2::maint
