#include "platform/runtime/data/errors.h"

namespace crv::data {

namespace {
struct LastError {
    int code = 0;
    int driverCode = 0;
    std::string driverText;
};
thread_local LastError last;
} // namespace

const char* errorText(int code)
{
    switch (code) {
    case Ok: return "";
    case FileNotFoundErr: return "File Not Found";
    case AccessDeniedErr: return "Access Denied";
    case NoMemoryErr: return "Insufficient Memory";
    case EntryNotFoundErr: return "Entry Not Found";
    case IsLockedErr: return "File Is Already Locked";
    case NoRecordErr: return "Record Not Available";
    case RecordNotFoundErr: return "Record Not Found";
    case NotOpenErr: return "File Not Open";
    case DupKeyErr: return "Creates Duplicate Key";
    case RecordChangedErr: return "Record Changed By Another Station";
    case BadRecordErr: return "Invalid Record Declaration";
    case RecordChangedWatchErr: return "Record Changed By Another Station";
    case FileSystemErr: return "File System Error";
    default: return "Unknown Error";
    }
}

int errorCode() { return last.code; }
std::string error() { return errorText(last.code); }
int fileErrorCode() { return last.code == FileSystemErr ? last.driverCode : 0; }
std::string fileError() { return last.code == FileSystemErr ? last.driverText : std::string(); }
bool changedByAnotherStation(int code) { return code == RecordChangedErr || code == RecordChangedWatchErr; }

int setError(int code)
{
    last.code = code;
    last.driverCode = 0;
    return code;
}

int setDriverError(int driverCode, const char* driverText)
{
    last.code = FileSystemErr;
    last.driverCode = driverCode;
    last.driverText = driverText ? driverText : "";
    return FileSystemErr;
}

std::string errorWithCode()
{
    if (last.code == FileSystemErr)
        return last.driverText + " (" + std::to_string(last.driverCode) + ")";
    return std::string(errorText(last.code)) + " (" + std::to_string(last.code) + ")";
}

} // namespace crv::data
