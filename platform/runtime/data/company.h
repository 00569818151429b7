#pragma once
// The company data folder and each runtime thread's connection to its database.
#include <memory>
#include <string>

#include "platform/runtime/data/storage.h"

namespace crv::data {

// Makes the company in folder the current one for every thread. Its database (folder/company.db)
// must exist and be a company's: a missing one is 2, an empty or foreign file 90 with the reason.
// A company whose schema lacks a registered file's table or index gains it (a short write
// transaction); an up-to-date one opens with reads only. 0 or an error code.
int openCompany(const std::string& folder);
// Makes a new company in folder (made when missing; refused where a company.db exists) with a
// table for every registered file, and opens it.
int createCompany(const std::string& folder);
std::string currentCompany();
// The current company's identity (Storage::companyIdentity): 32 hexadecimal digits.
int companyIdentity(std::string& id);
// The identity to save a secret under (Storage::ownCompanyIdentity).
int ownCompanyIdentity(std::string& id);

// This thread's connection to the current company, opened on first use; null with the error
// set when no company is open.
std::shared_ptr<Storage> threadStorage();

// Another company's database, to read only: nothing in its folder is created or changed.
// Null with err set when the folder holds no company.
std::shared_ptr<Storage> openOtherCompany(const std::string& folder, int& err);

// Bulk-load settings on this thread's connection (Storage::bulkLoad), for a generator or a
// conversion that fills a new company.
int bulkLoad(bool on);

// Called by an event loop while it waits: idle sequences give up their read snapshots.
void idle();

} // namespace crv::data
