#pragma once
// The HVA plug-in library, bound at run time by its absolute path and released after each use.

#include <memory>
#include <string>

namespace quolm {

inline constexpr const char* PluginFileName = "libOstrand.so";

// The exports the voxel editor looks up.
// 0 when the editor ran; the system's error number when it could not be started, -1 for
// another failure (the library says why on standard error).
using TLinkHVA = int (*)(const char* fileName);
using TAboutDialog = void (*)();

class TPluginLibrary {
public:
    // The library "libOstrand.so" of `folder`, or nullptr when `folder` is not absolute or
    // holds no library that loads. No search path and no working folder is ever consulted.
    static std::unique_ptr<TPluginLibrary> Open(const std::string& folder);
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    // The export `name`, or nullptr.
    void* Find(const char* name) const;

private:
    explicit TPluginLibrary(void* handle) : Handle(handle) {}
    void* Handle;
};

} // namespace quolm
