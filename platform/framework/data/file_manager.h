#pragma once
// The file manager of one data file: counted opens, and the file operations either quiet (try...)
// or reporting their failures through the error handler given to it.
#include <functional>
#include <string>

#include "platform/framework/data/file_error_handler.h"
#include "platform/runtime/data/file.h"

namespace crv {

class FileManager {
public:
    // file gives the calling runtime thread's file object (file objects are per thread).
    explicit FileManager(std::function<data::File&()> file, std::string label = {});
    explicit FileManager(data::File& file, std::string label = {});
    virtual ~FileManager() = default;

    data::File& file() const { return file_(); }
    const std::string& label() const { return label_; }
    void setErrors(FileErrorHandler* errors) { errors_ = errors; }
    FileErrorHandler* errors() const { return errors_; }

    int open();
    int close();

    int tryFetch(data::KeyRef key);
    int fetch(data::KeyRef key);
    int tryNext();
    int next();     // 33 at the end is not reported
    int tryPrevious();
    int previous();
    // An insert after primeAutoInc writes the record the prime reserved.
    int tryInsert();
    int insert();
    int tryUpdate();
    int update();
    int tryRemove();
    int remove();

    // Clears nothing: numbers the auto-number key and reserves the record at once, so that two
    // stations never get the same number; cancelAutoInc gives the reservation back.
    int primeAutoInc();
    int cancelAutoInc();
    bool primed() const;

    int report(int code, std::string_view operation);

private:
    std::function<data::File&()> file_;
    std::string label_;
    FileErrorHandler* errors_ = nullptr;
};

} // namespace crv
