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
        for (crv::data::File* f : files) {
            if (const int e = f->open(); e == 0) {
                open_.push_back(f);
            } else if (!failed_) {
                failed_ = f;
                error_ = e;
            }
        }
    }
    // The first file that did not open (locked by another station's exclusive work, say) and
    // its error; null and 0 when all did.
    crv::data::File* failed() const { return failed_; }
    int error() const { return error_; }
    ~OpenFiles()
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            (*it)->close();
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

private:
    std::vector<crv::data::File*> open_;
    crv::data::File* failed_ = nullptr;
    int error_ = 0;
};

} // namespace crvm2::bankrec
