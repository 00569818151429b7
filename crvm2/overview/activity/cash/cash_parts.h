#pragma once
// What the cash and recent-activity windows share: their files, the Send To button of a list,
// the header sort and column fitting of their lists, and the drill-down a list's change runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/send_to_buttons.h"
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

// The Send To buttons of the lists (crvm2/frame/send_to_buttons.h).
using crvm2::SendToButtons;

// Takes the window as declared as the resizer's design, then opens it at MAXHEIGHT when the
// setting OPENMAX asks for tall windows, its controls laid out for that height.
void openTall(crv::Window& w, crv::WindowResizeClass& resizer);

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
