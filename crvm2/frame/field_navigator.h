#pragma once
// Enter and the arrow keys move the focus between a window's controls as Tab and Shift+Tab
// do, except where a kind of control needs the key itself (Up and Down in a spin box, Left and
// Right in an entry, Enter on a button or in a password entry). Works through per-control key alerts: the chosen keys
// arrive as alert-key events, which the navigator answers by pressing Tab or Shift+Tab.
//
//     FieldNavigatorClass nav(w.window());   // before the window opens
//     nav.addExcluded(okButton);             // Enter on OK presses it
//     w.addService(nav);                     // after the header sorts, before the column fitter
//
// As a window service it initialises itself when the window opens (unless `enabled` is off,
// for windows whose navigation switch is off) and offers itself every event.
#include <set>
#include <utility>
#include <vector>

#include "platform/framework/window/window_service.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

class FieldNavigatorClass : public crv::WindowService {
public:
    explicit FieldNavigatorClass(crv::Window& window) : w_(window) {}

    // Controls the navigator leaves alone; a control added twice is held once.
    void addExcluded(int feq) { excluded_.insert(feq); }
    bool excluded(int feq) const { return excluded_.count(feq) != 0; }
    const std::set<int>& excludedControls() const { return excluded_; }

    // Explicit tab stops (control, the control Tab selects from it) in place of the window's
    // own tab order for the controls listed.
    std::vector<std::pair<int, int>> nextTabStops;

    // Sets the key alerts on the window's controls by their kind. With noListSideKeys, Left
    // and Right keep their meaning in lists.
    virtual void init(bool noListSideKeys = false);
    // True when the navigator took the current event; the window must then not process it.
    virtual bool takeEvent();
    bool inited() const { return inited_; }
    void pressKey(int key);

    bool enabled = true; // initialise when the window opens
    void opened(crv::WindowManager&) override;
    int takeEvent(crv::WindowManager&) override;

private:
    crv::Window& w_;
    std::set<int> excluded_;
    bool inited_ = false;
};

} // namespace crvm2
