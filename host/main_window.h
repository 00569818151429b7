#pragma once
// The host's main window, titled with the company's name: what the module offers a person, in
// menus by ledger, and the Help menu with the help topics the windows name.
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "crvm2/exports.h"
#include "host/offers.h"
#include "platform/kits/help/help.h"

namespace host {

class MainWindow : public QMainWindow {
public:
    using Pick = std::function<void(const crvm2::ExportedProcedure&, const Offer&)>;
    using Help = std::function<void(const crv::HelpRequest&)>; // shows a topic, off the Qt thread
    MainWindow(const std::vector<crvm2::ExportedProcedure>& procs, const std::string& title, Pick pick, Help help,
               std::function<bool()> mayClose);

    // Reads the company's title-bar settings from the data module's globals (as the company
    // setup hands them over) and shows the company strip with its colours, font and the logo
    // file, or hides it when the company has none of its own.
    void showCompanyTitleBar(const std::string& logo);
    const QWidget* companyStrip() const { return strip_; }
    // The menu items named for a job role follow the company's titles for the roles.
    void showRoleTitles();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void about();
    std::function<bool()> mayClose_;
    QWidget* strip_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* name_ = nullptr;
    struct RoleItem {
        QMenu* menu;
        QAction* action;
        MenuEntry entry;
    };
    std::vector<RoleItem> roles_;
};

} // namespace host
