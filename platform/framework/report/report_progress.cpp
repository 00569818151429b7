#include "platform/framework/report/report_progress.h"

#include <algorithm>

#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"

namespace crv {

ReportProgress::ReportProgress(std::string procedure, ReportProgressTexts texts)
    : texts_(std::move(texts)), win_(std::move(procedure), texts_.title)
{
    userText_ = texts_.userText;
    thermometer_ = win_.progress(Number(0), Number(100));
    win_.ctl(thermometer_).use = {ref(shownPercent_), "Progress"};
    win_.ctl(thermometer_).label = "?Progress:Thermometer";
    win_.string({ref(userText_), "UserString"}, "@s60");
    percentString_ = win_.string({ref(percentText_), "PctText"}, "@s40");
    cancelButton_ = win_.button("Cancel");
    win_.ctl(cancelButton_).isCancel = true;
    showPercent();
}

void ReportProgress::advance(int64_t bytes)
{
    done_ += bytes;
    if (percent_ >= 100 || total_ <= 0)
        return;
    const int now = int(std::min<int64_t>(100, done_ * 100 / total_));
    if (now == percent_)
        return;
    percent_ = now;
    showPercent();
    if (win_.isOpen())
        win_.display();
}

void ReportProgress::showPercent()
{
    shownPercent_ = uint8_t(percent_);
    percentText_ = format(Value(Number(percent_)), "N3") + texts_.percentText;
}

ReportProgress::Status ReportProgress::run()
{
    status_ = Stopped;
    stopped_ = partial_ = cancelled_ = false;
    win_.timer = 1;
    win_.open();
    while (win_.accept()) {
        switch (win_.event()) {
        case event::OpenWindow:
            if (!first || !first())
                stop(Stopped);
            else
                status_ = Ended;
            break;
        case event::Timer:
            for (int n = recordsPerTick; n > 0 && !stopped_; --n)
                if (!step || !step())
                    stop(Ended);
            break;
        case event::Accepted:
            if (win_.field() == cancelButton_ && !stopped_) {
                win_.setKeyCode(0);
                cancel();
            }
            break;
        default:
            break;
        }
    }
    return status_;
}

void ReportProgress::cancel()
{
    if (message(texts_.cancelText, texts_.cancelTitle, Icon::Question, texts_.yesNo, 2) != 1)
        return;
    cancelled_ = true;
    recordsPerTick = 1;
    if (!previewing || !hasPages || !hasPages()) {
        stop(Stopped);
        return;
    }
    switch (message(texts_.partialText, texts_.partialTitle, Icon::Question, texts_.yesNoIgnore, 2)) {
    case 1:
        partial_ = true;
        stop(Ended);
        break;
    case 2:
        stop(Stopped);
        break;
    default:
        cancelled_ = false; // Ignore: the run goes on, one record a tick
        break;
    }
}

void ReportProgress::stop(Status s)
{
    status_ = s;
    stopped_ = true;
    win_.timer = 0;
    win_.post(event::CloseWindow);
}

} // namespace crv
