#pragma once
// The runtime's modal calls. Each is answered by the display; other runtime threads may run
// while it is open.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/number.h"
#include "platform/runtime/window/display.h"

namespace crv {

// "|" breaks the text into lines ("||" leaves an empty line). Buttons as text ("&Yes|&No")
// answer 1, 2, 3 ... by position and the default is a position; standard buttons (button::Yes
// | button::No) answer their own numbers and the default is a button number.
int message(std::string_view text, std::string_view title = "", Icon icon = Icon::None,
            int buttons = button::Ok, int defaultButton = 0);
int message(std::string_view text, std::string_view title, Icon icon, std::string_view buttons,
            int defaultButton = 0);
MessageBox messageBox(std::string_view text, std::string_view title, Icon icon, int buttons, int defaultButton);
MessageBox messageBox(std::string_view text, std::string_view title, Icon icon, std::string_view buttons, int defaultButton);

// Filters in the runtime's text: "PDF Files|*.pdf|All Files|*.*".
std::vector<FileFilter> parseFileFilter(std::string_view filter);
// true with path set to the choice ("|" between files of a multiple choice); false when cancelled.
bool fileDialog(std::string_view title, std::string& path, std::string_view filter = "",
                FileMode mode = FileMode::Open);

Date calendar(Date initial = Date(), std::string_view title = "Select a Date"); // 0 when cancelled
bool colourDialog(std::string_view title, int32_t& colour);
bool fontDialog(std::string_view title, Font& font);
bool calculator(std::string_view title, Number& value);
// Items separated by "|", "-" a separator, "~" before an item greys it; "&" marks access keys;
// an item may begin with its icon in brackets: "[(~preview.ico)]&Preview".
// The number of the chosen item (separators not counted), 0 when dismissed.
int popup(std::string_view items);
std::vector<MenuItem> parseMenu(std::string_view items);

// The display opens a document with the desktop's program for its type: document::Opened,
// or the reason it did not (display.h).
int openDocument(std::string_view name);

namespace sound {
constexpr int Default = 0, Exclamation = 0x30, Question = 0x20, Hand = 0x10, Asterisk = 0x40;
}
void beep(int sound = sound::Default);

std::string clipboard();
void setClipboard(const std::string& text);
void setClipboardImage(const std::string& path); // the picture in an image file
int textWidth(const std::string& text, const Font& font);

} // namespace crv
