#pragma once
// The file and relation managers of the files the project-document windows use, one of each
// for the module (the record buffers behind them are each thread's own).
#include "platform/framework/data/relation_manager.h"

namespace crvm2::projectdocs {

crv::RelationManager& pdsubRelations(); // with PDSUBDET below it
crv::FileManager& pdsubdetFiles();
crv::FileManager& pdpunchFiles();
crv::FileManager& pdcallsFiles();
crv::FileManager& pdrfiFiles();
crv::FileManager& userfileFiles();
crv::FileManager& userdefFiles();
crv::FileManager& polimitsFiles();
crv::FileManager& systemsFiles();

// Reads the single SYSTEMS record into its buffer (cleared when there is none).
void readSystems();

} // namespace crvm2::projectdocs
