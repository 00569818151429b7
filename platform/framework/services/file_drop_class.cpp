#include "platform/framework/services/file_drop_class.h"

#include <algorithm>
#include <filesystem>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/drop_text.h"

namespace crv {

void FileDropClass::init(WindowManager& wm, int feq, std::string_view extensions)
{
    feq_ = feq;
    extensions_.clear();
    std::string ext;
    for (char c : std::string(extensions) + ";") {
        if (c == ';' || c == ',' || c == ' ' || c == '|') {
            if (!ext.empty())
                extensions_.insert(lower(ext));
            ext.clear();
        } else if (c != '.' && c != '*') {
            ext += c;
        }
    }
    Window& w = wm.window();
    auto& ids = feq ? w.ctl(feq).dropIds : w.dropIds;
    if (std::find(ids.begin(), ids.end(), kFileDropId) == ids.end())
        ids.push_back(kFileDropId);
}

bool FileDropClass::wanted(std::string_view path) const
{
    if (extensions_.empty())
        return true;
    std::string ext = std::filesystem::path(std::string(path)).extension().string();
    return !ext.empty() && extensions_.count(lower(ext.substr(1)));
}

int FileDropClass::takeEvent(WindowManager& wm)
{
    Window& w = wm.window();
    if (w.event() != event::Drop || w.field() != feq_ || w.dropId() != kFileDropId)
        return level::Benign;
    files_.clear();
    // Paths that hold a comma arrive quoted, so they stay whole.
    for (std::string& one : splitDropFiles(w.dropText()))
        if (wanted(one))
            files_.push_back(std::move(one));
    if (!onDrop)
        return level::Benign;
    if (!files_.empty())
        onDrop(files_);
    return level::Notify;
}

} // namespace crv
