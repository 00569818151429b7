#pragma once
// A double-click on the divider right of a list column's header fits the column to the widest
// text it shows, header included. One object serves every list of a window:
//
//     ColumnFitClass fit(w.window());
//     fit.addListBox(list, rows);   // after the list is set up
//     w.addService(fit);            // after the header sorts and the navigator
//
// Text is measured with a hidden string control that takes the font of what it measures.
#include <map>
#include <memory>
#include <vector>

#include "platform/framework/window/window_service.h"
#include "platform/runtime/queue/row_source.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

class ColumnFitClass : public crv::WindowService {
public:
    explicit ColumnFitClass(crv::Window& window) : w_(window) {}

    void init();
    // Registers a list (once) and asks for its left double-click as an alert-key event.
    void addListBox(int list, const crv::RowSource& rows);
    // True when the event was a double-click on a divider of a registered list and the
    // column was fitted.
    bool takeEvent();
    void fitColumn(int list, int column);
    void kill();

    bool initialized() const { return initialized_; }
    int stringControl() const { return stringControl_; }

    int takeEvent(crv::WindowManager&) override;
    void closing(crv::WindowManager&) override { kill(); }

private:
    struct Registered {
        int list;
        const crv::RowSource* rows;
        bool ownAlert; // the double click was alerted for fitting only
    };
    const Registered* find(int list) const;
    int measure(const std::string& text, const crv::Font& font);

    crv::Window& w_;
    bool initialized_ = false;
    std::vector<Registered> lists_;
    int stringControl_ = 0;
};

// Every list of every window whose double-click the window takes for itself (an alerted left
// double-click: marking, opening a row) fits a column on a double-click on its divider, and the
// window's own double-click action does not run. The module puts it among the window kits at
// load; installing twice installs it once.
class DividerFitService : public crv::WindowService {
public:
    int takeEvent(crv::WindowManager& w) override;
    void closing(crv::WindowManager& w) override;

private:
    struct Fitter {
        const crv::Window* window = nullptr;
        std::unique_ptr<ColumnFitClass> fit;
    };
    std::map<const crv::WindowManager*, Fitter> fitters_;
};
void installDividerFit();
void removeDividerFit();

} // namespace crvm2
