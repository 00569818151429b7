#pragma once
// The form designer: a window that opens one form, lists its items and edits them (band,
// position, size, font, text, field, picture), adds and deletes items, saves the form and
// prints it. Printing is the caller's: print is called with the form as it stands on screen.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/kits/formdesigner/form_layout.h"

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

// A one-line question in a small window; true (value set) on OK, false on Cancel or close.
bool askText(const std::string& title, const std::string& prompt, std::string& value);

} // namespace crv::forms
