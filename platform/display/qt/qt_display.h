#pragma once
// The Qt front end: every runtime window as a Qt form, the modal calls as Qt dialogs.
//
// Qt runs on the process's main thread, the procedures on runtime threads. A runtime thread's
// call into the display is carried out on the Qt thread while the runtime thread waits for
// the answer; what the person does goes back to the window through Window::input. Construct
// it on the Qt thread after the QApplication; it installs itself as the display and as the
// reports' printer.
#include <functional>
#include <map>
#include <vector>

#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/runtime/report/page_queue.h"
#include "platform/runtime/window/display.h"

class QWidget;

namespace crv::qt {

class Form;

class QtDisplay : public Display {
public:
    QtDisplay();
    ~QtDisplay() override;
    QtDisplay(const QtDisplay&) = delete;
    QtDisplay& operator=(const QtDisplay&) = delete;

    // On the Qt thread:
    std::vector<Form*> forms() const; // open windows, in the order they opened
    Form* top() const;                // the last opened
    void closeAll();                  // asks every open window to close down
    // Brings the innermost window of a runtime thread to the front; false when it has none.
    bool raise(int thread);
    // Called on the Qt thread once a form has shown.
    std::function<void(Form&)> onShown;
    // Empty: reports print on the printer the person picks in the print dialog. A file name:
    // they go to that PDF file with no dialog (tests).
    std::string printToPdf;
    // Prints the page files as one job; empty, else why not (the dialog cancelled included).
    std::string print(const report::PageQueue& pages, const std::string& jobName);

    void opened(Window& w) override;
    void closed(Window& w) override;
    void refresh(Window& w) override;
    bool feed(Window& w) override;
    std::string stalled(const std::vector<Window*>& waiting) override;
    int message(const MessageBox& box, Window* owner) override;
    std::optional<std::string> file(const FileRequest& req, Window* owner) override;
    std::optional<Date> calendar(const std::string& title, Date initial, Window* owner) override;
    std::optional<int32_t> colour(const std::string& title, int32_t initial, Window* owner) override;
    std::optional<Font> font(const std::string& title, const Font& initial, Window* owner) override;
    std::optional<Number> calculator(const std::string& title, Number initial, Window* owner) override;
    int popup(const std::vector<MenuItem>& items, Window* owner) override;
    void beep(int sound) override;
    int openDocument(const std::string& name, Window* owner) override;
    std::string clipboard() override;
    void setClipboard(const std::string& text) override;
    int textWidth(const std::string& text, const Font& font) override;

private:
    QWidget* ownerWidget(Window* owner) const;
    void restack(int thread); // only the innermost window of a thread takes input
    void installPrinting();

    qtapp::Serving serving_; // the Qt thread runs its event loop while a display lives
    std::map<Window*, Form*> forms_;
    std::vector<Form*> order_;
};

} // namespace crv::qt
