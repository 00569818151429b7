#include "crvm2/frame/module_files.h"

#include <strings.h>

#include "crvdata/files.h"
#include "crvm2/frame/module_files_list.h"

namespace crvm2 {

namespace {
#define CRVM2_MANAGER(name) \
    crv::FileManager(std::function<crv::data::File&()>([]() -> crv::data::File& { return crvdata::name; }), #name),
#define CRVM2_COUNT(name) +1
constexpr size_t kFileCount = 0 CRVM2_MODULE_FILES(CRVM2_COUNT);
} // namespace

const std::vector<crv::FileManager*>& moduleFileManagers()
{
    // Never destroyed: the library's unload still walks them after static destructors ran.
    static const std::vector<crv::FileManager*>* all = [] {
        static auto* managers = new crv::FileManager[kFileCount]{CRVM2_MODULE_FILES(CRVM2_MANAGER)};
        auto* v = new std::vector<crv::FileManager*>;
        for (size_t i = 0; i < kFileCount; ++i) v->push_back(&managers[i]);
        return v;
    }();
    return *all;
}

crv::FileManager* moduleFile(std::string_view name)
{
    for (crv::FileManager* m : moduleFileManagers())
        if (m->label().size() == name.size() && strncasecmp(m->label().c_str(), name.data(), name.size()) == 0)
            return m;
    return nullptr;
}

} // namespace crvm2
