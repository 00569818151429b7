#include "platform/runtime/data/transaction.h"

#include "platform/runtime/data/company.h"

namespace crv::data {

int logout(int seconds, std::initializer_list<File*> files)
{
    for (File* f : files)
        if (!f->isOpen())
            return setError(NotOpenErr);
    auto s = threadStorage();
    if (!s)
        return errorCode();
    for (File* f : files)
        if (f->storage() != s.get())
            return setError(NotOpenErr); // opened on a company that is no longer current
    return s->begin(seconds);
}

int commit()
{
    auto s = threadStorage();
    return s ? s->commit() : errorCode();
}

int rollback()
{
    auto s = threadStorage();
    return s ? s->rollback() : errorCode();
}

bool inTransaction()
{
    auto s = threadStorage();
    return s && s->inTransaction();
}

} // namespace crv::data
