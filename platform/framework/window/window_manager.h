#pragma once
// The window-procedure skeleton. A procedure declares its window on a WindowManager (or on a
// class of its own derived from it that overrides the take... methods it needs) and calls
// run(): init, open, the event loop, kill, and the response left in GLOBALRESPONSE.
//
//     struct Window : crv::WindowManager {
//         using WindowManager::WindowManager;
//         int takeAccepted() override { ...; return WindowManager::takeAccepted(); }
//     } w("BrowseThings", "Browse the Things");
//     w.run();
//
// Handlers read event(), field() and keyCode() from the manager, not from the window, so that
// the form's final pass on OK can offer them every control as if it had just been accepted.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/window/levels.h"
#include "platform/framework/window/window_service.h"
#include "platform/runtime/window/window.h"

namespace crv {

class AutoEntryClass;
class FileManager;
class RelationManager;

class WindowManager {
public:
    WindowManager(std::string procedure, std::string title);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Window& window() { return win_; }
    const std::string& procedure() const { return win_.procedure; }

    // The request the window was opened with (copied from GLOBALREQUEST by init) and the
    // response it leaves (GLOBALRESPONSE after run).
    int request = 0;
    int response = 0;
    bool viewOnly() const;

    bool startPosition = true;  // open at STARTX, STARTY
    std::string helpTopic;      // the procedure's name unless set
    std::string helpPage;       // "html/OV_Company_Overview.htm"
    int helpButton = 0;
    // Entries the remembered-entry kit offers earlier values in, under a section named after
    // the procedure; registered with the kit when the window opens.
    std::vector<int> remembered;

    // The whole life; returns the response.
    int run();
    // The dispatch: calls the procedure registered under number with GLOBALREQUEST set to
    // request and returns its GLOBALRESPONSE. A window opened to view calls nothing (Cancelled).
    virtual int run(int number, int request);
    void procedure(int number, std::function<void()> proc) { procedures_[number] = std::move(proc); }

    virtual int init();
    virtual void open();
    virtual void ask();
    virtual int kill();

    virtual int takeEvent();
    virtual int takeWindowEvent();
    virtual int takeFieldEvent();
    virtual int takeAccepted();
    virtual int takeSelected();
    virtual int takeNewSelection();
    virtual int takeCompleted(); // the OK of a form
    virtual void primeFields();  // defaults of a record being inserted

    int event() const { return forcedField_ ? event::Accepted : win_.event(); }
    int field() const { return forcedField_ ? forcedField_ : win_.field(); }
    int keyCode() const { return forcedField_ ? 0 : win_.keyCode(); }
    // During the final pass that accepts every control on OK.
    bool acceptingAll() const { return forcedField_ != 0; }
    // Refuses the accept of feq: the focus goes back to it and a final pass stops there.
    int refuse(int feq);
    // A date control showing text that is no date ("2/30/2027"): says so and refuses it, the
    // text left for correcting and the value as it was. False when feq holds no such text.
    bool refuseImpossibleDate(int feq);
    bool refused() const { return refused_; }

    // Files opened by init and closed by kill, in that order and the reverse.
    void addFile(FileManager& file);
    void addFile(RelationManager& relations);
    void addService(WindowService& service) { services_.push_back(&service); }
    const std::vector<WindowService*>& services() const { return services_; }
    // A list of the window (BrowseClass) sees each event after every service, so that its
    // header sorts, keyboard navigator and column fitters have the event first.
    void addListService(WindowService& list) { lists_.push_back(&list); }
    const std::vector<WindowService*>& listServices() const { return lists_; }
    // F2 on the entry presses its look-up button, which belongs to the entry.
    void lookupButton(int entry, int button)
    {
        lookups_[entry] = button;
        if (win_.has(button) && !win_.ctl(button).serves) win_.ctl(button).serves = entry;
    }

    // Declaring: a prompt and its entry; the entry's equate number.
    int entry(std::string prompt, Use use, std::string picture);
    void close() { win_.post(event::CloseWindow); }

protected:
    // Offers the current event to the field handlers as the loop does.
    int takeFieldHandlers();
    // For FormManager's final pass.
    int acceptAsIf(int feq);
    void clearRefusal() { refused_ = false; }

private:
    int takeKits();
    Window win_;
    std::unique_ptr<AutoEntryClass> remembered_;
    std::map<int, std::function<void()>> procedures_;
    std::vector<WindowService*> services_;
    std::vector<WindowService*> lists_;
    std::vector<FileManager*> files_;
    std::vector<RelationManager*> relations_;
    std::map<int, int> lookups_;
    int forcedField_ = 0;
    bool refused_ = false;
    size_t filesOpen_ = 0, relationsOpen_ = 0;
    bool named_ = false;
};

} // namespace crv
