#include "platform/framework/services/select_file_class.h"

#include "platform/runtime/window/dialogs.h"

namespace crv {

void SelectFileClass::init(std::string_view title, std::string_view filter, FileMode mode)
{
    title_ = title;
    filters_ = parseFileFilter(filter);
    mode_ = mode;
}

void SelectFileClass::addMask(std::string_view name, std::string_view pattern)
{
    filters_.push_back({std::string(name), std::string(pattern)});
}

std::string SelectFileClass::filterText() const
{
    std::string out;
    for (const FileFilter& f : filters_)
        out += (out.empty() ? "" : "|") + f.name + "|" + f.pattern;
    return out;
}

std::string SelectFileClass::ask(std::string_view initial)
{
    std::string path(initial);
    return fileDialog(title_, path, filterText(), mode_) ? path : std::string();
}

std::vector<std::string> SelectFileClass::askMany(std::string_view initial)
{
    FileMode was = mode_;
    mode_ = FileMode::OpenMany;
    std::string chosen = ask(initial);
    mode_ = was;
    std::vector<std::string> files;
    size_t start = 0;
    while (!chosen.empty() && start <= chosen.size()) {
        size_t bar = chosen.find('|', start);
        if (bar == std::string::npos)
            bar = chosen.size();
        if (bar > start)
            files.push_back(chosen.substr(start, bar - start));
        start = bar + 1;
    }
    return files;
}

} // namespace crv
