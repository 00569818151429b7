#pragma once
// The module library, loaded for the program's lifetime: its set-up calls and procedures.
#include <string>
#include <vector>

#include "crvm2/exports.h"

namespace host {

class Module {
public:
    // Loads path (RTLD_NOW); throws std::runtime_error saying why it could not.
    explicit Module(const std::string& path);
    ~Module(); // CRVM2_KILL if it was initialised, then unloads
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // CRVM2_INIT with the host's error handler and settings object, which outlive the module.
    void init(crv::ErrorClass* errors, crv::IniClass* settings);
    const std::vector<crvm2::ExportedProcedure>& procedures() const { return procs_; }
    const crvm2::ExportedProcedure* find(const std::string& name) const; // case ignored
    const std::string& path() const { return path_; }

private:
    void* lib_ = nullptr;
    std::string path_;
    bool initialised_ = false;
    void (*init_)(crv::ErrorClass*, crv::IniClass*) = nullptr;
    void (*kill_)() = nullptr;
    std::vector<crvm2::ExportedProcedure> procs_;
};

// Where the module is: the given path, else libcrvm2.so beside the program, else in the build.
std::string findModule(const std::string& given);

} // namespace host
