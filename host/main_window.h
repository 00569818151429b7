#pragma once
// The host's main window, titled with the company's name: what the module offers a person, in
// menus by subsystem.
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

#include "crvm2/exports.h"
#include "host/offers.h"

namespace host {

class MainWindow : public QMainWindow {
public:
    MainWindow(const std::vector<crvm2::ExportedProcedure>& procs, const std::string& title,
               std::function<void(const crvm2::ExportedProcedure&, const Offer&)> pick, std::function<bool()> mayClose);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::function<bool()> mayClose_;
};

} // namespace host
