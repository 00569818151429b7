#include "crvm2/maintenance/postinglog/ach_export.h"

#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/maintenance/postinglog/ach_file.h"
#include "crvm2/maintenance/postinglog/ach_rights.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::postinglog {

using namespace crvdata;

namespace {
std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

std::filesystem::path achFolder()
{
    const bool opened = SYSTEMS.open() == 0;
    SYSTEMS.clear();
    SYSTEMS.set();
    std::filesystem::path folder;
    if (SYSTEMS.next() == 0)
        folder = std::string(SYS.ACHFOLDER.clip());
    if (opened)
        SYSTEMS.close();
    return folder;
}
} // namespace

bool ofPosting() { return upper(PLD.ConfirmationNo.clip()) == upper(PLG.ConfirmationNo.clip()); }

std::vector<std::string> postingAchLines()
{
    std::vector<std::string> lines;
    const bool opened = PLDDEP.open() == 0;
    PLDDEP.clear();
    PLD.ConfirmationNo = PLG.ConfirmationNo;
    PLDDEP.set(PLDDEP.KeyConfirmationNo, PLDDEP.KeyConfirmationNo);
    while (PLDDEP.next() == 0 && ofPosting())
        lines.emplace_back(PLD.DataString.view()); // all 94 characters, trailing blanks too
    if (opened)
        PLDDEP.close();
    return lines;
}

void exportAchLines()
{
    if (!mayReadAchLines())
        return;
    // The proposed name carries the folder: the process's current folder is shared by every
    // runtime thread and is left alone.
    const std::filesystem::path folder = achFolder();
    std::string name = folder.empty() ? std::string("ACH.TXT") : (folder / "ACH.TXT").string();
    if (!crv::fileDialog("Indicate an Export Filename", name, "Text Files|*.txt|All Files|*.*", crv::FileMode::Save))
        return;
    if (auto problem = writeAchFile(postingAchLines(), name)) {
        crv::message(*problem + "|The ACH file was not written.", "Export", crv::Icon::Exclamation);
        return;
    }
    crvm2::OpenDocument(0, name);
}

} // namespace crvm2::postinglog
