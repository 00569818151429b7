#include "platform/framework/window/window_manager.h"

#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/relation_manager.h"
#include "platform/framework/services/auto_entry_class.h"
#include "platform/framework/window/procedure_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crv {

using crvdata::Request;
using crvdata::Response;

WindowKits& windowKits()
{
    static WindowKits kits;
    return kits;
}

WindowManager::WindowManager(std::string procedure, std::string title) : win_(std::move(procedure), std::move(title))
{
    helpTopic = win_.procedure;
}

WindowManager::~WindowManager() = default;

bool WindowManager::viewOnly() const { return request == Request::View; }

int WindowManager::run()
{
    if (init() == level::Benign) {
        open();
        ask();
    }
    kill();
    if (!response)
        response = Response::Cancelled;
    crvdata::GLOBALRESPONSE = uint8_t(response);
    return response;
}

int WindowManager::run(int number, int req)
{
    auto it = procedures_.find(number);
    if (viewOnly() || it == procedures_.end())
        return Response::Cancelled;
    crvdata::GLOBALREQUEST = uint8_t(req);
    it->second();
    return crvdata::GLOBALRESPONSE;
}

namespace {
// A window that cannot open its files does not open, and a manager without an error handler of
// its own would say nothing: the user is told which file and why.
int openFailed(const FileManager& files, int code)
{
    if (!files.errors()) {
        const std::string label = files.label().empty() ? std::string(files.file().name()) : files.label();
        if (code == data::IsLockedErr)
            message("The " + label + " file is held by another station that needs it alone, such as a change of account "
                    "or job numbers.||This window cannot open until that station has finished.",
                    "File In Use", Icon::Exclamation);
        else
            message(fileErrorMessage(code, "Opening", label), "File Not Opened", Icon::Exclamation);
    }
    return level::Fatal;
}
} // namespace

int WindowManager::init()
{
    pushProcedureName(win_.procedure);
    named_ = true;
    request = crvdata::GLOBALREQUEST;
    crvdata::GLOBALREQUEST = 0;
    crvdata::GLOBALRESPONSE = 0;
    for (; relationsOpen_ < relations_.size(); ++relationsOpen_)
        if (int e = relations_[relationsOpen_]->open())
            return openFailed(relations_[relationsOpen_]->files(), e);
    for (; filesOpen_ < files_.size(); ++filesOpen_)
        if (int e = files_[filesOpen_]->open())
            return openFailed(*files_[filesOpen_], e);
    return level::Benign;
}



void WindowManager::open()
{
    if (startPosition && (crvdata::STARTX || crvdata::STARTY)) {
        win_.x = crvdata::STARTX;
        win_.y = crvdata::STARTY;
    }
    win_.alert(key::F7);
    win_.alert(key::F1);
    if (windowKits().calculatorKey)
        win_.alert(windowKits().calculatorKey);
    for (auto [entry, button] : lookups_)
        if (win_.has(entry))
            win_.ctl(entry).alert(key::F2);
    if (!remembered.empty() && !remembered_) {
        remembered_ = std::make_unique<AutoEntryClass>();
        for (int feq : remembered)
            if (win_.has(feq))
                remembered_->addEntry(*this, feq);
        services_.push_back(remembered_.get());
    }
    win_.open();
    for (WindowService* s : windowKits().services)
        s->opened(*this);
    // The lists load their rows before the services set their alerts on them.
    for (WindowService* s : lists_)
        s->opened(*this);
    for (WindowService* s : services_)
        s->opened(*this);
}

void WindowManager::ask()
{
    while (win_.accept())
        if (takeEvent() == level::Fatal)
            win_.close();
}

int WindowManager::kill()
{
    if (win_.isOpen())
        win_.close();
    for (auto s = services_.rbegin(); s != services_.rend(); ++s)
        (*s)->closing(*this);
    for (auto s = lists_.rbegin(); s != lists_.rend(); ++s)
        (*s)->closing(*this);
    for (WindowService* s : windowKits().services)
        s->closing(*this);
    // Only what init opened: the caller may hold opens of the same files.
    while (filesOpen_)
        files_[--filesOpen_]->close();
    while (relationsOpen_)
        relations_[--relationsOpen_]->close();
    if (named_)
        popProcedureName();
    named_ = false;
    return level::Benign;
}

