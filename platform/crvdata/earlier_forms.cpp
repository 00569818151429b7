#include "platform/crvdata/earlier_forms.h"

#include "platform/runtime/data/upgrade.h"

namespace crvdata {

void registerEarlierForms()
{
    struct Earlier {
        const char* table;
        const char* field;
        const char* form;
    };
    // Account numbers are text everywhere; the payables account of an invoice once was a number.
    static const Earlier earlier[] = {
        {"APINV", "APAccount", "decimal 15 2"},
    };
    for (const Earlier& e : earlier)
        crv::data::registerEarlierForm(e.table, e.field, e.form);
}

} // namespace crvdata
