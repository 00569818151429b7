#include "crvm2/frame/stock_warning.h"

#include <cstdio>
#include <cstdlib>

#include "platform/framework/services/standard_warnings.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

namespace {
HaltHandler& haltHandler()
{
    static HaltHandler h;
    return h;
}

void halt(const std::string& text)
{
    if (haltHandler()) {
        haltHandler()(0, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::exit(0);
}

constexpr int kInvalidKey = 2;
} // namespace

std::string lastErrorText() { return crv::lastErrorText(); }

void setHaltHandler(HaltHandler handler) { haltHandler() = std::move(handler); }

int StockWarning(int number, std::string_view first, std::string_view second)
{
    // The texts are the framework's standard warnings; the module adds how the program ends
    // and what its callers get back.
    const std::optional<crv::StandardWarning> w = crv::standardWarning(number, first, second);
    if (!w) return 0;
    const int answer = crv::message(w->text, w->caption, w->icon, w->buttons, w->defaultButton);
    if (!w->endText.empty() && (!w->endsOnNo || answer == crv::button::No)) halt(w->endText);
    if (number == kInvalidKey) return crv::button::Yes;
    if (number >= 34 && number <= 36) return 0; // their callers read no answer
    return answer;
}

int StockWarning1(int number, std::string_view text) { return StockWarning(number, text, {}); }
void StockWarning0(int number) { StockWarning(number); }

} // namespace crvm2
