#pragma once
// The files the sign-in windows and the job overviews open through their file managers.
#include "platform/framework/data/file_manager.h"

namespace crvm2::jobs {

crv::FileManager& prempFiles();
crv::FileManager& jcmanagerFiles();
crv::FileManager& jclimitsFiles();
crv::FileManager& limlistFiles();
crv::FileManager& userFiles();

} // namespace crvm2::jobs
