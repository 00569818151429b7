#include "crvm2/setup/options/hand_off.h"

#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::setup {

bool handOff(const std::string& exported, const std::string& name, uint8_t request)
{
    Procedure p = findProcedure(exported);
    if (!p) {
        crv::message(name + " (" + exported + ") is not installed.|Nothing was changed.", name, crv::Icon::Information);
        return false;
    }
    crvdata::GLOBALREQUEST = request;
    p();
    return true;
}

void orderChecksOnline(long windowHandle)
{
    OpenDocumentName = "https://www.wexmoor.com/checks/index.htm";
    OpenDocument(windowHandle, std::string(OpenDocumentName.view()));
}

} // namespace crvm2::setup
