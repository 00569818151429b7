#pragma once
// The view expression language, from caption form to what the evaluator runs: user-defined
// captions back to their standard labels, captions to bound names (the field binding), then the
// engine's own constants and functions.
#include <string>

namespace crvm2::lensgrid {

// In ExpressionBuffer: "{caption}" of every user-defined field (AvailableQueue, then UsedQueue)
// becomes "{User Defined n}". Always 0.
int SubstituteUserDefinedFields();

// ExpressionBuffer through the binding and the engine's own rewriting. 0, or non-zero when the
// text cannot be translated (the reason is shown to the user and left in translationProblem()).
// While the view uses standard limits the view filter is left alone (the caller passes
// isFilter), its formulas are still translated.
int TranslateExpression(bool isFilter = true);
const std::string& translationProblem();

// The engine's own rewriting of a text the binding has translated: its constants, double
// quotes to single ones, the parentheses check, and the functions the editors insert.
// "" or the problem's message; the text is changed only on success.
std::string rewriteOwnTokens(std::string& text);

} // namespace crvm2::lensgrid
