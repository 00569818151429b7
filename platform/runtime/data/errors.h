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

// What the system said lay behind a failed file operation, where it named something the user
// can act on: a full disk, a file at its size limit, a folder that may not be written.
enum class ErrorCause { None, DiskFull, SizeLimit, ReadOnly };
const char* causeText(ErrorCause cause); // "the disk is full" ...
// The cause of errno e, None for the rest.
ErrorCause causeOfErrno(int e);

// The last file operation of this thread: 0 after a success.
int errorCode();
std::string error();
int fileErrorCode();       // the driver's own code when errorCode() is 90
std::string fileError();   // the driver's message when errorCode() is 90, after its cause when known
ErrorCause errorCause();
bool changedByAnotherStation(int code);

// Record an outcome as the thread's last error; returns code. Messages built from error() and
// errorWithCode() name the cause: "File System Error (the disk is full) Committing ...".
int setError(int code, ErrorCause cause = ErrorCause::None);
int setDriverError(int driverCode, const char* driverText, ErrorCause cause = ErrorCause::None);

// The last error as a message shows it: the driver's text and code for 90 ("disk I/O error
// (778)"), the runtime's text and code otherwise ("Access Denied (5)"); a known cause goes
// first ("the disk is full: disk I/O error (4874)").
std::string errorWithCode();

// The thread's last error, kept across clean-up calls (a rollback) that would replace it.
class KeptError {
public:
    KeptError();
    int restore() const;

private:
    int code_, driverCode_;
    std::string driverText_;
    ErrorCause cause_;
};

} // namespace crv::data
