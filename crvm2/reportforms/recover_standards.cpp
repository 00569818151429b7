// Reinstating the shipped standard forms in the data folder, asking before a changed form in
// use is overwritten.
#include <algorithm>
#include <filesystem>
#include <map>

#include "crvm2/reportforms/form_print.h"
#include "crvm2/reportforms/form_rights.h"
#include "crvm2/reportforms/report_manager.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

namespace fs = std::filesystem;
namespace rf = reportforms;
using crvdata::DATAPATH;

namespace {

constexpr const char* kSkip = "Cancel!!!";

struct Stamp {
    fs::file_time_type time{};
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
};

bool stampOf(const fs::path& p, Stamp& s)
{
    std::error_code ec;
    s.time = fs::last_write_time(p, ec);
    if (ec)
        return false;
    s.size = fs::file_size(p, ec);
    return !ec;
}

// The ".rpt" forms of the data folder by name.
std::map<std::string, Stamp> formsInUse(const fs::path& folder)
{
    std::map<std::string, Stamp> m;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        Stamp s;
        if (it->path().extension() == ".rpt" && stampOf(it->path(), s))
            m[it->path().filename().string()] = s;
    }
    return m;
}

struct Standard {
    uint8_t flag = 0;
    std::string name, file;
    Stamp stamp;
};

class StandardRows : public crv::RowSource {
public:
    explicit StandardRows(const std::vector<Standard>& s) : s_(s) {}
    size_t rowCount() const override { return s_.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const Standard& s = s_.at(row - 1);
        switch (field) {
        case 1: return crv::Value("");
        case 2: return crv::Value(int(s.flag) + 1);
        case 3: return crv::Value(s.name);
        default: return crv::Value("");
        }
    }

private:
    const std::vector<Standard>& s_;
};

// Copies a standard over target with the standard's time, so that the copy counts as the same.
bool copyStandard(const fs::path& from, const fs::path& target)
{
    std::error_code ec;
    fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return false;
    return crv::copyFileStamp(from, target).ok();
}

class Recover : public crv::WindowManager {
public:
    Recover() : WindowManager("RecoverStandards", "Reinstate Pre-Programed Forms"), rows_(list_)
    {
        declare();
    }

