#include "crvm2/lensgrid/designer/filter_check.h"

#include <cctype>
#include <strings.h>

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/binding/field_tables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/expr/binder.h"

namespace crvm2::lensgrid {

namespace {

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

bool startsWordAt(std::string_view text, size_t i, std::string_view word)
{
    if (i + word.size() > text.size() || strncasecmp(text.data() + i, word.data(), word.size()) != 0)
        return false;
    const bool before = i == 0 || !wordChar(text[i - 1]);
    const bool after = i + word.size() == text.size() || !wordChar(text[i + word.size()]);
    return before && after;
}

// The report view's translation as far as it matters for the check: text in double quotes
// becomes a quoted literal, "contains" a comparison, LIST and MID the runtime's INLIST and SUB,
// and the named constants values of their kind. Field captions are left for the binding.
std::string checkable(std::string_view text)
{
    static const char* const constants[] = {"CurFP", "Seg1", "Seg2", "Seg3", "DepSeg", "RetEarn",
                                            "CurEarn", "MAcct", "JNL", "CCL", "CCMethod"};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            // A quoted text to its closing quote ('' and "" stand for the quote itself).
            std::string body;
            size_t j = i + 1;
            for (; j < text.size(); ++j) {
                if (text[j] == c) {
                    if (j + 1 < text.size() && text[j + 1] == c) {
                        body += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                body += text[j];
            }
            out += '\'';
            for (char b : body)
                out += b == '\'' ? std::string("''") : std::string(1, b);
            if (j < text.size())
                out += '\'';
            i = j + 1;
            continue;
        }
        if (c == '{') {
            const size_t end = text.find('}', i);
            const std::string_view name = end == std::string_view::npos ? std::string_view() : text.substr(i + 1, end - i - 1);
            bool constant = false;
            for (const char* k : constants)
                constant = constant || strcasecmp(std::string(name).c_str(), k) == 0;
            if (constant) {
                out += "0";
                i = end + 1;
                continue;
            }
            if (strcasecmp(std::string(name).c_str(), "Today") == 0) {
                out += "TODAY()";
                i = end + 1;
                continue;
            }
            out.append(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i + 1));
            i = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        if (startsWordAt(text, i, "contains")) {
            out += "=";
            i += 8;
            continue;
        }
        if (startsWordAt(text, i, "LIST")) {
            out += "INLIST";
            i += 4;
            continue;
        }
        if (startsWordAt(text, i, "MID")) {
            out += "SUB";
            i += 3;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

uint8_t dataSourceOf(std::string_view reportType)
{
    for (const binding::Plan& p : binding::allPlans())
        if (p.reportType && crv::clipView(reportType) == p.reportType)
            return p.first;
    return 0;
}

// The word at a 1-based position of a text.
std::string wordAt(std::string_view text, int position)
{
    if (position < 1 || size_t(position) > text.size())
        return {};
    size_t i = size_t(position) - 1;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i >= text.size())
        return {};
    if (text[i] == '{') {
        const size_t end = text.find('}', i);
        return std::string(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i + 1));
    }
    size_t j = i;
    while (j < text.size() && wordChar(text[j]))
        ++j;
    return std::string(text.substr(i, std::max<size_t>(j - i, 1)));
}

// Where the word stands in the user's text: its first occurrence, ignoring case.
int positionIn(std::string_view text, std::string_view word, int fallback)
{
    if (!word.empty())
        for (size_t i = 0; i + word.size() <= text.size(); ++i)
            if (strncasecmp(text.data() + i, word.data(), word.size()) == 0)
                return int(i) + 1;
    return std::min<int>(std::max(fallback, 1), int(std::max<size_t>(text.size(), 1)));
}

} // namespace

FilterProblem checkExtendedFilter(std::string_view reportType, std::string_view filter)
{
    FilterProblem p;
    filter = crv::clipView(filter);
    if (crv::trimView(filter).empty())
        return p;

    // The check borrows the build's preparation state; the view's own is put back after it.
    const uint8_t source = DataSourceNo;
    const std::string flags(BoundFieldFlags.view()), buffer(ExpressionBuffer.view());
    const uint8_t restricted = PayrollInfoRestricted;
    DataSourceNo = dataSourceOf(reportType);
    BoundFieldFlags = std::string(99, '0');
    std::string work = checkable(filter);
    // User-named fields are bound under their internal names.
    auto substitute = [&](std::string_view caption, std::string_view internal) {
        if (!crv::clipView(internal).starts_with("User Defined"))
            return;
        const std::string from = "{" + std::string(crv::clipView(caption)) + "}";
        const std::string to = "{" + std::string(crv::clipView(internal)) + "}";
        for (size_t at = 0; (at = work.find(from, at)) != std::string::npos; at += to.size())
            work.replace(at, from.size(), to);
    };
    for (size_t i = 1; i <= AvailableQueue.records(); ++i)
        substitute(AvailableQueue.entry(i).AVFIELDNAME.view(), AvailableQueue.entry(i).AVUSERDEF.view());
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        substitute(UsedQueue.entry(i).UQFIELDNAME.view(), UsedQueue.entry(i).UQUSERDEF.view());

    crv::expr::pushBind();
    ExpressionBuffer = work;
    if (work.size() > ExpressionBuffer.size() || BindViewVariables() != 0) {
        p.what = BindingProblem.empty() ? std::string("The filter is too long.") : BindingProblem;
        p.position = int(filter.size());
    } else {
        const std::string translated(ExpressionBuffer.clip());
        ViewExpression v = CompileViewExpression(translated);
        if (!v.ok()) {
            p.what = v.message;
            if (const size_t open = v.message.find('{'); open != std::string::npos) {
                const size_t close = v.message.find('}', open);
                p.word = v.message.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
            } else {
                p.word = wordAt(translated, v.compiled.errorPosition());
            }
            p.position = positionIn(filter, p.word, v.compiled.errorPosition());
        }
    }
    UnbindViewVariables();
    crv::expr::popBind();
    DataSourceNo = source;
    BoundFieldFlags = flags;
    ExpressionBuffer = buffer;
    PayrollInfoRestricted = restricted;
    return p;
}

} // namespace crvm2::lensgrid
