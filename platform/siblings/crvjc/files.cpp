#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvjc {

crv::FileManager& jccostFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return crvdata::JCCOST; }, "JCCost");
    return m;
}

crv::FileManager& jcheaderFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return crvdata::JCHEADER; }, "JCHeader");
    return m;
}

} // namespace crvjc
