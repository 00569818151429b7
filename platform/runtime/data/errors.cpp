#include "platform/runtime/data/errors.h"

#include <cerrno>

namespace crv::data {

namespace {
struct LastError {
    int code = 0;
    int driverCode = 0;
    std::string driverText;
    ErrorCause cause = ErrorCause::None;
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

const char* causeText(ErrorCause cause)
{
    switch (cause) {
    case ErrorCause::DiskFull: return "the disk is full";
    case ErrorCause::SizeLimit: return "a file has reached its size limit";
    case ErrorCause::ReadOnly: return "the company folder is read-only";
    case ErrorCause::None: break;
    }
    return "";
}

ErrorCause causeOfErrno(int e)
{
    switch (e) {
    case ENOSPC:
    case EDQUOT: return ErrorCause::DiskFull;
    case EFBIG: return ErrorCause::SizeLimit;
    case EROFS: return ErrorCause::ReadOnly;
    default: return ErrorCause::None;
    }
}

namespace {
std::string causePrefix() { return last.cause == ErrorCause::None ? std::string() : std::string(causeText(last.cause)) + ": "; }
} // namespace

int errorCode() { return last.code; }
std::string error()
{
    std::string text = errorText(last.code);
    if (last.code != Ok && last.cause != ErrorCause::None)
        text += std::string(" (") + causeText(last.cause) + ")";
    return text;
}
int fileErrorCode() { return last.code == FileSystemErr ? last.driverCode : 0; }
std::string fileError() { return last.code == FileSystemErr ? causePrefix() + last.driverText : std::string(); }
ErrorCause errorCause() { return last.code == Ok ? ErrorCause::None : last.cause; }
bool changedByAnotherStation(int code) { return code == RecordChangedErr || code == RecordChangedWatchErr; }

int setError(int code, ErrorCause cause)
{
    last.code = code;
    last.driverCode = 0;
    last.cause = code == Ok ? ErrorCause::None : cause;
    return code;
}

int setDriverError(int driverCode, const char* driverText, ErrorCause cause)
{
    last.code = FileSystemErr;
    last.driverCode = driverCode;
    last.driverText = driverText ? driverText : "";
    last.cause = cause;
    return FileSystemErr;
}

std::string errorWithCode()
{
    if (last.code == FileSystemErr)
        return causePrefix() + last.driverText + " (" + std::to_string(last.driverCode) + ")";
    return causePrefix() + errorText(last.code) + " (" + std::to_string(last.code) + ")";
}

KeptError::KeptError() : code_(last.code), driverCode_(last.driverCode), driverText_(last.driverText), cause_(last.cause) {}

int KeptError::restore() const
{
    return code_ == FileSystemErr ? setDriverError(driverCode_, driverText_.c_str(), cause_) : setError(code_, cause_);
}

} // namespace crv::data
