#include "platform/siblings/crvap/print_alignment.h"

#include "crvdata/SYSTEMS.h"
#include "platform/siblings/crvar/check_alignment.h"

namespace crvap {

using namespace crvdata;

void PRINTALIGNMENTAPCHECK()
{
    crvar::CheckAlignment a;
    a.payables = true;
    a.format = std::string(SYS.APCHECKFORMAT.clip());
    a.title = "AP Check Alignment";
    a.checkNumber = SYS.APPRINTCHECKNUMBER == 1;
    a.amount = "Amount";
    a.addressLines = 4;
    const int lines = SYS.APCHECKLINEITEMS ? SYS.APCHECKLINEITEMS : 10;
    for (int i = 1; i <= lines; ++i)
        a.stub.push_back({"Stub Line " + std::to_string(i), "XXXXXXXXXX  XX/XX/XXXX  XXXXXXXXXXXXXXXXXXXX  ***,***.**"});
    crvar::printCheckAlignment(a);
}

} // namespace crvap
