#pragma once
// Files dropped on a control (or on the window, feq 0) from the desktop: the "~FILE" drop id,
// the list of paths, optionally only those with the given extensions.
//
//   FileDropClass drop;
//   drop.init(wm, notesList, "pdf;doc;docx");  // "" takes every file
//   wm.addService(drop);
//   ... on Drop: for (auto& f : drop.files()) attach(f);
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/window/window_service.h"

namespace crv {

inline constexpr const char* kFileDropId = "~FILE";

class FileDropClass : public WindowService {
public:
    void init(WindowManager& wm, int feq, std::string_view extensions = {});
    // Called with the files of each drop; set, the drop is not offered to the window as well.
    std::function<void(const std::vector<std::string>&)> onDrop;

    const std::vector<std::string>& files() const { return files_; }
    size_t count() const { return files_.size(); }
    int target() const { return feq_; }

    int takeEvent(WindowManager& wm) override;

private:
    bool wanted(std::string_view path) const;
    int feq_ = 0;
    std::set<std::string> extensions_; // lower case, without the dot
    std::vector<std::string> files_;
};

} // namespace crv
