#include "crvm2/lensgrid/catalog/build_available_queue.h"

#include <string>

#include "crvdata/PRDED.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERDEF.h"
#include "crvm2/lensgrid/catalog/catalog.h"
#include "crvm2/lensgrid/catalog/catalog_files.h"
#include "crvm2/lensgrid/catalog/step_failed.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2::lensgrid {

namespace {

using crv::data::File;

// Opens a file for the call, reporting a failure; true when this call opened it.
bool openFor(File& f, std::string_view step)
{
    if (const int e = f.open()) {
        stepFailed(e, step);
        return false;
    }
    return true;
}

// A file is ready when it is open; one that is not is opened for the call.
bool ready(File& f, std::string_view step)
{
    return f.isOpen() ? false : openFor(f, step);
}

} // namespace

void BuildAvailableQueue()
{
    using namespace crvdata;
    AvailableQueue.free();

    const bool userdefOpened = openFor(USERDEF, " Opening UserDef");
    const bool userdefReady = ready(USERDEF, " Using UserDef");
    const bool systemsOpened = ready(SYSTEMS, " Using Systems");
    const bool prdedOpened = ready(PRDED, " Using PRDed");

    // The settings record; a company without one gets the bare suffixes as payroll captions.
    SYSTEMS.clear();
    if (SYSTEMS.set() == 0)
        SYSTEMS.next();

    AvailableQueue.AVUSERDEF.clear();
    MOD_REPORTNAME = REPORTFILTER;

    if (const ReportCatalog* catalog = findReportCatalog(REPORTFILTER.view())) {
        CatalogSources sources;
        sources.projectManagerTitle = GLO_PROJECTMANAGERTITLE.str();
        sources.superintendentTitle = GLO_SUPERINTENDENTTITLE.str();
        sources.udCostType = UDCOSTTYPE.str();
        sources.vacationTitle = SYS.VacationTitle.str();
        sources.sickTitle = SYS.SickTitle.str();
        sources.pensionTitle = SYS.PensionTitle.str();
        sources.userDefined = loadUserDefined;
        sources.deductions = loadDeductions;
        for (const CatalogRow& row : catalogRows(*catalog, sources)) {
            AvailableQueue.AVFIELDNAME = row.caption;
            AvailableQueue.AVPICTURE = row.picture;
            AvailableQueue.AVUSERDEF = row.internalName;
            AvailableQueue.add();
        }
    }

    if (userdefReady && USERDEF.isOpen())
        USERDEF.close();
    if (userdefOpened)
        if (const int e = USERDEF.close())
            stepFailed(e, " Closing UserDef");
    if (systemsOpened)
        SYSTEMS.close();
    if (prdedOpened)
        PRDED.close();
}

} // namespace crvm2::lensgrid
