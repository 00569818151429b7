#include "platform/siblings/crvmisc/report_export.h"

#include <vector>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/line_file.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

std::string REPORTEXPORT(bool confidential)
{
    std::string file;
    if (!crv::fileDialog("Save to what Filename?", file, "Text|*.TXT|All Files|*.*", crv::FileMode::Save))
        return {};
    const std::vector<std::string> lines(crvdata::RXQUEUE.begin(), crvdata::RXQUEUE.end());
    // Line ends as the suite's other programs read them.
    // Lines of pay or bank numbers are this user's alone, as the report's PDF is.
    const crv::IoResult r = crv::writeLines(file, lines, crv::LineEnd::CrLf,
                                            confidential ? crv::NewFileMode::Confidential : crv::NewFileMode::Shared);
    if (!r) {
        crv::message(r.message + " Writing " + file, "Export", crv::Icon::Exclamation);
        return {};
    }
    return file;
}

} // namespace crvmisc
