#pragma once
// Files opened for one computation and closed again when it ends, whatever happens between.
// A file that does not open is left out: its loops then read nothing.
#include <initializer_list>
#include <vector>

#include "platform/runtime/data/file.h"

namespace crvm2 {

class OpenedFiles {
public:
    OpenedFiles(std::initializer_list<crv::data::File*> files)
    {
        for (crv::data::File* f : files)
            if (f->open() == 0)
                files_.push_back(f);
    }
    ~OpenedFiles()
    {
        for (crv::data::File* f : files_)
            f->close();
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

private:
    std::vector<crv::data::File*> files_;
};

} // namespace crvm2
