#pragma once
// The Send To button of one list, as the overview windows offer it: enabled only while the list
// holds rows; pressed, or through the list's right-click item "SendTo", it loads every row of the
// list (not only the page shown) and hands them to SendTo_Window under a header.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

// An icon button "sendto.ico" at x, y with its label and tip.
int sendToButton(crv::Window& w, const std::string& label, const std::string& tip, int x, int y);

class SendToButton : public crv::WindowService {
public:
    // headings name the columns that have no heading of their own while the rows are sent
    // (column from 1, text); header gives the text's first line, the window's caption without it.
    SendToButton(crv::BrowseClass& list, int button, std::vector<std::pair<size_t, std::string>> headings = {},
                 std::function<std::string()> header = {})
        : list_(list), button_(button), headings_(std::move(headings)), header_(std::move(header))
    {
    }
    int takeEvent(crv::WindowManager& m) override;
    void opened(crv::WindowManager& m) override;
    void refresh(crv::WindowManager& m);
    void send(crv::WindowManager& m);
    int button() const { return button_; }

private:
    crv::BrowseClass& list_;
    int button_;
    std::vector<std::pair<size_t, std::string>> headings_;
    std::function<std::string()> header_;
};

} // namespace crvm2
