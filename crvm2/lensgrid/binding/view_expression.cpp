// Compiling a translated filter or formula so that it reads only what the binding bound for it.
#include <fmt/format.h>

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/binding/field_tables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/expr/name_scope.h"

namespace crvm2::lensgrid {
namespace {

// The first caption left in braces outside quoted text, braces included; empty when none.
std::string_view leftCaption(std::string_view text)
{
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '{') {
            const size_t end = text.find('}', i);
            return text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i + 1);
        }
    }
    return {};
}

} // namespace

ViewExpression CompileViewExpression(std::string_view translated)
{
    ViewExpression v;
    if (const std::string_view caption = leftCaption(translated); !caption.empty()) {
        const binding::Plan* plan = binding::planFor(DataSourceNo);
        const std::string_view type = plan ? plan->reportType : "";
        v.message = type.empty()
                        ? fmt::format("The field {} cannot be used in filters or formulas of this report type.", caption)
                        : fmt::format("The field {} cannot be used in filters or formulas of \"{}\" views.", caption,
                                      type);
        return v;
    }
    const crv::expr::NameScope scope([](std::string_view name) { return BoundForView(name); });
    v.compiled = crv::expr::compile(translated);
    if (!v.compiled.ok())
        v.message = v.compiled.error();
    return v;
}

} // namespace crvm2::lensgrid
