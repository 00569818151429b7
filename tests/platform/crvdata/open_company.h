#pragma once
// Opens a fixture company the way the program opens one, so that its settings load from its
// SYSTEMS record: a fixture writes its settings there, never into the mirrors.
#include <stdexcept>
#include <string>

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/company_open.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"

namespace crv::test {

// iniFolder defaults to the company folder, so a test's settings files stay in its own folder.
inline void openAsProgram(const std::string& folder, const std::string& iniFolder = {})
{
    const std::string why = crvdata::openCompanyFolder(folder, iniFolder.empty() ? folder : iniFolder);
    if (!why.empty())
        throw std::runtime_error(why);
}

// Opens the current company again as the program opens it, once a fixture has written its records.
inline void reopenAsProgram() { openAsProgram(data::currentCompany(), std::string(crvdata::INIPATH.clip())); }

// Changes the current company's settings record (made when missing) with fill(SYS), then
// opens the company again as the program does, so that the mirrors follow the record.
template <class Fill>
void writeSettings(Fill fill)
{
    using crvdata::SYSTEMS;
    if (SYSTEMS.open() != 0)
        throw std::runtime_error("open SYSTEMS: " + data::errorWithCode());
    SYSTEMS.clear();
    const bool had = SYSTEMS.set() == 0 && SYSTEMS.next() == 0;
    if (!had)
        SYSTEMS.clear();
    fill(crvdata::SYS);
    const int err = had ? SYSTEMS.put() : SYSTEMS.add();
    const std::string why = err ? data::errorWithCode() : std::string();
    SYSTEMS.close();
    if (err)
        throw std::runtime_error("write SYSTEMS: " + why);
    reopenAsProgram();
}

} // namespace crv::test
