#include "platform/siblings/crvmisc/play_training.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>

#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

namespace fs = std::filesystem;

std::string trainingFolder()
{
    // Installed with the program's own files: beside the module that holds this code.
    Dl_info info{};
    std::error_code ec;
    if (dladdr(reinterpret_cast<const void*>(&trainingFolder), &info) && info.dli_fname) {
        const fs::path here = fs::canonical(fs::path(info.dli_fname), ec);
        if (!ec)
            return (here.parent_path() / "Training").string();
    }
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ((ec ? fs::current_path(ec) : self.parent_path()) / "Training").string();
}

std::string PLAYTRAINING(const std::string& topic)
{
    // The topic names a file in the training folder and never leaves it.
    std::string name;
    for (char c : topic)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-')
            name += c;
    const fs::path video = fs::path(trainingFolder()) / (name + ".mp4");
    std::error_code ec;
    if (name.empty() || !fs::is_regular_file(video, ec)) {
        crv::message("The training video for " + topic + " is not installed: it was looked for as " + video.string() + ".",
                     "Training Video", crv::Icon::Information);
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
