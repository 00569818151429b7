#pragma once
// Replacing the cost-code dictionary with one of the templates shipped in the program folder,
// without the window.
#include <cstdint>
#include <string>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/conversion.h"

namespace crvm2::maint {

// The three dictionaries, by the window's choice.
enum DictionaryChoice : uint8_t { StandardCsi = 0, ExpandedCsi = 1, XactimateCodes = 2 };

const char* dictionaryTemplate(DictionaryChoice c); // "JCCode (Standard CSI).tpl"
uint8_t dictionaryCodeDigits(DictionaryChoice c);   // 5, 6 or 3

// The folder of the module's library, where the templates are shipped; the build's when the
// module is linked into another program (a test) and its folder holds none.
std::string programFolder();

// In one transaction over the dictionary and its link table, both held exclusively: every code
// replaced by the template's, each given the default accounts and burdens of the settings; the
// link table rebuilt for the choice; the new cost-code length
// written into the stored settings record and the buffer (the buffer's other edits are not
// saved). Done only after the commit; otherwise nothing is changed, the buffer
// is as it was, and file says the step that failed ("Copying JCCode (Standard CSI).tpl",
// "Saving JCCode" ...) or, Refused, the file another station holds.
RunResult replaceDictionary(DictionaryChoice c, const std::string& templateFolder, const crvdata::SYSTEMS_Record& settings);

} // namespace crvm2::maint
