#include "crvm2/maintenance/account_steps.h"

#include "crvm2/maintenance/field_roles.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::maint {

namespace data = crv::data;

// The order and labels the change shows. The equipment log's batch file and the bank-charge
// account of the chart are converted with the rest: left with old numbers they would point
// nowhere.
const std::vector<AccountStep>& accountSteps()
{
    static const std::vector<AccountStep> steps = {
        {"APBatch", "APBATCH"},
        {"ARBatch", "ARBATCH"},
        {"ARBatchR", "ARBATCHR"},
        {"APDetail", "APDETAIL", StepExtra::GLDistribution},
        {"APDetB", "APDETB", StepExtra::GLDistribution},
        {"APInv", "APINV"},
        {"APInvB", "APINVB"},
        {"APInvPmt", "APINVPMT"},
        {"APInvPmB", "APINVPMB"},
        {"APVendor", "APVENDOR"},
        {"APVoid", "APVOID"},
        {"ARCust", "ARCUST"},
        {"ARDetail", "ARDETAIL"},
        {"ARDetB", "ARDETB"},
        {"ARInv", "ARINV"},
        {"ARInvB", "ARINVB"},
        {"ARRcpt", "ARRCPT"},
        {"ARRcptB", "ARRCPTB"},
        {"ARRnOld", "ARRNOLD"},
        {"ARTCode", "ARTCODE"},
        {"CSHeader", "CSHEADER"},
        {"CSHeadB", "CSHEADB"},
        {"EQCode", "EQCODE"},
        {"EQCost", "EQCOST"},
        {"EQHeader", "EQHEADER"},
        {"EQLimits", "EQLIMITS"},
        {"EQLog", "EQLOG"},
        {"EQLog", "EQLOGB"},
        {"GLBal", "GLBAL"},
        {"GLBank", "GLBANK"},
        {"GLCGMem", "GLCGMEM", StepExtra::ThisCompany},
        {"GLCGroup", "GLCGROUP"},
        {"GLCMaster", "GLCMASTER", StepExtra::ThisCompany},
        {"GLGroup", "GLGROUP"},
        {"GLGrpMem", "GLGRPMEM"},
        {"GLIntCo", "GLINTCO", StepExtra::ThisCompany},
        {"GLLimits", "GLLIMITS"},
        {"GLLoan", "GLLOAN"},
        {"GLMaster", "GLMASTER"},
        {"GLMBudget", "GLMBUDGET"},
        {"GLPDisc", "GLPDISC"},
        {"GLPExp", "GLPEXP"},
        {"GLPSales", "GLPSALES"},
        {"GLRec", "GLREC"},
        {"GLRecDet", "GLRECDET"},
        {"GLSubAct", "GLSUBACT"},
        {"GLTGrpP", "GLTGRPP"},
        {"GLTrans", "GLTRANS", StepExtra::Batched},
        {"GLTArc", "GLTARC", StepExtra::Batched},
        {"GLTransB", "GLTRANSB"},
        {"GLTransGroup", "GLTRANSGROUP"},
        {"INAsHd", "INASHD"},
        {"INLoc", "INLOC"},
        {"INMaster", "INMASTER"},
        {"INTicket", "INTICKET"},
        {"INTkDet", "INTKDET"},
        {"JCCode", "JCCODE"},
        {"JCCost", "JCCOST"},
        {"JCHeader", "JCHEADER"},
        {"JCLimits", "JCLIMITS"},
        {"JCPhase", "JCPHASE"},
        {"LimList", "LIMLIST", StepExtra::LimitList},
        {"PODetail", "PODETAIL"},
        {"PRDed", "PRDED"},
        {"PRDetail", "PRDETAIL", StepExtra::Batched},
        {"PREmp", "PREMP"},
        {"PRFringe", "PRFRINGE"},
        {"PRLimits", "PRLIMITS"},
        {"PRLocal", "PRLOCAL"},
        {"PROther", "PROTHER"},
        {"PRState", "PRSTATE"},
        {"PRTimDet", "PRTIMDET"},
        {"PRTrans", "PRTRANS"},
        {"PREmpF", "PREMPF"},
        {"PRTimx", "PRTIMX"},
    };
    return steps;
}

std::vector<AccountFileStep> accountPlan()
{
    std::vector<AccountFileStep> plan;
    auto known = [](const data::FileDesc& d) -> const AccountStep* {
        for (const AccountStep& s : accountSteps())
            if (data::equalNoCase(s.file, d.name))
                return &s;
        return nullptr;
    };
    // The files of the order first, then every other file with an account field by name.
    for (const AccountStep& s : accountSteps()) {
        const data::FileDesc* d = data::findFile(s.file);
        if (!d)
            continue;
        std::vector<int> fields = accountFieldsOf(*d);
        if (s.extra == StepExtra::LimitList)
            if (int i = data::findField(*d, "LimitValue"); i >= 0)
                fields.push_back(i);
        if (!fields.empty())
            plan.push_back({s.label, d, s.extra, std::move(fields)});
    }
    for (const data::FileDesc* d : companyFiles())
        if (!known(*d))
            if (std::vector<int> fields = accountFieldsOf(*d); !fields.empty())
                plan.push_back({d->name, d, StepExtra::None, std::move(fields)});
    return plan;
}

