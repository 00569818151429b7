#pragma once
// The options-window skeleton: a form over the company's one SYSTEMS record. It reads the first
// record and works in insert mode when there is none (the new record primed with the family's
// defaults), in change mode otherwise, whatever request it was opened with. OK accepts every
// control, then writes the record, the window's other files and its audit rows in one
// transaction, so a failed save changes and logs nothing; only then does it apply what lives
// outside the data files (globals, settings files). Cancel writes nothing and puts the stored
// settings back into the shared buffer.
#include <string>
#include <vector>

#include "crvm2/setup/options/audit_trail.h"
#include "crvm2/setup/rights/setup_rights.h"
#include "platform/framework/window/form_manager.h"

namespace crv::data {
class File;
}

namespace crvm2::setup {

// How the title reads in change mode; insert mode always shows "Record Will Be Added".
enum class OptionsTitle {
    Plain,       // the window's own title
    WithCompany, // the title, "  (" + the company name + ")"; insert mode adds "  (New)"
};

class OptionsForm : public crv::FormManager {
public:
    OptionsForm(std::string procedure, std::string title, std::string activity, std::vector<AuditedSetting> audited,
                SetupRight right = SetupRight::Setup);

    OptionsTitle titleForm = OptionsTitle::WithCompany;
    bool alwaysChange = false; // the record must exist: never insert mode
    // A further file written inside OK's transaction (opened by the window).
    crv::data::File* alsoWritten = nullptr;

    AuditTrail& audit() { return audit_; }

    // A window the form grid lays out is made wide enough for its title bar to show the title,
    // which names the company, whole.
    void open() override;
    int init() override;
    int primeUpdate() override;
    void primeFields() override; // the family's defaults of a new record
    int writeRecord() override;
    int kill() override;

    // The window's own set-up once the record is read and before the values at open are taken.
    virtual void prepare() {}
    // Writes of other files inside the transaction, before the record; non-zero abandons the save.
    virtual int writeAlso() { return 0; }
    // What OK applies outside the data files, once the save is committed.
    virtual void applySaved() {}

    // Button handlers take the screen into the buffer, run the window, refresh the screen.
    void around(const std::function<void()>& call);

private:
    std::string title_;
    SetupRight right_;
    AuditTrail audit_;
    bool hadRecord_ = false;
};

// The file-open dialog of a designed-form file name field: chooses into field and shows it.
void chooseDesignedForm(crv::Window& w, int field, const std::string& title);

} // namespace crvm2::setup
