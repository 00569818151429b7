#pragma once
// The Qt form of one runtime window. It is built and brought up to date (sync) on the Qt
// thread while the window's runtime thread waits for it; in between it reads nothing of the
// window and reports what the person does through Window::input, as the runtime's inputs.
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/display/qt/list_rows.h"
#include "platform/display/qt/units.h"
#include "platform/runtime/window/window.h"

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QTreeWidget;

namespace crv::qt {

class Form : public QWidget {
public:
    // On the Qt thread, with the lists read on the window's thread.
    Form(Window& w, const ListRows& lists);
    ~Form() override;

    void sync(const ListRows& lists); // the window's state onto the widgets
    void detach(); // the window has closed: report nothing more
    Window* window() const { return w_; }
    int threadNumber() const { return thread_; }

    QWidget* widgetOf(int feq) const; // the control's widget, null for none (a menu item)
    QAction* actionOf(int feq) const; // a menu item
    int feqOf(const QObject* o) const; // the control a widget belongs to, 0 for none
    const Units& units() const { return units_; }
    // Keeps the shown window, with its frame, inside the screen's available area.
    void keepOnScreen();
    // The window with the title bar and borders the window manager puts around it: the
    // platform's own, never less than an assumed frame, so a window is never placed to fit only
    // while it has no frame yet.
    QRect outerFrame() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // What the form last showed of a control, so that sync touches only what changed and
    // a person's edits are told apart from the program's.
    struct Item {
        int feq = 0;
        CtlType type = CtlType::None;
        int parent = 0;
        QWidget* widget = nullptr;
        QAction* action = nullptr;
        QMenu* menu = nullptr;
        bool applied = false;
        std::string text, shown, tip, icon, cursor;
        bool visible = true, enabled = true, readOnly = false, focusable = false, multiLine = false;
        bool isDefault = false;
        bool wizard = false; // a sheet whose tabs only the program turns
        bool edited = false; // typed text handed to the window with a key, not yet accepted
        size_t selected = 0;
        int selStart = 0, selEnd = 0; // the caret the window last put in an entry
        std::vector<ListRow> rows;
        std::vector<int> widths;       // list column widths, dialog units
        std::vector<std::string> headers;
        std::vector<int> alerts;
        bool acceptsFiles = false;
        Font font;
        int32_t colour = -1;
        long long low = 0, high = 100, progress = 0;
        QRect placed;    // where the control was put, dialog units
        QSize imageSize; // the size an image was scaled to, dialog units
    };

    void build();
    // A picture the procedure points at with the mouse (its left button alerted): shown at its own
    // size in its place, scrolling, with the mouse reported in the picture's own pixels.
    static bool pointedAt(const Control& c) { return c.type == CtlType::Image && c.alerted(key::MouseLeft); }
    bool scrolls(const Control& c) const
    {
        return c.type == CtlType::Image && ((!c.width && !c.height && resizable_) || pointedAt(c));
    }
    QWidget* create(const Control& c, QWidget* parent);
    QWidget* containerOf(int parent) const;
    QPoint originOf(int parent) const; // the container's top left in the window, pixels
    void place();                      // positions from the definition
    void placeOne(const Control& c);
    void grid();                       // a form grid for windows without positions
    std::vector<std::vector<int>> rowPieces(const std::vector<int>& feqs) const;
    void fitScreen();                  // a window taller or wider than the screen scrolls inside
    void watch(QWidget* widget, int feq);
    void syncControl(Item& it, const Control& c, const ListRows& lists);
    void syncList(Item& it, const Control& c, const std::vector<ListRow>& rows);
    void syncChoices(Item& it, const Control& c, const std::vector<ListRow>& rows);

    void send(Input in);
    Input make(Input::Kind kind, int feq) const;
    std::string editText(const Item& it) const; // what the person has typed, for text controls
    // What the person typed and selected in a text entry, to the window ahead of a right click:
    // its Copy/Cut/Paste menu acts on them.
    void sendTextSelection(int feq);
    // Typed text that changed goes to the window (focus then to target; by Enter: see Input::Type).
    bool commit(int feq, int target = 0, bool enter = false);
    void hand(int feq);                         // typed text that changed goes to the window unaccepted
    void sendCaret(int feq);                    // where the person left the caret or selection of an entry
    bool handleKey(int feq, QKeyEvent* e);
    bool handleListMouse(int feq, QObject* viewport, QMouseEvent* e, bool dbl);
    bool alertedHere(int feq, int key) const;
    int previousFocusable(int feq) const;

    Window* w_;
    int thread_ = 0;
    Units units_;
    bool positioned_ = false, syncing_ = false, built_ = false, timerDue_ = false;
    bool framePlaced_ = false; // placed again once the window manager's own frame was known
    std::vector<Item> items_;
    std::map<const QObject*, int> feqs_;
    std::vector<int> windowAlerts_;
    bool windowFiles_ = false, resizable_ = false;
    int focus_ = -1, timerShown_ = -1;
    std::string title_, cursor_;
    QWidget* content_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* timer_ = nullptr;
    QTimer* sizer_ = nullptr;
};

} // namespace crv::qt
