#include "crvm2/projectdocs/form_controls.h"

namespace crvm2::projectdocs {

void runForm(crv::FormManager& f, std::vector<int> history)
{
    f.standardButtons(std::move(history));
    f.run();
}

} // namespace crvm2::projectdocs
