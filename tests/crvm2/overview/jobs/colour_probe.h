#pragma once
// A headless display that also notes, each time a window waits for the user, the text colours
// a list shows in every row: what a reading, being text, leaves out.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/window.h"

namespace jobtest {

struct ShownColours {
    int64_t text = -1, selectedText = -1;
    bool operator==(const ShownColours&) const = default;
};

class ColourProbe : public crv::HeadlessDisplay {
public:
    ColourProbe(crv::Script script, std::string list, size_t keyColumn = 1)
        : HeadlessDisplay(std::move(script)), list_(std::move(list)), key_(keyColumn)
    {
    }

    // The last colours seen, by the text of each row's key column: one entry per column.
    std::map<std::string, std::vector<ShownColours>> rows;

    bool feed(crv::Window& w) override
    {
        for (const crv::Control& c : w.controls())
            if (c.label == list_ && c.rows())
                note(c);
        return HeadlessDisplay::feed(w);
    }

private:
    void note(const crv::Control& c)
    {
        rows.clear();
        const crv::RowSource& rs = *c.rows();
        for (size_t r = 1; r <= rs.rowCount(); ++r) {
            std::string key = c.cellText(r, key_);
            key.erase(0, key.find_first_not_of(' '));
            key.erase(key.find_last_not_of(' ') + 1);
            std::vector<ShownColours>& shown = rows[key];
            for (const crv::ListColumn& col : c.columns)
                shown.push_back(col.colours ? ShownColours{rs.cell(r, size_t(col.colourField())).number().toInt(),
                                                           rs.cell(r, size_t(col.colourField() + 2)).number().toInt()}
                                            : ShownColours{});
        }
    }
    std::string list_;
    size_t key_;
};

// A headless display that hands every window waiting for the user to `look`.
class WindowProbe : public crv::HeadlessDisplay {
public:
    WindowProbe(crv::Script script, std::function<void(crv::Window&)> look)
        : HeadlessDisplay(std::move(script)), look_(std::move(look))
    {
    }
    bool feed(crv::Window& w) override
    {
        look_(w);
        return HeadlessDisplay::feed(w);
    }

private:
    std::function<void(crv::Window&)> look_;
};

} // namespace jobtest
