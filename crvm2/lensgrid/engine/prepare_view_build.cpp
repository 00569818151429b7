#include "crvm2/lensgrid/engine/prepare_view_build.h"

#include "crvm2/lensgrid/engine/translate_expression.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

namespace {
constexpr size_t kFormulaWidth = 512;
}

std::string PrepareViewBuild()
{
    BoundFieldFlags = std::string(99, '0');
    PayrollInfoRestricted = 0;
    PayrollRowsWithheld = 0;
    ViewFilterExpr = "";
    if (!ViewFilter.blank() && !TranslationSkipped) {
        ExpressionBuffer = ViewFilter;
        SubstituteUserDefinedFields();
        if (TranslateExpression(true) != 0)
            return translationProblem();
        ViewFilterExpr = ExpressionBuffer;
    }
    // By position: a formula that translates to nothing must not be met again.
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        if (!(UsedQueue.entry(i).UQFIELDNAME == "Calculated Field"))
            continue;
        UsedQueue.get(i);
        UsedQueue.UQRFORMULA = "";
        if (!UsedQueue.UQFORMULA.blank()) {
            ExpressionBuffer = UsedQueue.UQFORMULA;
            SubstituteUserDefinedFields();
            if (TranslateExpression(false) != 0)
                return translationProblem();
            const std::string_view t = ExpressionBuffer.clip();
            if (t.size() > kFormulaWidth) {
                const std::string m = "Expression too long after translation";
                crv::message(m + "|" + std::string(UsedQueue.UQCOLUMNNAME.clip()), "Illegal Expression",
                             crv::Icon::Exclamation);
                return m;
            }
            UsedQueue.UQRFORMULA = t;
        }
        UsedQueue.put();
    }
    return {};
}

} // namespace crvm2::lensgrid
