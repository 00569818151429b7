#pragma once
// The file managers of the data files the module uses: one for each file, for the whole
// module, each reaching the calling runtime thread's file object. The module's set-up gives
// them its error handler.
#include <string_view>
#include <vector>

#include "platform/framework/data/file_manager.h"

namespace crvm2 {

const std::vector<crv::FileManager*>& moduleFileManagers(); // in the order of the list
// The manager of a file by name ("GLTRANS", any case); null for a file the module does not use.
crv::FileManager* moduleFile(std::string_view name);

} // namespace crvm2
