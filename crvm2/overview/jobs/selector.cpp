// The two format choices, six formats of the summary report and fifteen of the analysis report.
#include "crvm2/overview/jobs/selector.h"

#include <vector>

#include "crvm2/frame/field_navigator.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

namespace {

struct Format {
    const char* caption;
    char letter;
};

class SelectorWindow : public crv::WindowManager {
public:
    SelectorWindow(const char* procedure, const char* prompt, const std::vector<Format>& formats, size_t leftColumn)
        : WindowManager(procedure, "Select a Printing Procedure"), nav_(window())
    {
        crv::Window& w = window();
        const int rows = int(leftColumn);
        w.width = 250;
        w.height = 56 + rows * 18 + 36;
        w.modal = true;
        const int p = w.prompt(prompt);
        place(p, "?PROMPT", 8, 6, 234, 32);
        for (size_t i = 0; i < formats.size(); ++i) {
            const int b = w.button(formats[i].caption);
            const bool left = i < leftColumn;
            const int row = int(left ? i : i - leftColumn);
            place(b, ("?BUTTON" + std::to_string(i + 1)).c_str(), left ? 8 : 128, 42 + row * 18, 114, 15);
            buttons_.push_back({b, formats[i].letter});
        }
        const int below = 42 + rows * 18 + 2;
        limit_ = w.button("Open a Limit Window for Analysis Report Printing");
        place(limit_, "?LIMITBUTTON", 8, below, 234, 15);
        cancel_ = w.button("Cancel");
        place(cancel_, "?CANCEL", 98, below + 19, 54, 15);
        w.ctl(cancel_).isCancel = true;
        addService(nav_);
    }

    int focusAt = 0; // the button that has the focus at opening (0: the first)

    void open() override
    {
        crv::Window& w = window();
        w.ctl(limit_).hide = OvReportFormat.clip() != "C";
        OvReportFormat = "";
        WindowManager::open();
        if (focusAt)
            w.select(buttons_[size_t(focusAt - 1)].feq);
    }

    int takeAccepted() override
    {
        for (const auto& b : buttons_)
            if (field() == b.feq) {
                OvReportFormat = std::string(1, b.letter);
                close();
            }
        if (field() == limit_) {
            OvReportFormat = "X";
            close();
        } else if (field() == cancel_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

private:
    void place(int feq, const char* label, int x, int y, int width, int height)
    {
        placeAt(window(), feq, label, x, y, width, height);
    }
    struct Choice {
        int feq;
        char letter;
    };
    FieldNavigatorClass nav_;
    std::vector<Choice> buttons_;
    int limit_ = 0, cancel_ = 0;
};

} // namespace

void OVSummarySelector()
{
    SelectorWindow w("OVSummarySelector",
                     "Please select a report format for printing a Job Cost Summary Report for the displayed jobs or "
                     "select from a list of Summary Report limits.",
                     {{"Costs by Type", 'A'}, {"Billing && Income", 'B'}, {"Costs vs. Billing", 'C'},
                      {"Comprehensive", 'D'}, {"Work in Progress", 'E'}, {"WIP by Manager", 'G'}},
                     3);
    w.focusAt = OvSummaryTab == 2 ? 1 : OvSummaryTab == 3 ? 2 : 3;
    w.run();
}

void OVReportSelector()
{
    SelectorWindow w("OVReportSelector",
                     "Please select a report format for printing a Job Cost Analysis Report for the current job or "
                     "select from a list of Analysis Report limits.",
                     {{"Complete", 'A'}, {"Budget Only", 'Q'}, {"Cost Code List Only", 'R'}, {"Cost vs. Budget", 'B'},
                      {"Job Manager", 'C'}, {"Purchase Oder Review", 'D'}, {"PO Review w/Quantities", 'd'},
                      {"Budget Revision", 'E'}, {"Job Position", 'F'}, {"Comparison", 'G'},
                      {"Estimated vs. Actual", 'H'}, {"Paid vs. Unpaid Invoices", 'I'}, {"Cost vs. Revenue", 'J'},
                      {"Job Status Report", 'K'}, {"Trade Analysis", 'M'}},
                     8);
    w.run();
}

} // namespace crvm2
