#include "platform/siblings/crvgl/update_glmaster.h"

#include "crvdata/GLMASTER.h"
#include "platform/framework/window/least_record_form.h"

namespace crvgl {

using namespace crvdata;

void UPDATEGLMASTER()
{
    static crv::FileManager files([]() -> crv::data::File& { return GLMASTER; }, "GL Accounts");
    crv::leastRecordForm("UpdateGLMaster", "GL Account", files, "Account:", {crv::ref(GLM.AccountNumber), "GLM:AccountNumber"}, "@s12", "Description:",
                         {crv::ref(GLM.Description), "GLM:Description"}, "@s40");
}

} // namespace crvgl