const std::vector<SettingsAccount>& settingsAccounts()
{
    using T = AccountTest;
    static const std::vector<SettingsAccount> fields = {
        {"Account1", T::OldLength}, {"Account2", T::OldLength}, {"Account3", T::OldLength},
        {"Account4", T::OldLength}, {"Account5", T::OldLength}, {"Account6", T::OldLength},
        {"Account7", T::OldLength}, {"Account8", T::OldLength}, {"Account9", T::OldLength},
        {"Account10", T::OldLength}, {"Account11", T::OldLength}, {"Account12", T::OldLength},
        {"Account13", T::OldLength}, {"Account", T::OldLength}, {"BadDebt", T::OldLength}, {"Account14", T::OldLength},
        {"SocialSecurityDistribution", T::NotCostCode}, {"UnemploymentDistribution", T::NotCostCode},
        {"WorkersCompDistribution", T::NotCostCode}, {"LiabilityDistribution", T::NotCostCode},
        {"Account15", T::NotDistribute}, {"Account16", T::NotDistribute}, {"Account17", T::NotDistribute},
        {"Account18", T::NotDistribute}, {"Account19", T::NotDistribute},
        {"FringeDistribution", T::NotCostCode}, {"Account20", T::NotCostCode}, {"Account21", T::NotCostCode},
        {"OtherDistribution2", T::NotCostCode}, {"OtherDistribution1", T::NotCostCode},
        {"OtherDistribution3", T::NotCostCode}, {"OtherDistribution4", T::NotCostCode},
        {"OtherDistribution5", T::NotCostCode},
        {"Account22", T::LastNotCostType}, {"Account23", T::LastNotCostType}, {"Account24", T::LastNotCostType},
        {"APChecking", T::OldLength}, {"AccountsPayable", T::OldLength}, {"SubcontractsPayable", T::OldLength},
        {"RetentionPayable", T::OldLength}, {"BackchargeIncome", T::OldLength}, {"DiscountsEarned", T::OldLength},
        {"AccountsReceivableTrade", T::OldLength}, {"RetentionReceivable", T::OldLength}, {"ARCash", T::OldLength},
        {"SalesIncome", T::OldLength}, {"JobIncome", T::OldLength}, {"ClosedJobIncome", T::OldLength},
        {"JobIncomePrior", T::OldLength}, {"FreightIncome", T::OldLength}, {"MiscIncome", T::OldLength},
        {"DiscountsAllowed", T::OldLength}, {"SalesTaxPayable", T::OldLength}, {"Account25", T::OldLength},
        {"Account26", T::OldLength}, {"FinanceChargeIncome", T::OldLength},
        {"EquipmentExpense", T::OldLength}, {"EquipmentContraExpense", T::OldLength},
        {"EquipmentInternalIncome", T::OldLength}, {"EquipmentExternalIncome", T::OldLength},
        {"RetainedEarnings", T::OldLength}, {"CurrentEarnings", T::OldLength}, {"MissingAccounts", T::OldLength},
        {"LaborOpen", T::OldLength}, {"MaterialOpen", T::OldLength}, {"SubcontractOpen", T::OldLength},
        {"EquipmentOpen", T::OldLength}, {"GeneralOpen", T::OldLength}, {"BurdenOpen", T::OldLength},
        {"LaborClosed", T::OldLength}, {"MaterialClosed", T::OldLength}, {"SubcontractClosed", T::OldLength},
        {"EquipmentClosed", T::OldLength}, {"GeneralClosed", T::OldLength}, {"BurdenClosed", T::OldLength},
        {"LaborPrior", T::OldLength}, {"MaterialPrior", T::OldLength}, {"SubcontractPrior", T::OldLength},
        {"EquipmentPrior", T::OldLength}, {"GeneralPrior", T::OldLength}, {"BurdenPrior", T::OldLength},
        {"LaborBurden", T::NotCostCode}, {"MaterialBurden", T::NotCostCode}, {"SubcontractBurden", T::NotCostCode},
        {"EquipmentBurden", T::NotCostCode}, {"GeneralBurden", T::NotCostCode},
        {"LaborBurdenContra", T::OldLength}, {"MaterialBurdenContra", T::OldLength},
        {"SubcontractBurdenContra", T::OldLength}, {"EquipmentBurdenContra", T::OldLength},
        {"GeneralBurdenContra", T::OldLength},
        {"CostOfGoodsSold", T::OldLength}, {"InventoryControl", T::OldLength},
        {"PRFundSource", T::OldLength}, {"Account27", T::OldLength}, {"Account28", T::OldLength},
        {"Account29", T::OldLength}, {"PRDDCash", T::OldLength}, {"Account30", T::OldLength},
        {"Account31", T::OldLength},
        {"RefundsPayable", T::OldLength}, {"CashDrawerAccount", T::OldLength}, {"CashTransitAccount", T::OldLength},
        {"MerchantServicesAccount", T::OldLength}, {"CashVaultAccount", T::OldLength},
        {"GiftCardAccount", T::OldLength}, {"VATaxAccount", T::OldLength},
    };
    return fields;
}

} // namespace crvm2::maint
