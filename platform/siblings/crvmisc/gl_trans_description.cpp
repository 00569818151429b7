#include "platform/siblings/crvmisc/gl_trans_description.h"

#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"

namespace crvmisc {

using namespace crvdata;

// Least form: the line's own description, or where it has none the journal it was posted in.
void GLTRANSDESCRIPTION()
{
    if (!GLT.Description.blank()) {
        GLTRANSDESC = GLT.Description;
        return;
    }
    GLTRANSDESC = std::string(GLT.JournalID.clip()) + " " + GLT.JournalNo.toString() + "-" + GLT.LineNo.toString();
}

} // namespace crvmisc
