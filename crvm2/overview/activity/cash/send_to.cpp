#include "crvm2/overview/activity/cash/send_to.h"

#include "platform/runtime/window/dialogs.h"

namespace crvm2::cash {

namespace {

std::string trimmed(std::string s)
{
    const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// A tab or line break inside a cell would shift the columns of whatever reads the text.
std::string cellOf(std::string s)
{
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return trimmed(std::move(s));
}

} // namespace

std::string sendToText(const crv::Window& w, int list, const std::string& header)
{
    const crv::Control& c = w.ctl(list);
    const crv::RowSource* rows = c.rows();
    if (!rows || rows->rowCount() == 0)
        return {};
    std::string out = cellOf(header) + "\n";
    for (size_t k = 0; k < c.columns.size(); ++k)
        out += (k ? "\t" : "") + cellOf(c.columns[k].header);
    out += "\n";
    for (size_t r = 1; r <= rows->rowCount(); ++r) {
        for (size_t k = 1; k <= c.columns.size(); ++k)
            out += (k > 1 ? "\t" : "") + cellOf(c.cellText(r, k));
        out += "\n";
    }
    return out;
}

void SendTo_Window(crv::Window& w, int list, const std::string& header)
{
    const std::string text = sendToText(w, list, header);
    if (text.empty())
        return;
    crv::setClipboard(text);
}

} // namespace crvm2::cash
