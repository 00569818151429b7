#pragma once
// The form designer: a window that shows one form's page as it prints, band by band, at a
// chosen zoom with rulers and a grid; items are picked, dragged and resized with the mouse or
// moved with the arrow keys, several at once, aligned and spaced; texts, fields (picked from
// the form's files), lines, boxes and pictures are added from the toolbar; every change can be
// undone. It saves the form, previews it over sample data and prints it through the caller's
// roads, which are given the form as it stands on screen.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/kits/formdesigner/form_layout.h"

namespace crv {
class Window;
}

namespace crv::forms {

using PrintForm = std::function<void(const FormLayout& layout, const std::filesystem::path& folder)>;

// The caller's roads for the form as it stands on screen: print it (asking which records), and
// preview it over sample data.
struct DesignerRoads {
    PrintForm print, preview;
};

// Designs the form file in folder (fileName blank: a new form of type, saved under a name the
// user gives). Returns true when the form was saved.
bool designForm(const std::filesystem::path& folder, const std::string& fileName, const FormLayout& fresh,
                const DesignerRoads& roads);

// The two buttons that end a question window, side by side from x: the answer (Enter presses
// it) and Cancel (Esc). Their numbers, the answer's first.
std::pair<int, int> answerButtons(crv::Window& w, const std::string& answer, int x, int y);

// A one-line question in a small window; true (value set) on OK, false on Cancel or close.
bool askText(const std::string& title, const std::string& prompt, std::string& value);

// The form's own settings (title, data file, paper, band heights, order, filter, group) in a
// window; true when changed with OK.
bool editFormSettings(FormLayout& layout);

} // namespace crv::forms
