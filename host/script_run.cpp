#include <cstdio>
#include <iostream>

#include "host/offers.h"
#include "host/runs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace host {

int runScript(const Module& m, const Options& o)
{
    const crvm2::ExportedProcedure* proc = m.find(o.run);
    if (!proc) {
        std::cerr << "corvana: the module has no procedure " << o.run << "\n";
        return 2;
    }
    crv::Script script;
    try {
        script = crv::Script::load(o.script);
    } catch (const std::exception& e) {
        std::cerr << "corvana: the script " << o.script << ": " << e.what() << "\n";
        return 2;
    }
    crv::HeadlessDisplay display(std::move(script));
    int rc = 0;
    std::string why;
    try {
        crv::runMain(callOf(*proc, runOfferOf(*proc)));
        display.check();
    } catch (const crv::ScriptError& e) {
        why = e.what(), rc = 2;
    } catch (const std::exception& e) {
        why = std::string(proc->name) + " failed: " + e.what(), rc = 3;
    }
    // What was read before a failure helps to see where it went wrong.
    std::cout << display.report() << std::flush;
    if (rc) std::cerr << "corvana: " << why << "\n";
    return rc;
}

} // namespace host
