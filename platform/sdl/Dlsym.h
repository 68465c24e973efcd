// Libraries the desktop opens with dlopen (libvpx, SDL_mixer, SDL_ttf, fontconfig), and their functions, typed
// as the libraries' headers declare them.
#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

// The handle of library `name` opened with dlopen `flags`; null with "cannot load NAME (why)" in `error`.
inline void* OpenLibrary(const std::string& name, int flags, std::string& error) {
    void* library = dlopen(name.c_str(), flags);
    if (!library) {
        const char* why = dlerror();
        error = "cannot load " + name + (why ? std::string(" (") + why + ")" : std::string());
    }
    return library;
}

// Sets `function` to `name` in `library`; false when the library has no such function. Its type comes from the
// header's declaration, so a changed signature fails to compile.
template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace platform
