// corvana: opens a company, loads the module and offers its procedures.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/company.h"
#include "host/help_viewer.h"
#include "host/module.h"
#include "host/options.h"
#include "host/runs.h"
#include "host/services.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/display/qt/command_line.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/date.h"

int main(int argc, char** argv)
{
    crv::setCommandLine(argc, argv); // the module reads its trace switches from here
    host::Options o;
    try {
        o = host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "corvana: " << e.what() << "\n" << host::kUsage;
        return 1;
    }
    if (o.help) {
        std::cout << host::kUsage;
        return 0;
    }
    // The module and the programs it starts read the day from the environment.
    if (!o.today.empty())
        ::setenv("CRV_TODAY", o.today.c_str(), 1);
    else if (const char* pinned = std::getenv("CRV_TODAY"); pinned && *pinned && crv::pinnedToday().days == 0) {
        std::cerr << "corvana: CRV_TODAY needs a date written YYYY-MM-DD, not " << pinned << "\n";
        return 1;
    }
    (void)crv::clearEndedSessions(); // work folders of runs that were killed
    // A new company's maker is its first user: a user id that cannot be one makes no company.
    std::string user = o.user;
    const bool fresh = host::isNewCompanyFolder(o.data);
    if (fresh && user.empty()) user = host::kFirstUser;
    if (fresh && user.size() > crvdata::USERID.size()) {
        std::cerr << "corvana: a user id has at most " << crvdata::USERID.size() << " characters: " << user << "\n";
        return 3;
    }
    bool made = false;
    if (std::string why = host::openDataFolder(o.data, made); !why.empty()) {
        std::cerr << "corvana: " << why << "\n";
        return 3;
    }
    if (made)
        if (std::string why = host::addFirstUser(user); !why.empty()) {
            std::cerr << "corvana: " << why << "\n";
            return 3;
        }
    if (user.empty()) user = host::soleUser(); // a company of one's own needs no --user
    if (!user.empty())
        if (std::string why = host::signOn(user); !why.empty()) {
            std::cerr << "corvana: " << why << "\n";
            return 3;
        }
    host::Services services; // outlives the module, which may use it until it is unloaded
    host::openServices(services);
    std::unique_ptr<host::Module> module;
    try {
        module = std::make_unique<host::Module>(host::findModule(o.module));
    } catch (const std::exception& e) {
        std::cerr << "corvana: " << e.what() << "\n";
        return 3;
    }
    module->init(&services.errors, &services.settings);
    crv::installHelp(host::showHelpTopic); // F1 and Help buttons in every window
    int rc = o.script.empty() ? host::runWindows(argc, argv, *module, o) : host::runScript(*module, o);
    module.reset(); // CRVM2_KILL, then the library is unloaded
    return rc;
}
