#pragma once
// Declaring the controls of the options windows: a caption and its control in one call.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/runtime/window/window.h"

namespace crvm2::setup {

inline int checkBox(crv::Window& w, std::string caption, crv::VarRef field, std::string name)
{
    return w.check(std::move(caption), {field, std::move(name)});
}

// A radio group: the group's caption, then one radio per (caption, stored value).
inline int radioGroup(crv::Window& w, std::string caption, crv::VarRef field, std::string name,
                      std::initializer_list<std::pair<const char*, crv::Value>> choices)
{
    const int option = w.option(std::move(caption), {field, std::move(name)});
    w.inside(option);
    for (const auto& [text, value] : choices)
        w.radio(text, value);
    w.inside(0);
    return option;
}

inline int labelled(crv::Window& w, int feq, std::string label)
{
    w.ctl(feq).label = std::move(label);
    return feq;
}

} // namespace crvm2::setup

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

// The button that plays a training video; no caption, a tooltip.
int trainingButton(crv::Window& w);
// Plays the topic and moves the focus on, as a Tab would.
void playTraining(crv::WindowManager& m, const char* topic);

// A window of another module or of a later share of the options, opened by its exported name
// when it is there; else its sibling's least form when there is one; else the user is told
// which window the button stands for.
void openWindow(const std::string& exported, const std::string& name, void (*least)() = nullptr);

// The check copies window over the given copies and collation fields of the SYSTEMS buffer.
// "AP Check Copies" or "PR Check Copies", by the ledger whose checks they are.
void copiesWindow(const std::string& title, crv::VarRef copies, std::string copiesName, crv::VarRef collate,
                  std::string collateName);

// Sets the code of the printed form and opens its logo window.
void openLogoWindow(const char* code, const std::string& title);

// A printed form's layout: a "Standard"/"Quillmark" list, the designed form's file name with its
// "..." button, and optionally the logo button the list turns off for a designed form.
struct FormatRow {
    int list = 0, prompt = 0, file = 0, lookup = 0, logo = 0;
    std::string dialogTitle;
    // Enables the file name (and disables the logo) for "Quillmark", the reverse otherwise.
    void apply(crv::Window& w) const;
    // True when feq was one of the row's controls and has been handled.
    bool take(crv::WindowManager& m, int feq) const;
};
// Declares a row over the format and file name fields.
template <size_t F, size_t N>
FormatRow formatRow(crv::WindowManager& m, const std::string& listPrompt, crv::Str<F>& format, const std::string& formatName,
                    const std::string& filePrompt, crv::Str<N>& file, const std::string& fileName,
                    const std::string& lookupLabel, std::string dialogTitle)
{
    crv::Window& w = m.window();
    FormatRow r;
    w.prompt(listPrompt);
    r.list = w.dropList({crv::ref(format), formatName}, "Standard|Quillmark");
    r.prompt = w.prompt(filePrompt);
    r.file = w.entry({crv::ref(file), fileName}, "@s250");
    r.lookup = w.button("...");
    w.ctl(r.lookup).label = lookupLabel;
    w.ctl(r.lookup).skip = true;
    w.ctl(r.lookup).serves = r.file;
    m.lookupButton(r.file, r.lookup);
    r.dialogTitle = std::move(dialogTitle);
    return r;
}

} // namespace crvm2::setup
