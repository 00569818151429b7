// The users' rights over the chart of accounts and the statement designer of the ledger options.
#include <stdexcept>

#include "crvdata/USERFILE.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeLedgerRights(Books&)
{
    using namespace crvdata;
    // The owner and the bookkeeper keep the chart; only the owner designs the statements.
    if (USERFILE.open() != 0)
        throw std::runtime_error("cannot open USERFILE for the ledger rights");
    USERFILE.set();
    while (USERFILE.next() == 0) {
        const bool owner = USR.UserID == "ADM", books = USR.UserID == "BKP";
        USR.GLSetupAccounts = owner || books;
        USR.GLDesignStatements = owner;
        if (USERFILE.put() != 0)
            throw std::runtime_error("cannot write the ledger rights of user " + USR.UserID.str());
    }
    USERFILE.close();
}

} // namespace demo
