#pragma once
// The reconciliation worksheet's window (UpdateGLRec): its controls, its steps and what each
// button does. Declared here so that its layout and its routines live in separate files.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/frame/pay_rights.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

namespace crvm2::bankrec {

class Worksheet : public crv::WindowManager {
public:
    Worksheet();
    int prepare(); // the record, the account and the figures, before the window is built
    void build();  // the controls
    void setAccountKindLabels();
    void showStep();
    void showSearchField();
    void sortByHeader(size_t column, bool shift);
    bool pickDate(int button);

    int takeAccepted() override;
    int takeFieldEvent() override;
    int takeWindowEvent() override;
    int takeEvent() override;
    // The entries whose values of the last saved reconciliation Ctrl+' recalls.
    std::vector<int> historyFields() const;

    int step = 1;
    bool done = false;
    size_t lastRow = 0;
    PayRights payRights;

    // Window values.
    crv::Str<60> ACCOUNTNUMBERNAME;
    crv::Str<15> FPDESCRIPTION;
    Amount STATEMENTCHECKSOTHER; // LOC:STATEMENTCHECKSOTHER
    crv::Str<15> SEARCHTYPE;
    crv::Str<30> STRINGLOCATOR;
    uint32_t RECORDLOCATOR = 0;
    Amount AMOUNTLOCATOR;
    crv::Date DATELOCATOR;

    crv::TableRows statementRows, outstandingRows;

    // Controls.
    int sheet = 0, next = 0, back = 0, finish = 0, cancelButton = 0, help = 0;
    int nextCheckPrompt = 0, nextCheck = 0, lastDepositPrompt = 0, lastDepositDatePrompt = 0;
    int cutoffDate = 0, cutoffCalendar = 0, cutoffFP = 0, cutoffLookup = 0, checkRegister = 0, autoReconcile = 0;
    int bankFile = 0, browseFile = 0, retrieve = 0, autoStart = 0, autoEnd = 0, statementList = 0;
    int totalChecksPrompt = 0, totalDepositsPrompt = 0;
    int ledgerList = 0, clearedChecksPrompt = 0, clearedDepositsPrompt = 0, markButton = 0, markAll = 0,
        unmarkAllButton = 0, markRange = 0, firstCheck = 0, firstDeposit = 0, viewInfo = 0, createTransactions = 0,
        missing = 0, sendTo = 0, searchType = 0, stringLocator = 0, recordLocator = 0, amountLocator = 0, dateLocator = 0;
    int prompt15 = 0, stmtEndDate = 0, stmtBegin = 0, stmtEnd = 0, stmtChecks = 0, stmtDeposits = 0, stmtOther = 0,
        stmtChecksPrompt = 0, stmtDepositsPrompt = 0, stmtOtherPrompt = 0;
    int prompt10 = 0, prompt11 = 0, copyFigures = 0;
    int printOutstanding = 0, outstandingList = 0;
    int prompt35 = 0, prompt36 = 0, printAnalysis = 0;
    int dateLocatorCalendar = 0;
    std::vector<std::pair<int, int>> calendars; // calendar button, the date entry it sets
    // Figures that stand masked while they sum amounts the user may not see: the figure, the
    // "Masked" text in its place, and which sums it holds.
    enum MaskGroup { MaskedChecks = 1, MaskedDeposits = 2, MaskedOutstanding = 4 };
    struct Mask {
        int figure, masked, group;
    };
    std::vector<Mask> masks;
    bool outstandingMasked = false; // the outstanding list holds an amount the user may not see
    void maskable(int figureFeq, int group);
    void showMasks();

private:
    bool electronic() const;
    bool card() const;
    bool nextStep();
    void backStep();
    void analyse();
    void recomputeStatement();
    void refreshStatementList();
    void refreshOutstandingList();
    void toggleRow(size_t row, bool moveDown);
    bool unmarkAll();
    bool forward();
    bool openMissing(bool saveOnBatch);
    bool importStatement();
    void completeForm();
    void doFinish();
    void cancelAsked();
    void printReport(int button);
    void createTransactionsAsked();
    void printCheckRegister();
};

} // namespace crvm2::bankrec
