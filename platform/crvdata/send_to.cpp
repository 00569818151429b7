#include "platform/crvdata/send_to.h"

#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/window/codes.h"
#include "platform/runtime/window/dialogs.h"

namespace crvdata {

namespace {

// A tab or line break inside a cell would shift the columns of whatever reads the text.
std::string cellOf(std::string s)
{
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

size_t rowCount(const crv::Control& c) { return c.rows() ? c.rows()->rowCount() : 0; }

} // namespace

std::string sendToText(const crv::Control& c, const std::string& header)
{
    const size_t rows = rowCount(c);
    if (rows == 0)
        return {};
    const size_t columns = c.columns.empty() ? 1 : c.columns.size();
    std::string out = cellOf(header) + "\n";
    for (size_t k = 0; k < columns; ++k)
        out += (k ? "\t" : "") + (c.columns.empty() ? std::string() : cellOf(c.columns[k].header));
    out += "\n";
    for (size_t r = 1; r <= rows; ++r) {
        for (size_t k = 1; k <= columns; ++k)
            out += (k > 1 ? "\t" : "") + cellOf(c.cellText(r, k));
        out += "\n";
    }
    return out;
}

std::string writeSendToFile(const std::string& path, const std::string& text)
{
    const crv::IoResult r = crv::writeFileSafely(path, text);
    return r ? std::string() : crv::reasonOf(r);
}

void SendTo_Window(crv::Window& caller, const SendToRecord& r)
{
    if (!caller.has(r.ListControl))
        return;
    const std::string header = r.Header.str();
    const std::string text = sendToText(caller.ctl(r.ListControl), header);
    if (text.empty())
        return;
    const size_t rows = rowCount(caller.ctl(r.ListControl));

    crv::Window w("SendTo_Window", "Send To");
    w.icon = "sendto.ico";
    w.modal = true;
    w.width = 236;
    w.height = 80;
    // A long header wraps in a read-only box rather than running past the window.
    crv::Str<512> shown = header;
    w.place(w.prompt("Send:"), 8, 8, 30, 10);
    const int box = w.place(w.textBox({crv::ref(shown), "Header"}), 40, 6, 188, 28);
    w.ctl(box).singleLine = false;
    w.ctl(box).readOnly = true;
    w.ctl(box).skip = true;
    w.place(w.string(std::to_string(rows) + (rows == 1 ? " row" : " rows") + " with the column headings, tab-separated"),
            40, 38, 188, 10);
    const int copy = w.place(w.button("&Copy to Clipboard"), 8, 58, 76, 14);
    const int save = w.place(w.button("&Save to File..."), 90, 58, 76, 14);
    const int cancel = w.place(w.button("Cancel"), 172, 58, 56, 14);
    w.ctl(copy).isDefault = true;
    w.ctl(cancel).isCancel = true;
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == copy) {
            crv::setClipboard(text);
            w.close();
        } else if (w.field() == save) {
            std::string path;
            if (!crv::fileDialog("Save the List As", path, "Text Files|*.txt|All Files|*.*", crv::FileMode::Save))
                continue;
            if (const std::string why = writeSendToFile(path, text); !why.empty()) {
                crv::message("The list could not be saved to " + path + ":|" + why + ".", "Send To",
                             crv::Icon::Exclamation);
                continue;
            }
            w.close();
        } else if (w.field() == cancel) {
            w.close();
        }
    }
}

bool followList(crv::Window& w, int button, int list)
{
    crv::Control& b = w.ctl(button);
    const bool none = rowCount(w.ctl(list)) == 0;
    if (b.disable == none)
        return false;
    b.disable = none;
    if (w.isOpen())
        w.display(button);
    return true;
}

void alertSendToMenu(crv::Window& w, int list) { w.ctl(list).alert(crv::key::MouseRight); }

bool takeSendToMenu(crv::Window& w, int list, int button)
{
    if (w.event() != crv::event::AlertKey || w.field() != list || w.keyCode() != crv::key::MouseRight)
        return false;
    if (crv::popup("SendTo") == 1 && !w.ctl(button).disable)
        w.post(crv::event::Accepted, button);
    return true;
}

} // namespace crvdata
