#include "crvm2/setup/options/options_form.h"

#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvdata/USERLOG.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/company_globals.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/levels.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::setup {

using namespace crvdata;

OptionsForm::OptionsForm(std::string procedure, std::string title, std::string activity,
                         std::vector<AuditedSetting> audited, SetupRight right)
    : FormManager(std::move(procedure), title, *moduleFile("SYSTEMS")), title_(std::move(title)), right_(right),
      audit_(std::move(activity), std::move(audited))
{
    addFile(*moduleFile("USERLOG"));
    cancelAsks = false; // Cancel closes without saving, as every options window does
}

int OptionsForm::init()
{
    // The window guards itself: it may be opened by the host, not only from the hub.
    if (!checkSetupRight(right_, title_)) {
        response = Response::Cancelled;
        return crv::level::Fatal;
    }
    return FormManager::init();
}

void OptionsForm::open()
{
    crv::Window& w = window();
    if (!w.width && !w.height) {
        // About four and a half dialog units a character of the title bar's font, and room for
        // the window's icon and buttons.
        w.width = int(w.title.size() * 9 / 2) + 60;
        w.height = 1; // the least height stays the grid's own
    }
    FormManager::open();
}

int OptionsForm::primeUpdate()
{
    SYSTEMS.set();
    hadRecord_ = SYSTEMS.next() == 0;
    if (!hadRecord_ && alwaysChange) {
        crv::message("The company settings have not been set up yet.|Set up the company first.", title_,
                     crv::Icon::Exclamation);
        return crv::level::Fatal;
    }
    request = hadRecord_ ? Request::Change : Request::Insert;
    const std::string company(SYS.CompanyName.clip());
    insertTitle = titleForm == OptionsTitle::WithCompany ? "Record Will Be Added  (New)" : "Record Will Be Added";
    changeTitle = titleForm == OptionsTitle::WithCompany ? title_ + "  (" + company + ")" : title_;
    if (const int lv = FormManager::primeUpdate(); lv != crv::level::Benign)
        return lv;
    prepare();
    audit_.takeSnapshot();
    return crv::level::Benign;
}

void OptionsForm::primeFields()
{
    SYS.Segment1Digits = 5;
    SYS.ARDueTerms = "Net 30";
    SYS.ARDUETYPE = "N";
    SYS.ARDUEDAYS = 30;
    SYS.ARDiscTerms = "None";
    SYS.JobNumberDigits = 3;
    SYS.CostCodeDigits = 5;
    SYS.EstimatedCompletionMethod = 1;
}

int OptionsForm::writeRecord()
{
    const int began = alsoWritten ? crv::data::logout(5, {&SYSTEMS, &USERLOG, alsoWritten})
                                  : crv::data::logout(5, {&SYSTEMS, &USERLOG});
    if (began != 0) {
        crv::message(crv::data::error() + " Starting the save|Nothing was saved.", title_, crv::Icon::Exclamation);
        return 1;
    }
    auto abandon = [&](const std::string& step) {
        const std::string why = crv::data::error();
        (void)crv::data::rollback();
        if (!step.empty())
            crv::message(why + " " + step + "|Nothing was saved.", title_, crv::Icon::Exclamation);
        return 1;
    };
    if (writeAlso() != 0)
        return abandon("");
    if ((hadRecord_ ? files().tryUpdate() : files().tryInsert()) != 0)
        return abandon(hadRecord_ ? "Saving Systems" : "Adding Systems");
    if (audit_.write() != 0)
        return abandon("Adding UserLog");
    if (crv::data::commit() != 0) {
        crv::message(crv::data::error() + " Saving the settings|Nothing was saved.", title_, crv::Icon::Exclamation);
        return 1;
    }
    hadRecord_ = true;
    // Everything running on this station reads the new settings from here on.
    (void)crvdata::loadCompanyGlobals();
    applySaved();
    return 0;
}

int OptionsForm::kill()
{
    // An edit that was not saved must not linger in the shared buffer for the next writer.
    if (!saved() && SYSTEMS.isOpen()) {
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
    }
    return FormManager::kill();
}

void OptionsForm::around(const std::function<void()>& call)
{
    window().update();
    call();
    window().display();
}

void chooseDesignedForm(crv::Window& w, int field, const std::string& title)
{
    crv::Control& c = w.ctl(field);
    std::string path(crv::clipView(c.use.ref.text()));
    if (crv::fileDialog(title, path, "Quillmark Reports|*.rpt|All Files|*.*")) {
        c.use.ref.set(path);
        w.display(field);
    }
}

} // namespace crvm2::setup
