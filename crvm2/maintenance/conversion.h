#pragma once
// A conversion of many data files as one unit of work: every file it touches is held
// exclusively for the whole run and everything is written in one transaction, so a run that
// stops anywhere (a failed write, the process killed, the machine off) leaves the company as
// it was. Only a successful commit makes the change visible.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/data/file.h"

namespace crvm2::maint {

// A data file of the company opened on a buffer of its own, so that a conversion touches no
// procedure's record buffer.
class WorkFile {
public:
    WorkFile(const crv::data::FileDesc& desc, std::string label);
    ~WorkFile();
    crv::data::File& file() { return *file_; }
    void* record() { return buffer_.get(); }
    const crv::data::FileDesc& desc() const { return *desc_; }
    const std::string& label() const { return label_; }
    // The field's index, or -1 when the file has none of that name.
    int field(const char* name) const;
    std::string text(int field) const; // a text field as stored, blank padded
    void setText(int field, const std::string& value);
    size_t width(int field) const;

private:
    const crv::data::FileDesc* desc_;
    std::string label_;
    std::unique_ptr<std::max_align_t[]> buffer_;
    std::unique_ptr<crv::data::File> file_;
};

// Refused: another station holds a file. Mismatch: the numbers on file do not have the length
// the settings give them, so the rule would convert none or only some.
enum class RunOutcome { Done, Refused, Mismatch, Failed };
struct RunResult {
    RunOutcome outcome = RunOutcome::Done;
    std::string file;   // the file another station holds, or whose write failed
    std::string reason; // the driver's reason for a failure; the number of another length
    int64_t written = 0;
};

class WorkFile;
// The first value of the field (clipped, not blank, not `skip`) whose length is not `length`,
// read in record order; empty when every value has it. The file is opened for the look when it
// is not open; one that cannot be opened counts as holding none.
std::string firstOfOtherLength(WorkFile& f, const char* fieldName, size_t length, const char* skip = nullptr);
// Every such value, in record order and each once, up to `most`; `count` the number there are.
std::vector<std::string> valuesOfOtherLength(WorkFile& f, const char* fieldName, size_t length, const char* skip,
                                             size_t most, size_t& count);

class Conversion {
public:
    // Called for every record read: the file's label, records read and records in the file.
    using Progress = std::function<void(const WorkFile&, int64_t done, int64_t total)>;

    ~Conversion();

    // The file under its label, once each; names that are no data file are a programming error.
    WorkFile& add(const char* fileName, const char* label);
    WorkFile* find(const char* fileName);

    // Opens every file exclusively, one at a time in the order added. false, with the label of
    // the first file another station holds (or that cannot be opened) in failedFile.
    bool holdAll();
    // Begins the one transaction of the run (5 seconds' wait for the locks).
    bool begin();
    // The fields a walk of a wide file needs: each record fills only `reads`, and a changed one
    // writes only `writes` (among the reads).
    struct Narrow {
        std::vector<int> reads, writes;
    };
    // Reads every record of the file in record order; convert says whether it changed the
    // record in the file's buffer, and a changed record is written. false after the first
    // failed read or write, with failedFile and reason set.
    bool walk(WorkFile& f, const std::function<bool(WorkFile&)>& convert, const Progress& progress = {},
              const Narrow* narrow = nullptr);
    // Records why the run stops; false.
    bool fail(const std::string& label, const std::string& why);
    bool commit();
    void rollback();
    void release(); // closes every file; the destructor does it too, rolling back an open run

    // The run's end as its caller reports it: the failed file and reason, read before the
    // files are let go.
    RunResult stopped(RunOutcome o) const { return {o, failedFile_, reason_, 0}; }
    const std::string& failedFile() const { return failedFile_; }
    const std::string& reason() const { return reason_; }
    int64_t written() const { return written_; }

private:
    std::vector<std::unique_ptr<WorkFile>> files_;
    bool begun_ = false;
    std::string failedFile_, reason_;
    int64_t written_ = 0;
};

} // namespace crvm2::maint
