#pragma once
// Lensgrid field binding: the captions of a view's filter or formula turned into the fields and
// module values that hold them, and those made known to the expression evaluator.
//
// The engine, per build:
//   once when the report view opens: ReadPayrollAmountRight() (sets HidePayrollAmounts);
//   PrepareViewBuild, after the builder set DataSourceNo (and, for Earnings Detail, filled
//     DeductionQueue): BoundFieldFlags = 99 x "0", PayrollInfoRestricted = 0; then for the filter
//     and each formula: ExpressionBuffer = text, user-defined captions back to
//     "{User Defined n}", BindViewVariables() (a non-zero result ends the build, with
//     BindingProblem as its message), then the engine's own tokens and functions;
//   the builder: CompileViewExpression() once per translated text (a failure is the
//     "Illegal Expression" message), evaluate per record, and UnbindViewVariables() when its
//     record loop ends, completed or cancelled.
// The company titles (GLO_PROJECTMANAGERTITLE, GLO_SUPERINTENDENTTITLE, UDCOSTTYPE) are read at
// every call; AvailableQueue and UsedQueue are read, never moved.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/expr/expression.h"

namespace crvm2::lensgrid {

// VIEWSBINDVARIABLES: BindViewVariables() without its result.
void ViewsBindVariables();

// Replaces every caption of DataSourceNo's tables in ExpressionBuffer (outside quoted text) by
// its field or value name, and binds each entry whose mark in BoundFieldFlags is "0", then
// marks it. Hidden payroll amounts become "0" and set PayrollInfoRestricted. Returns 0, or 1
// when the result would not fit in ExpressionBuffer: then BindingProblem says so and neither
// the buffer nor any binding changed.
int BindViewVariables();

// Whether this preparation's binding bound the name (any case): a builder refreshes a value
// that a filter or formula reads even where the view has no column for it.
bool BoundForView(std::string_view name);

// A table entry's label with its "@PM", "@SUP" or "@UDC" filled in from the company's titles,
// trimmed, as they stand at this call; a label without "@" as it is.
std::string ExpandedLabel(std::string_view label);

// Unbinds every name this preparation's binding bound, and nothing else of the thread's.
void UnbindViewVariables();

// A translated filter or formula compiled against the names the binding bound for this view,
// and no other name. On failure message says why: the caption that no table of the report type
// binds, or the evaluator's error with its position.
struct ViewExpression {
    crv::expr::Expression compiled;
    std::string message;
    bool ok() const { return message.empty(); }
};
ViewExpression CompileViewExpression(std::string_view translated);

// HidePayrollAmounts from the signed-on user's USERFILE record (USERID): amounts are shown only
// when the record exists and grants them; no record, or a file that cannot be read, hides them.
// Clears PayrollInfoRestricted. Returns 0, or the file error that left amounts hidden.
int ReadPayrollAmountRight();

// Whether the caption (without braces) of the report type is a payroll amount, which the builder
// shows as 0 while amounts are hidden. Earnings Detail's deduction columns are amounts as well.
bool IsPayrollAmount(uint8_t dataSource, std::string_view caption);

} // namespace crvm2::lensgrid
