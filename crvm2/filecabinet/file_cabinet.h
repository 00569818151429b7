#pragma once
// The file cabinet: a tree of the master records that carry documents, photographs and notes,
// the selected record's attachments with a preview, and the commands that add, change, open,
// e-mail and remove them. FileCabinetSettings sets the cabinet's access, sort and preference
// options.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

void FileCabinet();
void FileCabinetSettings();

// A row of the attachment list.
struct ImageRow {
    crv::Str<1> IQTAGMARK; // the tag column shows only its icon
    int32_t IQTAGICON = 0; // 0 never tagged, 1 untagged, 2 tagged (as the display numbers them: 4, 3)
    crv::Str<30> IQTYPE;
    crv::Str<50> IQCAPTION;
    crv::Str<10> IQIMAGETYPE;
    crv::Date IQDATE;
    crv::Str<240> IQFILENAME;
    uint8_t IQTAG = 0;
    uint32_t IQIMAGEID = 0, IQNOTEID = 0;
    crv::Str<100> IQSHORTFILENAME;
};
crv::QueueFields queueFields(ImageRow& r);

} // namespace crvm2
