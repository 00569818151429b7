#include "host/help_viewer.h"

#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/display.h"

namespace host {
namespace fs = std::filesystem;

namespace {

// The topic's page beside the help file, or empty when there is none to open.
fs::path pageOf(const crv::HelpRequest& r)
{
    if (r.helpFile.empty() || r.page.empty()) return {};
    fs::path folder = fs::path(r.helpFile).parent_path();
    if (folder.is_relative()) folder = fs::path(crvdata::INIPATH.str()) / folder;
    const fs::path page = fs::path(r.page.substr(0, r.page.find('#'))).lexically_normal();
    if (page.is_absolute() || page.empty() || *page.begin() == "..") return {}; // it stays in the help's folder
    std::error_code ec;
    const fs::path file = folder / page;
    return fs::is_regular_file(file, ec) ? file : fs::path();
}

} // namespace

void showHelpTopic(const crv::HelpRequest& r)
{
    if (const fs::path page = pageOf(r); !page.empty())
        if (crv::openDocument(page.string()) == crv::document::Opened) return;
    std::string text = "No help file is installed for this window.||Help topic: " + r.topic;
    if (!r.page.empty()) text += "|Page: " + r.page;
    crv::message(text, "Help", crv::Icon::Information);
}

} // namespace host
