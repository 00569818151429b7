#include "host/module.h"

#include <dlfcn.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace host {
namespace fs = std::filesystem;

Module::Module(const std::string& path) : path_(path)
{
    lib_ = dlopen(path.c_str(), RTLD_NOW);
    if (!lib_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
    auto sym = [&](const char* name) {
        void* p = dlsym(lib_, name);
        if (!p) {
            dlclose(lib_);
            throw std::runtime_error(path + " is not the module: it has no " + name);
        }
        return p;
    };
    init_ = reinterpret_cast<void (*)(crv::ErrorClass*, crv::IniClass*)>(sym("CRVM2_INIT"));
    kill_ = reinterpret_cast<void (*)()>(sym("CRVM2_KILL"));
    auto table = reinterpret_cast<const crvm2::ExportedProcedure* (*)(int*)>(sym("CRVM2_PROCEDURES"));
    int n = 0;
    const crvm2::ExportedProcedure* rows = table(&n);
    for (int i = 0; i < n; ++i)
        if (rows[i].name && rows[i].run) procs_.push_back(rows[i]);
}

Module::~Module()
{
    if (initialised_) kill_();
    dlclose(lib_);
}

void Module::init(crv::ErrorClass* errors, crv::IniClass* settings)
{
    init_(errors, settings);
    initialised_ = true;
}

const crvm2::ExportedProcedure* Module::find(const std::string& name) const
{
    for (const auto& p : procs_) {
        std::string n = p.name;
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i) same = std::toupper((unsigned char)name[i]) == n[i];
        if (same) return &p;
    }
    return nullptr;
}

std::string findModule(const std::string& given)
{
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::exists(self.parent_path() / "libcrvm2.so")) return (self.parent_path() / "libcrvm2.so").string();
    return (fs::path(CRV_BINARY_DIR) / "libcrvm2.so").string();
}

} // namespace host
