#pragma once
// The file dialog as the framework offers it: a title, filters in the runtime's text
// ("PDF Files|*.pdf|All Files|*.*"), a starting file or folder and the dialog's mode.
//
//   SelectFileClass sf;
//   sf.init("PDF File Name and Location", "PDF Files|*.pdf|All Files|*.*", FileMode::Save);
//   std::string chosen = sf.ask(defaultName);   // "" when cancelled
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/display.h"

namespace crv {

class SelectFileClass {
public:
    void init(std::string_view title, std::string_view filter = {}, FileMode mode = FileMode::Open);
    void addMask(std::string_view name, std::string_view pattern);
    void setTitle(std::string_view title) { title_ = title; }
    void setMode(FileMode mode) { mode_ = mode; }

    // The chosen path (several joined by "|" when choosing many), "" when cancelled.
    std::string ask(std::string_view initial = {});
    // The files of a choice of several.
    std::vector<std::string> askMany(std::string_view initial = {});

    std::string filterText() const; // the filters in the runtime's text

private:
    std::string title_;
    std::vector<FileFilter> filters_;
    FileMode mode_ = FileMode::Open;
};

} // namespace crv
