#include "crvm2/maintenance/job_steps.h"

namespace crvm2::maint {

const std::vector<JobStep>& jobSteps()
{
    using R = CodeRule;
    using K = JobStepKind;
    constexpr R J = R::Job, T = R::CodeWithType, Range = R::CodeRange;
    static const std::vector<JobStep> steps = {
        {"APDetail", "APDETAIL", {{"JobID", J}, {"CostCode", T}}},
        {"APDetail", "APDETB", {{"JobID", J}, {"CostCode", T}}},
        {"APInv", "APINV", {{"JobID", J}, {"CostCode", T}}},
        {"APInvPmt", "APINVPMT", {{"JobID", J}}},
        {"APInvPmt", "APINVPMB", {{"JobID", J}}},
        {"APLien", "APLIEN", {{"JobID", J}}},
        {"APLimits", "APLIMITS", {{"JobTo", J, "JobFrom"}, {"CostCodeFrom", Range}, {"CostCodeTo", Range}}},
        {"ARInv", "ARINV", {{"JobID", J}}},
        {"ARInvRec", "ARINVREC", {{"JobID", J}}},
        {"ARLimits", "ARLIMITS", {{"JobFrom", J}, {"JobTo", J}}},
        {"ARRcpt", "ARRCPT", {{"JOBID", J}}},
        {"ARRNOld", "ARRNOLD", {{"JobID", J}}},
        {"EQLog", "EQLOG", {{"JobID", J}, {"CostCode", T}}},
        {"EQLog", "EQLOGB", {{"JobID", J}, {"CostCode", T}}},
        {"GLLimits", "GLLIMITS", {{"JobFrom", J}, {"JobTo", J}, {"CostCodeFrom", Range}, {"CostCodeTo", Range}}},
        {"GLTrans", "GLTRANS", {{"JobID", J}, {"CostCode", R::BareCodeNotIncome}}, K::LedgerLines},
        {"GLTrans", "GLTRANSB", {{"JobID", J}, {"CostCode", R::BareCodeNotIncome}}, K::LedgerLines},
        {"GLTArc", "GLTARC", {{"JobID", J}, {"CostCode", R::BareCodeNotIncome}}, K::LedgerLines},
        {"INTicket", "INTICKET", {{"JobID", J}, {"JobID2", J}, {"CostCode", T}}},
        {"INTkDet", "INTKDET", {{"JobID", J}, {"CostCode", T}}},
        {"JCBillCode", "JCBILLCODE", {{"JobID", J}, {"CostCode", R::BareCode}}},
        {"JCCOD", "JCCOD", {{"JobID", J}, {"CostCode", T}}},
        {"JCCOH", "JCCOH", {{"JobID", J}}},
        {"JCCode", "JCCODE", {{"CostCode", R::BareCodeOldLength}}},
        {"JCCost", "JCCOST", {{"JobID", J}, {"CostCode", R::BareCodeOldLength}}, K::Budgets},
        {"JCExcept", "JCEXCEPT", {{"JobID", J}}},
        {"JCHeader", "JCHEADER", {{"JobID", J}}},
        {"JCLimits", "JCLIMITS", {{"JobFrom", J}, {"JobTo", J}, {"CostCodeFrom", Range}, {"CostCodeTo", Range}}},
        {"JCPhase", "JCPHASE", {{"JobID", J}}},
        {"JCWage", "JCWAGE", {{"JobID", J}}},
        {"Notes", "NOTES", {{"JobID", J}}},
        {"PODetail", "PODETAIL", {{"JobID", J}, {"CostCode", T}}},
        {"POLimits", "POLIMITS", {{"JobFrom", J}, {"JobTo", J}, {"CostCodeFrom", Range}, {"CostCodeTo", Range}}},
        {"POMaster", "POMASTER", {{"JobID", J}, {"DefaultJob", J}}},
        {"PRDetail", "PRDETAIL", {{"JobID", J}, {"CostCode", R::CodeInTen}}, K::PayrollJobs},
        {"PRImport", "PRIMPORT", {{"JobID", J}, {"CostCode", T}}},
        {"PRLimits", "PRLIMITS", {{"JobFrom", J}, {"JobTo", J}, {"CostCodeFrom", Range}, {"CostCodeTo", Range}}},
        {"PRTimDet", "PRTIMDET", {{"JobID", J}, {"JobID2", J}, {"CostCode", T}, {"CostCode2", T}}},
        {"PRTimHdJ", "PRTIMHDJ", {{"JobID", J}}},
        {"Systems", "SYSTEMS", {}, K::Settings},
        {"ARInvB", "ARINVB", {{"JobID", J}, {"JobID2", J}}},
        {"ARInvC", "ARINVC", {{"JobID", J}}},
        {"ARInvReB", "ARINVREB", {{"JobID", J}}},
        {"ARRcptB", "ARRCPTB", {{"JobID", J}}},
        {"INTickB", "INTICKB", {{"JobID", J}, {"JobID2", J}, {"CostCode", R::BareCode}}},
        {"INTkDetB", "INTKDETB", {{"JobID", J}, {"CostCode", T}}},
        {"JCAct", "JCACT", {{"JobID", J}}},
        {"JCActLnk", "JCACTLNK", {{"JobID", J}, {"CostCode", R::BareCode}}},
        {"JCPiece", "JCPIECE", {{"JobID", J}}},
        {"LimList", "LIMLIST", {{"LimitValue", J}}, K::LimitList},
        {"PREmp", "PREMP", {{"JobID", J}, {"CostCode", R::CodeWithTypeWhole}}},
        {"Images", "IMAGES", {{"StringID", J}}, K::JobImages},
        {"APDetB", "APDETB", {{"JobID", J}}},
        {"APInvPmB", "APINVPMB", {{"JobID", J}}},
        {"APInvB", "APINVB", {{"JobID", J}}},
        {"ARShipTo", "ARSHIPTO", {{"JobID", J}}},
        {"INAsHd", "INASHD", {{"JobID", J}}},
        {"JCBillHd", "JCBILLHD", {{"JobID", J}}},
        {"JCBillDet", "JCBILLDET", {{"JobID", J}}},
        {"PRUnTabl", "PRUNTABL", {{"JobID", J}}},
        {"JCManager", "JCMANAGER", {{"JobID", J}}},
    };
    return steps;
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
