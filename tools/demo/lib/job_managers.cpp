// Who runs each job: a project manager and a superintendent from the employees who hold the
// roles, as the job-manager rows the sign-in and the manager's overviews read. The first of
// each role has a sign-in password ("pm1" and "super1"), the others none (a blank entry signs
// them in); passwords are kept as the payroll module keeps them, hashed.
#include <stdexcept>
#include <string>
#include <vector>

#include "crvdata/JCMANAGER.h"
#include "crvdata/PREMP.h"
#include "platform/runtime/data/errors.h"
#include "platform/siblings/crvpr/employee_password.h"
#include "tools/demo/lib/books.h"
#include "tools/demo/lib/table.h"

namespace demo {

namespace {

std::vector<uint16_t> holders(bool managers)
{
    std::vector<uint16_t> ids;
    crvdata::PREMP.clear();
    crvdata::PREMP.set(crvdata::PREMP.KeyEmployeeID);
    while (crvdata::PREMP.next() == 0)
        if ((managers ? crvdata::PRE.ProjectManager : crvdata::PRE.Superintendent) == 1 && crvdata::PRE.Status == 1)
            ids.push_back(crvdata::PRE.EmployeeID);
    return ids;
}

void givePassword(uint16_t id, const char* password)
{
    crvdata::PREMP.clear();
    crvdata::PRE.EmployeeID = id;
    if (crvdata::PREMP.fetch(crvdata::PREMP.KeyEmployeeID) != 0)
        throw std::runtime_error("employee " + std::to_string(id) + " is not there for a password");
    const std::string hash = crvpr::hashPassword(password);
    if (hash.empty())
        throw std::runtime_error("no random salt for the demo's passwords");
    crvdata::PRE.PasswordHash = hash;
    if (crvdata::PREMP.put() != 0)
        throw std::runtime_error("employee " + std::to_string(id) + ": " + crv::data::error());
}

} // namespace

void writeJobManagers(Books& b)
{
    if (crvdata::PREMP.open() != 0)
        throw std::runtime_error("PREMP: " + crv::data::error());
    const std::vector<uint16_t> managers = holders(true), supers = holders(false);
    if (!managers.empty())
        givePassword(managers.front(), "pm1");
    if (!supers.empty())
        givePassword(supers.front(), "super1");
    crvdata::PREMP.close();
    Table rows(crvdata::JCMANAGER);
    size_t n = 0;
    for (const auto& j : b.jobs) {
        if (!managers.empty())
            rows.clear().set("JobID", j->id).set("Role", "Project Manager").set("EmployeeID", managers[n % managers.size()]).add();
        if (!supers.empty())
            rows.clear().set("JobID", j->id).set("Role", "Superintendent").set("EmployeeID", supers[n % supers.size()]).add();
        ++n;
    }
}

} // namespace demo
