#pragma once
// The trial-balance tab of the balance back-up window: the GLBAL balances of FPTo account by
// account with the period's debits and credits, totals that show whether the ledger balances,
// drill-down into the period's transactions and one account's detail, sending of the list, and
// the printed trial balance.
#include <functional>
#include <memory>
#include <string>

#include "crvm2/overview/dashboard/money.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

// The description of a fiscal period, blank when GLFISCAL has no such period.
std::string periodDescription(uint16_t period);

class TrialBalanceTab {
public:
    // What the tab asks of its window: validating FPTo for an entry (false: the focus went
    // back to it) and the period look-up.
    struct Host {
        std::function<bool(int entry)> validatePeriod;
        std::function<void()> lookUpPeriod;
    };
    TrialBalanceTab(crv::WindowManager& window, Host host);
    ~TrialBalanceTab();

    void declare();            // inside the tab
    void opened();             // the list's first load
    bool everyEvent();         // Send To follows the list; true when it took the event
    void newSelection(int feq);
    bool accepted(int feq);    // true when the control was the tab's
    void periodChanged();      // FPTo changed: reload and describe
    void print();              // the window's Print while the tab shows
    int periodEntry() const { return fpTo_; }

    // The totals line.
    Money TOTALBEGINNINGBALANCE, DEBITTOTAL, CREDITTOTAL, TOTALENDINGBALANCE;

private:
    struct List;
    void totals();
    void send();
    crv::WindowManager& w_;
    Host host_;
    std::unique_ptr<List> list_;
    int fpTo_ = 0, lookup_ = 0, desc_ = 0, trans_ = 0, detail_ = 0, sendTo_ = 0;
    int totalBegin_ = 0, totalDebit_ = 0, totalCredit_ = 0, totalEnd_ = 0;
};

} // namespace crvm2
