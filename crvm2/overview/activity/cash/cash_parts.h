#pragma once
// What the cash and recent-activity windows share: their files, the Send To button of a list,
// the header sort and column fitting of their lists, and the drill-down a list's change runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::cash {

crv::FileManager& glmasterFiles();
crv::FileManager& gltransFiles();
crv::FileManager& glbalFiles();
crv::FileManager& eqlogFiles();

// The highest fiscal period on file, 0 when there is none.
uint16_t lastFiscalPeriod();
// The running balance of account in period; 0 without a balance record.
crv::Decimal<15, 2> runningBalance(const crv::Str<12>& account, uint16_t period);

// A list of ledger lines: each row's debit or credit amount and its long description.
struct LineRows : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Decimal<15, 2> DebitAmount, CreditAmount;
    void setQueueRecord() override;
};

// The Send To button of one list: enabled only while the list holds rows; pressed, it loads every
// row of the list and hands them to SendTo_Window with the window's caption. headings name the
// columns that have no heading of their own while the rows are sent (column from 1, text). The
// list's right-click menu carries an item that presses it.
class SendToButton : public crv::WindowService {
public:
    SendToButton(crv::BrowseClass& list, int button, std::vector<std::pair<size_t, std::string>> headings = {})
        : list_(list), button_(button), headings_(std::move(headings))
    {
    }
    int takeEvent(crv::WindowManager& m) override;
    void opened(crv::WindowManager& m) override;
    void refresh(crv::WindowManager& m);
    void send(crv::WindowManager& m);

private:
    crv::BrowseClass& list_;
    int button_;
    std::vector<std::pair<size_t, std::string>> headings_;
};

// Takes the window as declared as the resizer's design, then opens it at MAXHEIGHT when the
// setting OPENMAX asks for tall windows, its controls laid out for that height.
void openTall(crv::Window& w, crv::WindowResizeClass& resizer);

// The Send To icon button at x, y.
int sendToButton(crv::Window& w, const std::string& label, const std::string& tip, int x, int y);

// Header sorting and column fitting for the lists of one window; add() after each list is set up.
class ListServices {
public:
    explicit ListServices(crv::WindowManager& w) : w_(w), fit_(w.window()) {}
    void add(crv::BrowseClass& b);
    // A list shown through rows of its own (coloured cells): the header sort goes to b.
    void add(crv::BrowseClass& b, crv::RowSource& shown);
    // After every list: the column fitter sees events after the header sorts.
    void install() { w_.addService(fit_); }

private:
    crv::WindowManager& w_;
    ColumnFitClass fit_;
    std::vector<std::unique_ptr<HeaderSortClass>> sorts_;
    std::vector<std::vector<std::string>> fields_;
};

// The list's change (button and double-click) runs view with request Change through the window's
// dispatch number; a view that is not there leaves the button disabled. before runs first, with
// the highlighted row in the buffers (reading what the view needs beside it).
void drillDown(crv::WindowManager& w, crv::BrowseClass& b, int button, int number, const char* view,
               std::function<void()> before = {});
void drillDown(crv::WindowManager& w, crv::BrowseClass& b, int button, int number, void (*view)(),
               std::function<void()> before = {});

} // namespace crvm2::cash
