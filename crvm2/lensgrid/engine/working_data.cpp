#include "crvm2/lensgrid/engine/working_data.h"

namespace crvm2::lensgrid {

crv::QueueFields queueFields(UsedRow& r)
{
    return {{"UQCOLUMNNAME", crv::ref(r.UQCOLUMNNAME)},   {"UQFIELDNAME", crv::ref(r.UQFIELDNAME)},
            {"UQORDER", crv::ref(r.UQORDER)},             {"UQFORMULA", crv::ref(r.UQFORMULA)},
            {"UQPICTURE", crv::ref(r.UQPICTURE)},         {"UQJUSTIFICATION", crv::ref(r.UQJUSTIFICATION)},
            {"UQDECIMALPLACES", crv::ref(r.UQDECIMALPLACES)}, {"UQTRUEFALSETYPE", crv::ref(r.UQTRUEFALSETYPE)},
            {"UQWIDTH", crv::ref(r.UQWIDTH)},             {"UQUSERPICTURE", crv::ref(r.UQUSERPICTURE)},
            {"UQCASE", crv::ref(r.UQCASE)},               {"UQTOTAL", crv::ref(r.UQTOTAL)},
            {"DATAQPOINTER", crv::ref(r.DATAQPOINTER)},   {"UQRFORMULA", crv::ref(r.UQRFORMULA)},
            {"UQRUNNING", crv::ref(r.UQRUNNING)},         {"UQUSERDEF", crv::ref(r.UQUSERDEF)}};
}

crv::QueueFields queueFields(SortRow& r)
{
    return {{"SQSIGN", crv::ref(r.SQSIGN)},       {"SQFIELDNAME", crv::ref(r.SQFIELDNAME)},
            {"SQHEADING", crv::ref(r.SQHEADING)}, {"SQSUBTOTAL", crv::ref(r.SQSUBTOTAL)},
            {"SQSORT", crv::ref(r.SQSORT)}};
}

crv::QueueFields queueFields(AvailableRow& r)
{
    return {{"AVFIELDNAME", crv::ref(r.AVFIELDNAME)}, {"AVPICTURE", crv::ref(r.AVPICTURE)},
            {"AVUSERDEF", crv::ref(r.AVUSERDEF)}};
}

} // namespace crvm2::lensgrid
