#pragma once
// Send To in its least form: the rows of a window's list, as shown and under a header line, go
// to the clipboard or to a tab-separated text file the user chooses. The list buttons that offer
// it follow their list with the helpers below.
#include <cstdint>
#include <string>

#include "platform/runtime/values/str.h"
#include "platform/runtime/window/window.h"

namespace crvdata {

// The send-to record a window hands over.
struct SendToRecord {
    int32_t Version = 2;
    int32_t ListControl = 0; // the list's control in the calling window
    crv::Str<512> Header;    // the text's first line
    int32_t Module = 0;      // the calling module's handle
    int32_t Options = 0;
};

// The text sent: the header, the column headings, then every row, each cell as the list shows it
// without its padding; cells are tab-separated and a tab or line break inside one becomes a space.
// Empty when the control has no rows.
std::string sendToText(const crv::Control& list, const std::string& header);

// Writes text to path, replacing the file only once the whole text is on the disk; empty on
// success, otherwise the reason.
std::string writeSendToFile(const std::string& path, const std::string& text);

// The "Send To" window for the list r.ListControl of caller: copy, save as a file, or cancel.
// A list without rows opens nothing.
void SendTo_Window(crv::Window& caller, const SendToRecord& r);

// The button that sends a list is enabled only while the list has rows: call on every event.
// True when the button changed.
bool followList(crv::Window& w, int button, int list);

// The list's right-click menu item "SendTo" presses the button: the list alerts the right mouse
// button; takeSendToMenu answers the click (true when the event was that click).
void alertSendToMenu(crv::Window& w, int list);
bool takeSendToMenu(crv::Window& w, int list, int button);

} // namespace crvdata
