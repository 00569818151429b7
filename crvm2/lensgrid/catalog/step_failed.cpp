#include "crvm2/lensgrid/catalog/step_failed.h"

#include <string>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

void stepFailed(int code, std::string_view step)
{
    using namespace crv::data;
    std::string text = code == FileSystemErr && errorCode() == code ? fileError() : errorText(code);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    crv::message(text + std::string(step));
}

} // namespace crvm2::lensgrid
