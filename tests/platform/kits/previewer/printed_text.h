#pragma once
// What a print sends to the printer, read back from its page files: each text on a line of
// its own, appended to text until the print hook is cleared.
#include <string>

#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"

namespace crvtest {

inline void collectPrintedText(std::string& text)
{
    crv::previewer::setPrintHook([&text](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            const crv::report::Page page = crv::report::readPageFile(file);
            for (const crv::report::PageOp* op : page.texts())
                text += op->text + "\n";
        }
        return std::string();
    });
}

} // namespace crvtest
