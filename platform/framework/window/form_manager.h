#pragma once
// A form over one record of a data file, by the request it was opened with:
//   insert: the record is cleared and numbered (auto-number) before the window shows,
//           then primeFields(); OK inserts it, Cancel gives the number back;
//   change (and no request): OK writes the buffer over the record last read, through the
//           relation manager when given;
//   delete: no window: a confirmation, then the delete through the relation manager;
//   view:   every input control read-only, OK only closes, nothing is written.
// OK first accepts every input control as if the user had just left it (acceptingAll()), so
// each control's validation runs; a refusal keeps the window open on that control. Cancel, Esc
// and closing the window ask the standard question "Are you sure you want to cancel?" first,
// only when something in the record changed, unless cancelAsks is off.
#include <string>
#include <vector>

#include "platform/framework/window/window_manager.h"

namespace crv {

class FormManager : public WindowManager {
public:
    FormManager(std::string procedure, std::string title, FileManager& file, RelationManager* relations = nullptr);

    FileManager& files() const { return file_; }
    RelationManager* relations() const { return relations_; }

    std::string insertTitle = "Record Will Be Added";
    std::string changeTitle = "Record Will Be Changed";
    std::string viewTitle = "View Record";
    std::string deleteQuestion = "Are you sure you want to delete the highlighted record?";

    bool cancelAsks = true; // false: Cancel closes without asking, even when something changed

    int okButton = 0, cancelButton = 0;
    void okCancel(); // declares "&OK" (Enter) and "&Cancel" (Esc)
    // The end of most forms: OK, Cancel and "&Help", and the record history of history (every
    // control with a use variable declared so far when none are given).
    void standardButtons(std::vector<int> history = {});
    // Ctrl+' recalls into the focused control its value in the record this form saved last.
    // No arguments: every control with a use variable declared so far.
    void recordHistory(std::vector<int> feqs = {});

    int init() override;
    // Prepares the record for the request; level::Fatal ends the form before it shows
    // (a delete always does).
    virtual int primeUpdate();
    void open() override;
    int kill() override;
    int takeEvent() override;
    int takeAccepted() override;
    int takeWindowEvent() override;
    int takeCompleted() override;
    // OK's write, once every control has been accepted: the insert or the change. A form that
    // writes more with the record (in one transaction) does it here; non-zero keeps it open,
    // the failure reported.
    virtual int writeRecord();

    bool saved() const { return saved_; }
    bool changed();       // the screen values taken into the record differ from the opening ones
    void takeSnapshot();  // what changed() compares with

private:
    bool confirmCancel();
    void closeNow();
    bool takesInput(const Control& c) const;

    FileManager& file_;
    RelationManager* relations_;
    std::vector<int> history_;
    std::vector<Value> snapshot_;
    bool saved_ = false, closing_ = false;
};

} // namespace crv
