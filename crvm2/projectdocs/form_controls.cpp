#include "crvm2/projectdocs/form_controls.h"

#include "crvm2/frame/clipboard_menu.h"

namespace crvm2::projectdocs {

void runForm(crv::FormManager& f, std::vector<int> history)
{
    f.standardButtons(std::move(history));
    ClipboardMenuService clipboard;
    f.addService(clipboard);
    f.run();
}

} // namespace crvm2::projectdocs
