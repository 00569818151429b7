#pragma once
// The files a drill-down reads beside its lists, open for the window's life.
#include <initializer_list>
#include <vector>

#include "platform/framework/data/file_manager.h"
#include "platform/runtime/data/file.h"

namespace crvm2::ledgers {

class LedgerFiles {
public:
    explicit LedgerFiles(std::initializer_list<crv::data::File*> files)
    {
        for (crv::data::File* f : files)
            if (f->open() == 0)
                open_.push_back(f);
    }
    ~LedgerFiles()
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            (*it)->close();
    }
    LedgerFiles(const LedgerFiles&) = delete;
    LedgerFiles& operator=(const LedgerFiles&) = delete;

private:
    std::vector<crv::data::File*> open_;
};

crv::FileManager& arcustFiles();
crv::FileManager& arinvFiles();
crv::FileManager& apvendorFiles();
crv::FileManager& apinvFiles();

} // namespace crvm2::ledgers
