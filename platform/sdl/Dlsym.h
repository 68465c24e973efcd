// A function of a library opened with dlopen, typed as the library's header declares it (the desktop opens
// SDL_mixer, SDL_ttf and fontconfig so).
#pragma once

#include <dlfcn.h>

namespace platform {

// Sets `function` to `name` in `library`; false when the library has no such function. Its type comes from the
// header's declaration, so a changed signature fails to compile.
template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace platform