int WindowManager::takeEvent()
{
    if (win_.event() == event::Accepted && win_.field() && refuseImpossibleDate(win_.field()))
        return level::Notify;
    for (WindowService* s : windowKits().services)
        if (s->takeEvent(*this) == level::Notify)
            return level::Notify;
    for (WindowService* s : services_)
        if (s->takeEvent(*this) == level::Notify)
            return level::Notify;
    for (WindowService* s : lists_)
        if (s->takeEvent(*this) == level::Notify)
            return level::Notify;
    if (takeKits() == level::Notify)
        return level::Notify;
    if (!win_.field())
        return takeWindowEvent();
    return takeFieldHandlers();
}

int WindowManager::takeKits()
{
    if (win_.event() != event::AlertKey)
        return level::Benign;
    const int k = win_.keyCode(), focus = win_.focus();
    const WindowKits& kits = windowKits();
    if (k == key::F7) {
        if (kits.spellCheck)
            kits.spellCheck(*this, focus);
        return level::Notify;
    }
    if (k == key::F1) {
        if (kits.help)
            kits.help(*this);
        return level::Notify;
    }
    if (kits.calculatorKey && k == kits.calculatorKey) {
        if (kits.calculator)
            kits.calculator(*this, focus);
        return level::Notify;
    }
    if (k == key::F2)
        if (auto it = lookups_.find(win_.field()); it != lookups_.end()) {
            win_.post(event::Accepted, it->second);
            return level::Notify;
        }
    return level::Benign;
}

int WindowManager::takeFieldHandlers()
{
    int lv = level::Benign;
    switch (event()) {
    case event::Accepted: lv = takeAccepted(); break;
    case event::Selected: lv = takeSelected(); break;
    case event::NewSelection: lv = takeNewSelection(); break;
    default: break;
    }
    return lv != level::Benign ? lv : takeFieldEvent();
}

int WindowManager::acceptAsIf(int feq)
{
    forcedField_ = feq;
    const int lv = takeFieldHandlers();
    forcedField_ = 0;
    return lv;
}

int WindowManager::takeWindowEvent() { return level::Benign; }
int WindowManager::takeFieldEvent() { return level::Benign; }
int WindowManager::takeSelected() { return level::Benign; }
int WindowManager::takeNewSelection() { return level::Benign; }
int WindowManager::takeCompleted() { return level::Benign; }
void WindowManager::primeFields() {}

int WindowManager::takeAccepted()
{
    if (helpButton && field() == helpButton && windowKits().help)
        windowKits().help(*this);
    return level::Benign;
}

int WindowManager::refuse(int feq)
{
    win_.select(feq);
    refused_ = true;
    return level::Notify;
}

bool WindowManager::refuseImpossibleDate(int feq)
{
    if (!win_.has(feq) || !win_.ctl(feq).impossibleDate())
        return false;
    Control& c = win_.ctl(feq);
    c.held = true; // the text stays for correcting, the value as it was
    c.heldValue = c.use.ref.valid() ? c.use.ref.get() : Value();
    std::string typed = c.shown;
    while (!typed.empty() && typed.back() == ' ')
        typed.pop_back();
    message(typed + " is not a date.|Type the date again, or leave it blank.", win_.title, Icon::Exclamation);
    refuse(feq);
    return true;
}

void WindowManager::addFile(FileManager& file) { files_.push_back(&file); }
void WindowManager::addFile(RelationManager& relations) { relations_.push_back(&relations); }

int WindowManager::entry(std::string prompt, Use use, std::string picture)
{
    win_.prompt(std::move(prompt));
    return win_.entry(std::move(use), std::move(picture));
}

} // namespace crv
