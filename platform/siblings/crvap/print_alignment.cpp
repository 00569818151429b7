#include "platform/siblings/crvap/print_alignment.h"

#include "crvdata/SYSTEMS.h"
#include "platform/siblings/crvar/listing.h"

namespace crvap {

using namespace crvdata;

void PRINTALIGNMENTAPCHECK()
{
    const std::string format(SYS.APCHECKFORMAT.clip());
    crvar::Listing page("AP Check Alignment" + (format.empty() ? std::string() : " (" + format + ")"),
                        {{"Field", 1800}, {"Sample", 5200}});
    if (SYS.APPRINTCHECKNUMBER == 1)
        page.line({"Check Number", "000000"});
    page.line({"Date", "XX/XX/XXXX"});
    page.line({"Amount", "$***,***.**"});
    page.line({"Amount in Words", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    page.line({"Pay to the Order of", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    for (int i = 1; i <= 4; ++i)
        page.line({"Address " + std::to_string(i), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"});
    const int stub = SYS.APCHECKLINEITEMS ? SYS.APCHECKLINEITEMS : 10;
    for (int i = 1; i <= stub; ++i)
        page.line({"Stub Line " + std::to_string(i), "XXXXXXXXXX  XX/XX/XXXX  XXXXXXXXXXXXXXXXXXXX  ***,***.**"});
    page.finish();
}

} // namespace crvap
