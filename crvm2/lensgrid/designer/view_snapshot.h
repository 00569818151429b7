#pragma once
// What one opening of the designer may change, as it was when the designer opened: the working
// queues, filter, title and header buffer, and the view's stored filter elements with their
// value lists, its standard limits record and its logo. A close without OK puts it all back:
// rows the designer's dialogs added are deleted, changed or deleted rows get their old contents
// again, and rows nobody touched are left alone.
#include <memory>
#include <string>

namespace crvm2::lensgrid {

class ViewSnapshot {
public:
    ViewSnapshot();
    ~ViewSnapshot();
    // Takes the copy; the view's header is in the CRHEADER buffer.
    void take();
    // Restores it. "" or what could not be restored (the runtime's error text and the step).
    std::string restore();

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace crvm2::lensgrid
