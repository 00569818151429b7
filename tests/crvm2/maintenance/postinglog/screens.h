#pragma once
#include <string>

#include "tests/platform/display/qt/driven.h"

namespace postinglog_test {

// The control of the top window with this label or text; 0 when there is none.
inline int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || c.text == label)
            return c.feq;
    return 0;
}

} // namespace postinglog_test
