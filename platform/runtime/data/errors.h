#pragma once
// The runtime's file error codes and texts, kept per runtime thread as the last error.
#include <string>

namespace crv::data {

enum ErrorCode : int {
    Ok = 0,
    FileNotFoundErr = 2,
    AccessDeniedErr = 5,
    NoMemoryErr = 8,
    EntryNotFoundErr = 30,
    IsLockedErr = 32,
    NoRecordErr = 33,        // end of data in a sequence
    RecordNotFoundErr = 35,
    NotOpenErr = 37,
    DupKeyErr = 40,
    RecordChangedErr = 43,
    BadRecordErr = 47,
    RecordChangedWatchErr = 89, // what put/remove report when the row changed since it was read
    FileSystemErr = 90,         // driver error: fileErrorCode()/fileError() say which
};

const char* errorText(int code);

// The last file operation of this thread: 0 after a success.
int errorCode();
std::string error();
int fileErrorCode();       // the driver's own code when errorCode() is 90
std::string fileError();   // the driver's message when errorCode() is 90
bool changedByAnotherStation(int code);

// Record an outcome as the thread's last error; returns code.
int setError(int code);
int setDriverError(int driverCode, const char* driverText);

// The last error as a message shows it: the driver's text and code for 90 ("disk I/O error
// (778)"), the runtime's text and code otherwise ("Access Denied (5)").
std::string errorWithCode();

// The thread's last error, kept across clean-up calls (a rollback) that would replace it.
class KeptError {
public:
    KeptError() : code_(errorCode()), driverCode_(fileErrorCode()), driverText_(fileError()) {}
    int restore() const { return code_ == FileSystemErr ? setDriverError(driverCode_, driverText_.c_str()) : setError(code_); }

private:
    int code_, driverCode_;
    std::string driverText_;
};

} // namespace crv::data
