#pragma once
// Opens data files for the length of a routine and closes them after, whatever path it leaves by.
#include <initializer_list>
#include <vector>

#include "platform/runtime/data/file.h"

namespace crvm2::bankrec {

class OpenFiles {
public:
    OpenFiles(std::initializer_list<crv::data::File*> files)
    {
        for (crv::data::File* f : files)
            if (f->open() == 0)
                open_.push_back(f);
    }
    ~OpenFiles()
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            (*it)->close();
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

private:
    std::vector<crv::data::File*> open_;
};

} // namespace crvm2::bankrec
