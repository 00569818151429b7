#include "crvm2/lensgrid/builders/build_view.h"

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/builders/source_build.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

const std::vector<SourcePlan>& sourcePlans()
{
    static const std::vector<SourcePlan> plans = [] {
        std::vector<SourcePlan> out;
        addJobPlans(out);
        addLedgerPlans(out);
        addEquipmentPlans(out);
        addPayrollPlans(out);
        addPayablesPlans(out);
        addReceivablesPlans(out);
        return out;
    }();
    return plans;
}

const SourcePlan* findSourcePlan(std::string_view reportType)
{
    while (!reportType.empty() && reportType.back() == ' ')
        reportType.remove_suffix(1);
    for (const SourcePlan& s : sourcePlans())
        if (reportType == s.reportType)
            return &s;
    return nullptr;
}

BuildOutcome BuildView()
{
    TranslationSkipped = 0;
    DataQueue.free();
    // Each build translates afresh, so a type that prepares nothing never meets an old translation.
    ViewFilter = LOCALFILTER.clip();
    ViewFilterExpr = "";
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos)
        if (UsedQueue.get(pos) == 0 && !UsedQueue.UQRFORMULA.clip().empty()) {
            UsedQueue.UQRFORMULA = "";
            UsedQueue.put();
        }
    const std::string_view type = crvdata::REPORTFILTER.clip();
    const SourcePlan* plan = findSourcePlan(type);
    if (!plan) {
        crv::message("No view builder exists for the report type " + std::string(type) + ".", "ERROR",
                     crv::Icon::Exclamation);
        return BuildOutcome::Failed;
    }
    // Payroll amounts show only to a user whose own record grants them.
    if (plan->source >= 31 && plan->source <= 49)
        ReadPayrollAmountRight();
    return RunSourceBuild(*plan);
}

} // namespace crvm2::lensgrid
