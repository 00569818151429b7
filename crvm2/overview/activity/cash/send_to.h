#pragma once
// The data module's Send To in its least form: a list's rows as shown, with its headings, go to
// the clipboard as tab-separated text under the window's caption.
#include <string>

#include "platform/runtime/window/window.h"

namespace crvm2::cash {

// The text sent; empty when the list has no rows.
std::string sendToText(const crv::Window& w, int list, const std::string& header);
void SendTo_Window(crv::Window& w, int list, const std::string& header);

} // namespace crvm2::cash
