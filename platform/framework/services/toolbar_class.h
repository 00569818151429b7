#pragma once
// The navigation toolbar of a browse or form: each toolbar button stands for an action, and a
// press hands the action to the list or form the toolbar currently serves. Buttons whose
// action the target cannot take now are disabled.
//
//   ToolbarClass toolbar;
//   toolbar.addButton(insertFeq, ToolbarAction::Insert);
//   toolbar.setTarget(&browse);                 // a ToolbarTarget
//   wm.addService(toolbar);
#include <map>

#include "platform/framework/window/window_service.h"

namespace crv {

enum class ToolbarAction { Insert, Change, Delete, Select, View, Top, PageUp, Up, Down, PageDown, Bottom, History, Help };

struct ToolbarTarget {
    virtual ~ToolbarTarget() = default;
    virtual bool toolbarEnabled(ToolbarAction) const { return true; }
    virtual void takeToolbar(ToolbarAction action) = 0;
};

class ToolbarClass : public WindowService {
public:
    void addButton(int feq, ToolbarAction action) { buttons_[feq] = action; }
    void setTarget(ToolbarTarget* target) { target_ = target; }
    ToolbarTarget* target() const { return target_; }
    // Enables each button by its target's rule.
    void displayButtons(WindowManager& wm);

    void opened(WindowManager& wm) override { displayButtons(wm); }
    int takeEvent(WindowManager& wm) override;

private:
    std::map<int, ToolbarAction> buttons_;
    ToolbarTarget* target_ = nullptr;
};

} // namespace crv
