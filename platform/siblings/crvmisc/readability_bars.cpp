#include "platform/siblings/crvmisc/readability_bars.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

using namespace crvdata;

void READABILITYBARS()
{
    const int32_t now = int32_t(DECIMALVARIABLE.toDouble());
    const int answer = crv::message("Print readability bars behind every other line?", "Readability Bars",
                                    crv::Icon::Question, "&Choose Colour|&No Bars|&Cancel");
    if (answer == 2) {
        DECIMALVARIABLE = -1;
    } else if (answer == 1) {
        int32_t colour = now < 0 ? 0xE0E0E0 : now;
        if (crv::colourDialog("Readability Bars", colour))
            DECIMALVARIABLE = colour;
    }
}

} // namespace crvmisc
