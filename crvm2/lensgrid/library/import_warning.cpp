#include "crvm2/lensgrid/library/view_export.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

namespace {

class ImportWarningWindow : public crv::WindowManager {
public:
    ImportWarningWindow() : WindowManager("ImportWarning", "Replace Existing View?")
    {
        crv::Window& w = window();
        startTitle_ = MOD_ReportTitle.str();
        w.width = 240, w.height = 96;
        const int prompt = w.string("The View you are attempting to import titled " + startTitle_ + " already exists.");
        place(prompt, 6, 6, 228, 10);
        option_ = w.option("", {crv::ref(MOD_REPLACE), "MOD:REPLACE"});
        place(option_, 6, 20, 228, 30);
        w.inside(option_);
        const int r1 = w.radio("Replace the existing View", crv::Value(1));
        place(r1, 12, 24, 200, 10);
        const int r2 = w.radio("Import the View with a new title", crv::Value(2));
        place(r2, 12, 36, 200, 10);
        w.inside(0);
        title_ = w.entry({crv::ref(MOD_ReportTitle), "MOD:ReportTitle"}, "@s40");
        place(title_, 24, 54, 170, 12);
        remembered = {title_};
        proceed_ = w.button("&Proceed");
        place(proceed_, 130, 76, 50, 14);
        w.ctl(proceed_).isDefault = true;
        cancel_ = w.button("&Cancel");
        place(cancel_, 184, 76, 50, 14);
        w.ctl(cancel_).isCancel = true;
    }

    void open() override
    {
        WindowManager::open();
        showTitle();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == option_) {
            showTitle();
            return crv::level::Notify;
        }
        if (f == proceed_) {
            window().update();
            if (MOD_REPLACE == 2 && MOD_ReportTitle == startTitle_) {
                crv::message("Please supply a different View Title.", "Title Duplicated", crv::Icon::Information);
                window().select(title_);
                return crv::level::Notify;
            }
            response = crvdata::Response::Completed;
            close();
            return crv::level::Notify;
        }
        if (f == cancel_) {
            MOD_REPLACE = 0;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }

private:
    void place(int feq, int x, int y, int width, int height)
    {
        window().place(feq, x, y, width, height);
    }
    void showTitle()
    {
        window().ctl(title_).hide = MOD_REPLACE != 2;
        window().display();
    }

    std::string startTitle_;
    int option_ = 0, title_ = 0, proceed_ = 0, cancel_ = 0;
};

} // namespace

void ImportWarning()
{
    ImportWarningWindow w;
    w.run();
    if (w.response != crvdata::Response::Completed)
        MOD_REPLACE = 0; // closed without Proceed
}

} // namespace crvm2::lensgrid
