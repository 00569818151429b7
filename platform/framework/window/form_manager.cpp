#include "platform/framework/window/form_manager.h"

#include <algorithm>

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/relation_manager.h"
#include "platform/framework/services/standard_warnings.h"
#include "platform/framework/window/insert_primes.h"
#include "platform/framework/window/record_fields.h"
#include "platform/framework/window/record_history.h"
#include "platform/runtime/window/dialogs.h"

namespace crv {

using crvdata::Request;
using crvdata::Response;

FormManager::FormManager(std::string procedure, std::string title, FileManager& file, RelationManager* relations)
    : WindowManager(std::move(procedure), std::move(title)), file_(file), relations_(relations)
{
    if (relations_)
        addFile(*relations_);
    else
        addFile(file_);
}

void FormManager::okCancel()
{
    okButton = window().button("&OK");
    window().ctl(okButton).isDefault = true;
    cancelButton = window().button("&Cancel");
    window().ctl(cancelButton).isCancel = true;
}

void FormManager::standardButtons(std::vector<int> history)
{
    okCancel();
    helpButton = window().button("&Help");
    recordHistory(std::move(history));
}

void FormManager::recordHistory(std::vector<int> feqs)
{
    if (feqs.empty())
        for (const Control& c : window().controls())
            if (takesInput(c))
                feqs.push_back(c.feq);
    history_ = std::move(feqs);
}

bool FormManager::takesInput(const Control& c) const
{
    switch (c.type) {
    case CtlType::Entry: case CtlType::Text: case CtlType::Spin: case CtlType::Check: case CtlType::Option:
    case CtlType::Combo: case CtlType::DropList: case CtlType::DropCombo: case CtlType::Rtf:
        return c.use.ref.valid();
    default:
        return false;
    }
}

int FormManager::init()
{
    const int lv = WindowManager::init();
    return lv == level::Benign ? primeUpdate() : lv;
}

int FormManager::primeUpdate()
{
    data::File& f = file_.file();
    switch (request) {
    case Request::Insert:
        f.clear();
        insertPrimes::apply();
        if (file_.primeAutoInc()) // reported by the file manager
            return level::Fatal;
        primeFields();
        window().title = insertTitle;
        break;
    case Request::Delete: {
        response = Response::Cancelled;
        if (message(deleteQuestion, "Confirm Delete", Icon::Question, button::Yes | button::No, button::No) == button::Yes)
            if ((relations_ ? relations_->remove() : file_.remove()) == 0)
                response = Response::Completed;
        return level::Fatal;
    }
    case Request::View: window().title = viewTitle; break;
    default: window().title = changeTitle; break;
    }
    takeSnapshot();
    return level::Benign;
}

void FormManager::open()
{
    if (!history_.empty())
        window().alert(key::CtrlQuote);
    if (viewOnly())
        for (Control& c : window().controls())
            if (takesInput(c)) {
                if (c.type == CtlType::Entry || c.type == CtlType::Text || c.type == CtlType::Spin || c.type == CtlType::Rtf)
                    c.readOnly = true;
                else
                    c.disable = true;
            }
    WindowManager::open();
}

int FormManager::kill()
{
    // An insert that was not saved gives its number back.
    if (request == Request::Insert && !saved_ && file_.primed())
        file_.cancelAutoInc();
    return WindowManager::kill();
}

int FormManager::takeEvent()
{
    if (window().event() == event::AlertKey && window().keyCode() == key::CtrlQuote) {
        const int feq = window().focus();
        Value v;
        if (std::find(history_.begin(), history_.end(), feq) != history_.end() && !viewOnly()) {
            Control& c = window().ctl(feq);
            if (history::recall(procedure(), c.use.name, v)) {
                window().change(feq, v);
                window().display(feq);
            }
        }
        return level::Notify;
    }
    return WindowManager::takeEvent();
}

int FormManager::takeAccepted()
{
    if (okButton && field() == okButton && !acceptingAll())
        return takeCompleted();
    if (cancelButton && field() == cancelButton) {
        if (confirmCancel()) {
            response = Response::Cancelled;
            closeNow();
        }
        return level::Notify;
    }
    return WindowManager::takeAccepted();
}

int FormManager::takeWindowEvent()
{
    if (window().event() == event::CloseWindow && !closing_) {
        if (confirmCancel())
            response = Response::Cancelled;
        else
            window().cycle();
        return level::Notify;
    }
    return WindowManager::takeWindowEvent();
}

int FormManager::takeCompleted()
{
    if (viewOnly()) {
        response = Response::Cancelled;
        closeNow();
        return level::Benign;
    }
    Window& w = window();
    w.update();
    clearRefusal();
    for (const Control& c : w.controls()) {
        if (!takesInput(c) || !w.visible(c.feq) || !w.enabled(c.feq) || c.readOnly)
            continue;
        const int feq = c.feq;
        if (refuseImpossibleDate(feq))
            return level::Notify;
        if (c.required && !c.use.ref.get().truthy()) {
            beep();
            return refuse(feq);
        }
        acceptAsIf(feq);
        if (refused())
            return level::Notify;
    }
    if (writeRecord() != 0) // reported; the form stays open so nothing typed is lost
        return level::Notify;
    for (int feq : history_)
        if (w.has(feq))
            history::save(procedure(), w.ctl(feq).use.name, w.ctl(feq).use.ref.get());
    saved_ = true;
    response = Response::Completed;
    closeNow();
    return level::Benign;
}

int FormManager::writeRecord()
{
    return request == Request::Insert ? file_.insert() : relations_ ? relations_->update() : file_.update();
}

bool FormManager::changed()
{
    window().update();
    return !sameValues(snapshot_, recordValues(file_.file().desc(), file_.file().record()));
}

void FormManager::takeSnapshot() { snapshot_ = recordValues(file_.file().desc(), file_.file().record()); }

bool FormManager::confirmCancel()
{
    if (viewOnly() || !cancelAsks || !changed())
        return true;
    const StandardWarning q = *standardWarning(23);
    return message(q.text, q.caption, q.icon, q.buttons, q.defaultButton) == button::Yes;
}

void FormManager::closeNow()
{
    closing_ = true;
    close();
}

} // namespace crv
