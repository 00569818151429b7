#include "platform/kits/previewer/printer_dialog.h"

#include <utility>

namespace crv::previewer {

namespace {
PrinterDialogHook& hook()
{
    static PrinterDialogHook h;
    return h;
}
} // namespace

void setPrinterDialogHook(PrinterDialogHook h) { hook() = std::move(h); }

std::optional<std::string> printerDialog(const std::string& title, const std::string& initial)
{
    if (!hook())
        return std::nullopt;
    return hook()(title, initial);
}

} // namespace crv::previewer
