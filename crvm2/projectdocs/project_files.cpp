#include "crvm2/projectdocs/project_files.h"

#include "crvm2/frame/module_files.h"

#include "crvdata/SYSTEMS.h"

namespace crvm2::projectdocs {

using crv::FileManager;
using crv::RelationManager;
using crv::data::File;

// The module's own managers, which report file errors through the module's error handler.
FileManager& pdsubdetFiles() { return *moduleFile("PDSUBDET"); }
FileManager& pdpunchFiles() { return *moduleFile("PDPUNCH"); }
FileManager& pdcallsFiles() { return *moduleFile("PDCALLS"); }
FileManager& pdrfiFiles() { return *moduleFile("PDRFI"); }
FileManager& userfileFiles() { return *moduleFile("USERFILE"); }
FileManager& userdefFiles() { return *moduleFile("USERDEF"); }
FileManager& polimitsFiles() { return *moduleFile("POLIMITS"); }
FileManager& systemsFiles() { return *moduleFile("SYSTEMS"); }

RelationManager& pdsubRelations()
{
    // The items' manager registers first, so the package's delete finds them.
    static RelationManager items(pdsubdetFiles());
    static RelationManager packages(*moduleFile("PDSUB"));
    return packages;
}

void readSystems()
{
    File& f = crvdata::SYSTEMS;
    f.clear();
    if (systemsFiles().open() != 0)
        return;
    if (f.set() != 0 || f.next() != 0)
        f.clear();
    systemsFiles().close();
}

} // namespace crvm2::projectdocs
