#include "crvm2/overview/jobs/sign_in_files.h"

#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"

namespace crvm2::jobs {

#define CRVM2_FILES(function, file, name)                                                      \
    crv::FileManager& function()                                                               \
    {                                                                                          \
        static crv::FileManager m([]() -> crv::data::File& { return crvdata::file; }, name); \
        return m;                                                                              \
    }
CRVM2_FILES(prempFiles, PREMP, "PREmp")
CRVM2_FILES(jcmanagerFiles, JCMANAGER, "JCManager")
CRVM2_FILES(jclimitsFiles, JCLIMITS, "JCLimits")
CRVM2_FILES(limlistFiles, LIMLIST, "LimList")
CRVM2_FILES(userFiles, USERFILE, "UserFile")
#undef CRVM2_FILES

} // namespace crvm2::jobs
