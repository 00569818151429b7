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

} // namespace crv::data