    bool fill()
    {
        const bool checks = rf::FormReinstateMode == "Checks";
        const auto inUse = formsInUse(crv::clip(DATAPATH));
        std::error_code ec;
        for (fs::directory_iterator it(rf::standardFormsFolder(), ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (it->path().extension() != ".rpb")
                continue;
            if (checks && file.rfind("APCheck", 0) != 0 && file.rfind("PRCheck", 0) != 0)
                continue;
            Standard s;
            s.file = file;
            s.name = file.substr(0, file.size() - 4);
            if (!stampOf(it->path(), s.stamp))
                continue;
            const auto used = inUse.find(s.name + ".rpt");
            if (used != inUse.end() && used->second == s.stamp)
                continue;
            list_.push_back(s);
        }
        std::sort(list_.begin(), list_.end(), [](const Standard& a, const Standard& b) { return a.name < b.name; });
        return !list_.empty();
    }

    void open() override
    {
        WindowManager::open();
        if (!list_.empty())
            window().select(list_c, 1);
        window().display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.field() == list_c && w.event() == crv::event::AlertKey && w.keyCode() == crv::key::Space) {
            flip();
            const size_t n = w.choice(list_c);
            if (n < list_.size())
                w.select(list_c, n + 1);
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == tag_ || (f == list_c && keyCode() == crv::key::MouseLeft2)) {
            flip();
        } else if (f == tagAll_ || f == untagAll_) {
            for (Standard& s : list_)
                s.flag = f == tagAll_;
            w.display();
        } else if (f == proceed_) {
            proceed();
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    void flip()
    {
        const size_t n = window().choice(list_c);
        if (n >= 1 && n <= list_.size())
            list_[n - 1].flag = list_[n - 1].flag ? 0 : 1;
        window().display(list_c);
    }

    void proceed()
    {
        const fs::path data = crv::clip(DATAPATH);
        const auto inUse = formsInUse(data);
        bool tagged = false;
        std::vector<std::string> failures;
        for (const Standard& s : list_) {
            if (!s.flag)
                continue;
            tagged = true;
            const fs::path from = rf::standardFormsFolder() / s.file;
            const fs::path target = data / (s.name + ".rpt");
            const auto used = inUse.find(s.name + ".rpt");
            if (used == inUse.end()) {
                if (!copyStandard(from, target))
                    failures.push_back(s.name);
                continue;
            }
            if (used->second == s.stamp)
                continue;
            rf::FormReinstateName = s.name;
            GetNewName();
            const std::string answer = crv::clip(rf::FormReinstateName);
            if (answer == kSkip)
                continue;
            if (!answer.empty()) {
                // The form in use goes to its new name first; when it cannot, the standard must
                // not overwrite the form the user chose to keep.
                const fs::path renamed = crv::forms::formPath(data, answer + ".rpt");
                std::error_code ec;
                if (renamed.empty() || (fs::rename(target, renamed, ec), ec)) {
                    failures.push_back(s.name);
                    continue;
                }
            }
            if (!copyStandard(from, target))
                failures.push_back(s.name);
        }
        if (!tagged) {
            crv::message("No forms have been tagged for reinstatement.", "No Forms Tagged", crv::Icon::Information);
            return;
        }
        if (failures.empty()) {
            crv::message("Process Complete");
        } else {
            std::string names;
            for (const std::string& n : failures)
                names += "|" + n;
            crv::message("These forms could not be reinstated:" + names, "Process Complete", crv::Icon::Exclamation);
        }
        close();
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 240, w.height = 220;
        w.place(w.string("This program will reinstate pre-programed custom report forms."), 6, 6, 228, 10);
        w.place(w.string("Select the form(s) you wish to reinstate:"), 6, 20, 228, 10);
        list_c = w.list({crv::ref(choice_), "?LIST1"}, "14C(2)I~~@s1@200L(2)|M~Form~@s200@", &rows_);
        w.ctl(list_c).label = "?LIST1";
        w.ctl(list_c).alert(crv::key::Space);
        w.place(list_c, 6, 34, 228, 140);
        int x = 6;
        auto button = [&](const char* text, const char* label, int width) {
            const int b = w.button(text);
            w.ctl(b).label = label;
            w.place(b, x, 180, width, 14);
            x += width + 4;
            return b;
        };
        tag_ = button("Tag/Untag", "?TAG", 52);
        tagAll_ = button("Tag All", "?TAGALL", 52);
        untagAll_ = button("Untag All", "?UNTAGALL", 52);
        x = 134;
        proceed_ = w.button("&Proceed");
        w.ctl(proceed_).label = "?PROCEED";
        w.place(proceed_, 134, 200, 48, 14);
        close_ = w.button("Close");
        w.ctl(close_).label = "?CLOSE";
        w.ctl(close_).isCancel = true;
        w.place(close_, 186, 200, 48, 14);
    }

    std::vector<Standard> list_;
    StandardRows rows_;
    int32_t choice_ = 0;
    int list_c = 0, tag_ = 0, tagAll_ = 0, untagAll_ = 0, proceed_ = 0, close_ = 0;
};

// "Copy of NAME", or "Copy (2) of NAME" ... when that form exists already.
std::string freeCopyName(const std::string& name)
{
    const std::string file = crv::forms::freeCopyPath(crv::clip(DATAPATH), name + ".rpt").filename().string();
    return file.substr(0, file.size() - 4);
}

} // namespace

void RecoverStandards()
{
    // Reinstating overwrites or renames the company's forms: a change only a designer may make.
    if (!rf::readFormRights().design()) {
        crv::message("This user does not have the right to design forms, so the pre-programed forms cannot be "
                     "reinstated.",
                     "Insufficient Access Level", crv::Icon::Exclamation);
        return;
    }
    Recover r;
    if (!r.fill()) {
        crv::message("Your list already contains all the current pre-programed report forms.", "No Reports to Reinstate",
                     crv::Icon::Information);
        return;
    }
    r.run();
}

void GetNewName()
{
    const std::string base = crv::clip(rf::FormReinstateName);
    crv::Window w("GetNewName", "Report Has Changed");
    w.width = 300, w.height = 140;
    crv::Str<200> newName = freeCopyName(base);
    uint8_t action = 2;
    const int t1 = w.textBox({});
    w.ctl(t1).text = "You have chosen to reinstate the " + base + " report file; however, this report has been " +
                     "modified and you may not wish to overwrite your report and lose your modifications.";
    w.ctl(t1).shown = w.ctl(t1).text;
    w.ctl(t1).singleLine = false;
    w.ctl(t1).readOnly = true;
    w.place(t1, 6, 6, 288, 30);
    const int t2 = w.textBox({});
    w.ctl(t2).text = "If you do not wish to overwrite your existing report, you can either skip this report file or "
                     "rename your modified report file.";
    w.ctl(t2).shown = w.ctl(t2).text;
    w.ctl(t2).singleLine = false;
    w.ctl(t2).readOnly = true;
    w.place(t2, 6, 38, 288, 20);
    const int option = w.option("", {crv::ref(action), "?ACTIONTYPE"});
    w.ctl(option).label = "?ACTIONTYPE";
    w.place(option, 6, 62, 288, 48);
    w.inside(option);
    w.place(w.radio("Overwrite the existing report", crv::Value(1)), 10, 64, 200, 10);
    w.place(w.radio("Rename the existing report:", crv::Value(2)), 10, 78, 110, 10);
    w.place(w.radio("Skip this report", crv::Value(3)), 10, 92, 200, 10);
    w.inside(0);
    const int entry = w.entry({crv::ref(newName), "?NEWNAME"}, "@s200");
    w.ctl(entry).label = "?NEWNAME";
    w.place(entry, 124, 77, 166, 12);
    const int ok = w.button("OK");
    w.ctl(ok).isDefault = true;
    w.place(ok, 250, 118, 44, 14);
    // Closed without OK the form in use is skipped: nothing of it is lost.
    std::string answer = kSkip;
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == option) {
            w.ctl(entry).hide = action != 2;
        } else if (w.field() == ok) {
            w.update();
            if (action == 1) {
                answer = "";
            } else if (action == 3) {
                answer = kSkip;
            } else {
                const std::string name = newName.str();
                if (name.empty()) {
                    crv::message("Please enter a new report file name.", "No File Name Entered", crv::Icon::Exclamation);
                    w.select(entry);
                    continue;
                }
                const std::string bad = crv::forms::checkFormName(name + ".rpt");
                if (!bad.empty() || name == base) {
                    crv::message(bad.empty() ? "The new name must differ from the form's own name." : bad,
                                 "Invalid File Name", crv::Icon::Exclamation);
                    w.select(entry);
                    continue;
                }
                std::error_code ec;
                if (fs::exists(fs::path(crv::clip(DATAPATH)) / (name + ".rpt"), ec) &&
                    crv::message("The filename " + name + ".rpt already exists.  Overwrite the existing file?",
                                 "Overwrite Existing Report File?", crv::Icon::Question, "&Yes|&No", 2) != 1) {
                    w.select(entry);
                    continue;
                }
                answer = name;
            }
            w.close();
        }
    }
    rf::FormReinstateName = answer;
}

} // namespace crvm2
