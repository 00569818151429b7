#pragma once
// The Send To buttons of a window's lists, the same in every window: each is enabled only while
// its list has rows, the list's right-click "SendTo" presses it, and pressing it hands every row
// of the list (not only the page on screen) to the Send To window under the list's header.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

class SendToButtons : public crv::WindowService {
public:
    // Names for the columns that have no heading of their own while the rows are sent
    // (column from 1, text).
    using Headings = std::vector<std::pair<size_t, std::string>>;

    // A list over a data file: it is switched to holding all its rows before they are sent.
    // Without a header the rows go under the window's title as it is then.
    void add(int button, crv::BrowseClass& list, std::function<std::string()> header = {}, Headings headings = {});
    // A list over a queue the window fills itself.
    void add(int button, int list, std::function<std::string()> header = {});
    // The button, with the icon and tip every Send To button has.
    static int button(crv::Window& w, const char* tip = "Send List Contents To...");
    // The same button with its label, placed at x, y.
    static int button(crv::Window& w, const std::string& label, int x, int y,
                      const char* tip = "Send List Contents To...");

    void opened(crv::WindowManager& m) override;
    int takeEvent(crv::WindowManager& m) override;

private:
    struct Entry {
        int button = 0, list = 0;
        crv::BrowseClass* browse = nullptr;
        std::function<std::string()> header;
        Headings headings;
    };
    void send(crv::Window& w, const Entry& e);
    std::vector<Entry> entries_;
};

// Sends the list control's rows under header, keeping the list's column format as it was.
void sendListContents(crv::Window& w, int list, const std::string& header);

} // namespace crvm2
