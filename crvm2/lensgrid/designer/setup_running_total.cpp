// The source column of a running-total column.
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/place.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2::lensgrid {

using crv::ref;

namespace {

struct Candidate {
    crv::Str<30> PQNAME;
};
crv::QueueFields queueFields(Candidate& r) { return {{"PQNAME", ref(r.PQNAME)}}; }

class RunningTotalWindow : public crv::WindowManager {
public:
    RunningTotalWindow() : WindowManager("SetupRunningTotal", "Running Total Field")
    {
        crv::Window& w = window();
        w.width = 170, w.height = 150;
        const int p = w.prompt("Select a Column for the Running Total");
        w.ctl(p).label = "?PROMPT1";
        lg::place(w, p, 6, 6, 158, 10);
        list_ = w.list({ref(chosen_), "SELECTEDFIELDNAME"}, "120L(2)@s30@", &candidates_);
        w.ctl(list_).label = "?SELECTEDFIELDNAME";
        lg::place(w, list_, 6, 18, 158, 106);
        ok_ = w.button("&OK");
        w.ctl(ok_).isDefault = true;
        lg::place(w, ok_, 72, 130, 44, 14);
        cancel_ = w.button("&Cancel");
        w.ctl(cancel_).isCancel = true;
        lg::place(w, cancel_, 120, 130, 44, 14);
    }

    void open() override
    {
        WindowManager::open();
        LensgridDialogResponse = 0;
        position_ = UsedQueue.position();
        chosen_ = UsedQueue.UQRUNNING;
        candidates_.free();
        size_t row = 0;
        for (size_t i = 1; i <= UsedQueue.records(); ++i) {
            const UsedRow& u = UsedQueue.entry(i);
            const std::string_view pic = u.UQPICTURE.view();
            const bool number = pic.size() > 1 && std::toupper(static_cast<unsigned char>(pic[1])) == 'N';
            if (i != position_ && number && u.UQRUNNING.blank()) {
                candidates_.PQNAME = u.UQCOLUMNNAME;
                candidates_.add();
                if (u.UQCOLUMNNAME == chosen_)
                    row = candidates_.records();
            }
        }
        UsedQueue.get(position_);
        window().select(list_, row);
        window().display();
    }

    int kill() override
    {
        if (LensgridDialogResponse == 1 && UsedQueue.get(position_) == 0) {
            UsedQueue.UQRUNNING = chosen_;
            UsedQueue.put();
        } else if (LensgridDialogResponse != 1 && RunningTotalRequest == 'I' && UsedQueue.get(position_) == 0) {
            UsedQueue.remove();
        }
        return WindowManager::kill();
    }

    int takeAccepted() override
    {
        if (field() == ok_) {
            // A row chosen is the source; none keeps what the column had.
            if (const size_t row = window().choice(list_); row && candidates_.get(row) == 0)
                chosen_ = candidates_.PQNAME;
            LensgridDialogResponse = 1;
            close();
        } else if (field() == cancel_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    crv::Queue<Candidate> candidates_;
    crv::Str<30> chosen_;
    size_t position_ = 0;
    int list_ = 0, ok_ = 0, cancel_ = 0;
};

} // namespace

void SetupRunningTotal()
{
    RunningTotalWindow w;
    w.run();
}

} // namespace crvm2::lensgrid
