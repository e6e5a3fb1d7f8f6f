#include "PluginLink.h"

#include <dlfcn.h>

namespace quolm {

std::unique_ptr<TPluginLibrary> TPluginLibrary::Open(const std::string& folder) {
    // A path with a slash is loaded from exactly there; only an absolute one is not relative
    // to the working folder.
    if (folder.empty() || folder.front() != '/') {
        return nullptr;
    }
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + PluginFileName;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? std::unique_ptr<TPluginLibrary>(new TPluginLibrary(handle)) : nullptr;
}

TPluginLibrary::~TPluginLibrary() {
    dlclose(Handle);
}

void* TPluginLibrary::Find(const char* name) const {
    return dlsym(Handle, name);
}

} // namespace quolm
