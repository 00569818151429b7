#pragma once
// The framework's error handler: numbered standard warnings, file errors as the runtime's text
// followed by the failed operation and file, and the name of the procedure whose window is
// running. File managers report through it; windows name themselves to it as they start and end.
//
//   ErrorClass errors;
//   errors.init();                                  // names reach it from now on
//   fm.setErrors(&errors);                          // "Creates Duplicate Key Inserting JCLimits"
//   errors.message(24, "JCL:KeyLimitID");           // a standard warning; the button pressed
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framework/data/file_error_handler.h"
#include "platform/framework/services/standard_warnings.h"
#include "platform/framework/window/procedure_name.h"

namespace crv {

// What the error handler last showed on a runtime thread.
struct ErrorStatus {
    int number = 0;         // the warning's number, 0 for a file error or a message of text
    int errorCode = 0;      // the runtime's error code at the time
    std::string text;       // the message's text
    std::string procedure;  // the procedure named at the time
    int answer = 0;         // the button pressed
};
ErrorStatus& errorStatus(); // the calling thread's

// The failures of one run (a refresh, a process over many records), each distinct text kept
// once with how often it came, in the order first seen.
class RepeatedFailures {
public:
    void add(const std::string& text);
    bool empty() const { return seen_.empty(); }
    // "Access Denied Writing View:ARCust (118 times)"; a text that came once stands as it is.
    std::vector<std::string> messages() const;

private:
    std::vector<std::pair<std::string, int>> seen_;
};

class ErrorClass : public FileErrorHandler, public ProcedureNameTarget {
public:
    ErrorClass() = default;
    ~ErrorClass() override;
    ErrorClass(const ErrorClass&) = delete;
    ErrorClass& operator=(const ErrorClass&) = delete;

    // Becomes the target of the windows' procedure names.
    void init();
    void kill();

    void setProcedureName(std::string_view name) override;
    std::string procedureName() const; // the calling thread's

    // A standard warning (standard_warnings.h) as a message box; the button pressed, 0 when
    // the number has none. A warning that ends the program calls halt with its final text.
    int message(int number, std::string_view t1 = {}, std::string_view t2 = {});
    int throwMessage(int number, std::string_view text) { return message(number, text); }
    // The thread's last file error's text followed by what the caller says: " Inserting JCLimits".
    int fileMessage(std::string_view after);

    int fileError(int code, std::string_view operation, std::string_view file) override;
    int restricted(std::string_view parent, std::string_view child, bool deleting) override;

    // How the program ends after a fatal warning; none set: the warning only returns.
    std::function<void(std::string_view finalText)> halt;

    // While a Run lasts on a thread, that thread's file errors are gathered, not shown one box
    // per record; when it ends each distinct failure is shown once with its count.
    class Run {
    public:
        explicit Run(ErrorClass& errors);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        ErrorClass& errors_;
        RepeatedFailures failures_;
        RepeatedFailures* outer_;
    };

private:
    int show(int number, const std::string& text, const std::string& caption, Icon icon, int buttons, int defaultButton);
    std::map<int, std::string> names_; // by runtime thread
    bool installed_ = false;
};

} // namespace crv
