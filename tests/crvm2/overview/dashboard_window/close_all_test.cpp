// Close All: the registered chain closes innermost first, one window per tick, and Close All
// ends once nothing is registered.
#include "crvm2/overview/dashboard/window/drill_downs.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "harness.h"
#include "platform/runtime/window/window.h"

namespace {

using namespace ovwtest;
using CloseAll = OverviewTest;

// A window that stays until something closes it, noting when it ended.
void plainWindow(const std::string& title, std::vector<std::string>& closed)
{
    crv::Window w(title, title);
    w.button("&OK");
    w.open();
    while (w.accept()) {
    }
    closed.push_back(title);
}

TEST_F(CloseAll, WithNoChainItClosesOnlyItself)
{
    crv::Script s;
    s.window("CloseAll").read("closing");
    run(s, crvm2::CloseAll);
    EXPECT_NE(reading("closing").find("Closing..."), std::string::npos) << reading("closing");
}

TEST_F(CloseAll, ItClosesTheOverviewChainInnermostFirst)
{
    std::vector<std::string> closed;
    crvm2::registerOverviewWindow("OVBrowseARCust", [&] {
        // The drill-down opens another window, and Close All is pressed there.
        crv::start(crvm2::CloseAll, 25000);
        plainWindow("Customer", closed);
    });
    crvm2::registerOverviewWindow("OVBrowseAPInv", [&] { plainWindow("Vendor Invoices", closed); });
    crv::Script s;
    clickRegion(s.window("Company Overview"), "?CURRENTARBALANCEREGION");
    s.window("Customer");
    s.window("CloseAll");
    run(s, [&] {
        crvm2::Overview();
        closed.push_back("Company Overview");
    });
    crvm2::unregisterOverviewWindow("OVBrowseARCust");
    crvm2::unregisterOverviewWindow("OVBrowseAPInv");
    EXPECT_EQ(closed, (std::vector<std::string>{"Customer", "Company Overview"}));
    EXPECT_EQ(crvm2::CloseAllThread, 0);
}

} // namespace
