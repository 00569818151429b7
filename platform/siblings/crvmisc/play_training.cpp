#include "platform/siblings/crvmisc/play_training.h"

#include <cctype>
#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

std::string PLAYTRAINING(const std::string& topic)
{
    // The topic names a file in the training folder and never leaves it.
    std::string name;
    for (char c : topic)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-')
            name += c;
    const std::filesystem::path video = std::filesystem::path(crvdata::INIPATH.str()) / "Training" / (name + ".mp4");
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(video, ec)) {
        crv::message("The training video for " + topic + " is not installed.", "Training Video", crv::Icon::Information);
        return {};
    }
    if (crv::openDocument(video.string()) != crv::document::Opened) {
        crv::message("The training video " + video.string() + " could not be opened.", "Training Video",
                     crv::Icon::Exclamation);
        return {};
    }
    return video.string();
}

} // namespace crvmisc
