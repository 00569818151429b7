#pragma once
// The progress window of a report run. Its timer drives the report's record loop in batches so
// that the window stays responsive; the thermometer shows how much of the process file was
// read; Cancel (or Esc) asks whether to stop and, when pages were printed for a preview,
// whether to preview what was printed so far.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/window/window.h"

namespace crv {

struct ReportProgressTexts {
    std::string title = "Generating Report";
    std::string percentText = "% Completed";
    std::string userText;
    std::string cancelTitle = "Question";
    std::string cancelText = "Are you sure you want to CANCEL this Report?";
    std::string yesNo = "&Yes|&No";
    std::string partialTitle = "Question";
    std::string partialText = "Report Cancellation Requested!||Preview Report generated so far?";
    std::string yesNoIgnore = "&Yes|&No|&Ignore";
};

class ReportProgress {
public:
    // The outcome of run().
    enum Status {
        Ended = 1,   // the data ran out, or the user asked to preview what was printed so far
        Stopped = 2, // no record at all, or cancelled
    };

    explicit ReportProgress(std::string procedure, ReportProgressTexts texts = {});
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // Reads the first record when the window opens; false when there is none.
    std::function<bool()> first;
    // Processes the current record and reads the next; false at the end of the data.
    std::function<bool()> step;
    // Whether any page was printed yet (asked before the partial-preview question).
    std::function<bool()> hasPages;
    bool previewing = true;
    int recordsPerTick = 25; // one once the user has confirmed a cancellation

    // Progress in bytes of the process file. The shown percentage and the screen change only
    // when the whole percentage does.
    void setTotal(int64_t bytes) { total_ = bytes; }
    void advance(int64_t bytes);
    int percent() const { return percent_; }
    const std::string& percentShown() const { return percentText_; }

    // Opens the window and runs the loop until the data ends or the user stops it.
    Status run();
    Status status() const { return status_; }
    bool partialPreview() const { return partial_; }
    bool cancelled() const { return cancelled_; } // the user confirmed a cancellation

    Window& window() { return win_; }

private:
    void stop(Status s);
    void cancel();
    void showPercent();

    ReportProgressTexts texts_;
    Window win_;
    int thermometer_ = 0, percentString_ = 0, cancelButton_ = 0;
    uint8_t shownPercent_ = 0;
    std::string percentText_, userText_;
    int64_t total_ = 0, done_ = 0;
    int percent_ = 0;
    Status status_ = Stopped;
    bool partial_ = false, cancelled_ = false, stopped_ = false;
};

} // namespace crv
