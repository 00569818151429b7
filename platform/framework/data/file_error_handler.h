#pragma once
// How file and relation managers report failures; the framework's error class implements it.
#include <string>
#include <string_view>

namespace crv {

struct FileErrorHandler {
    virtual ~FileErrorHandler() = default;
    // A failed file operation: code is the runtime's error code (the thread's last error is
    // still that failure), operation says what was attempted ("Inserting", "Saving" ...).
    // Returns the answer of the message shown.
    virtual int fileError(int code, std::string_view operation, std::string_view file) = 0;
    // A delete or key change refused because child records of the file child refer to the record.
    virtual int restricted(std::string_view parent, std::string_view child, bool deleting) = 0;
};

// "Record Not Found Inserting JCLimits": the error text, the operation and the file; a driver
// error (90) shows the driver's message.
std::string fileErrorMessage(int code, std::string_view operation, std::string_view file);

} // namespace crv
