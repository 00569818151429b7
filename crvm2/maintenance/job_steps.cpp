#include "crvm2/maintenance/job_steps.h"

#include <set>

#include "crvm2/maintenance/field_roles.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::maint {

namespace data = crv::data;

const std::vector<JobStep>& jobSteps()
{
    using K = JobStepKind;
    static const std::vector<JobStep> steps = {
        {"APDetail", "APDETAIL"},
        {"APDetail", "APDETB"},
        {"APInv", "APINV"},
        {"APInvPmt", "APINVPMT"},
        {"APInvPmt", "APINVPMB"},
        {"APLien", "APLIEN"},
        {"APLimits", "APLIMITS"},
        {"ARInv", "ARINV"},
        {"ARInvRec", "ARINVREC"},
        {"ARLimits", "ARLIMITS"},
        {"ARRcpt", "ARRCPT"},
        {"ARRNOld", "ARRNOLD"},
        {"EQLog", "EQLOG"},
        {"EQLog", "EQLOGB"},
        {"GLLimits", "GLLIMITS"},
        {"GLTrans", "GLTRANS", K::LedgerLines},
        {"GLTrans", "GLTRANSB", K::LedgerLines},
        {"GLTArc", "GLTARC", K::LedgerLines},
        {"INTicket", "INTICKET"},
        {"INTkDet", "INTKDET"},
        {"JCBillCode", "JCBILLCODE"},
        {"JCCOD", "JCCOD"},
        {"JCCOH", "JCCOH"},
        {"JCCode", "JCCODE"},
        {"JCCost", "JCCOST", K::Budgets},
        {"JCExcept", "JCEXCEPT"},
        {"JCHeader", "JCHEADER"},
        {"JCLimits", "JCLIMITS"},
        {"JCPhase", "JCPHASE"},
        {"JCWage", "JCWAGE"},
        {"Notes", "NOTES"},
        {"PODetail", "PODETAIL"},
        {"POLimits", "POLIMITS"},
        {"POMaster", "POMASTER"},
        {"PRDetail", "PRDETAIL", K::PayrollJobs},
        {"PRImport", "PRIMPORT"},
        {"PRLimits", "PRLIMITS"},
        {"PRTimDet", "PRTIMDET"},
        {"PRTimHdJ", "PRTIMHDJ"},
        {"Systems", "SYSTEMS", K::Settings},
        {"ARInvB", "ARINVB"},
        {"ARInvC", "ARINVC"},
        {"ARInvReB", "ARINVREB"},
        {"ARRcptB", "ARRCPTB"},
        {"INTickB", "INTICKB"},
        {"INTkDetB", "INTKDETB"},
        {"JCAct", "JCACT"},
        {"JCActLnk", "JCACTLNK"},
        {"JCPiece", "JCPIECE"},
        {"LimList", "LIMLIST", K::LimitList},
        {"PREmp", "PREMP"},
        {"Images", "IMAGES", K::JobImages},
        {"APInvB", "APINVB"},
        {"ARShipTo", "ARSHIPTO"},
        {"INAsHd", "INASHD"},
        {"JCBillHd", "JCBILLHD"},
        {"JCBillDet", "JCBILLDET"},
        {"PRUnTabl", "PRUNTABL"},
        {"JCManager", "JCMANAGER"},
        {"PDSub", "PDSUB"},
        {"PDRFI", "PDRFI"},
        {"PDCalls", "PDCALLS"},
        {"PDPunch", "PDPUNCH"},
    };
    return steps;
}

namespace {
std::vector<JobField> jobFieldsOf(const data::FileDesc& d, JobStepKind kind)
{
    std::vector<JobField> out;
    if (kind == JobStepKind::LimitList || kind == JobStepKind::JobImages) {
        const int i = data::findField(d, kind == JobStepKind::LimitList ? "LimitValue" : "StringID");
        if (i >= 0)
            out.push_back({i, CodeRule::Job});
        return out;
    }
    // Only the payables limits keep their job bounds together; the others change each by itself.
    const bool pairedJobs = data::equalNoCase(d.name, "APLIMITS");
    for (int i = 0; i < int(d.fieldCount); ++i) {
        CodeRule rule;
        if (holdsJobId(d, i)) {
            JobField f{i, CodeRule::Job};
            if (pairedJobs && data::equalNoCase(d.fields[i].name, "JobFrom"))
                continue; // changed with its upper bound
            if (pairedJobs && data::equalNoCase(d.fields[i].name, "JobTo"))
                f.pairedWith = data::findField(d, "JobFrom");
            out.push_back(f);
        } else if (holdsCostCode(d, i, rule)) {
            out.push_back({i, rule});
        }
    }
    return out;
}
} // namespace

std::vector<JobFileStep> jobPlan()
{
    std::vector<JobFileStep> plan;
    std::set<const data::FileDesc*> taken;
    for (const JobStep& s : jobSteps()) {
        const data::FileDesc* d = data::findFile(s.file);
        if (!d || !taken.insert(d).second)
            continue;
        if (s.kind == JobStepKind::Settings) {
            plan.push_back({s.label, d, s.kind, {}});
            continue;
        }
        if (std::vector<JobField> fields = jobFieldsOf(*d, s.kind); !fields.empty())
            plan.push_back({s.label, d, s.kind, std::move(fields)});
    }
    for (const data::FileDesc* d : companyFiles())
        if (!taken.count(d))
            if (std::vector<JobField> fields = jobFieldsOf(*d, JobStepKind::Plain); !fields.empty())
                plan.push_back({d->name, d, JobStepKind::Plain, std::move(fields)});
    return plan;
}

const std::vector<const char*>& settingsDistributions()
{
    static const std::vector<const char*> fields = {
        "SocialSecurityDistribution", "UnemploymentDistribution", "WorkersCompDistribution", "LiabilityDistribution",
        "OtherDistribution1", "FringeDistribution", "OtherDistribution2", "LaborBurden", "MaterialBurden",
        "SubcontractBurden", "EquipmentBurden", "GeneralBurden", "OtherDistribution3", "OtherDistribution4",
        "OtherDistribution5"};
    return fields;
}

} // namespace crvm2::maint
