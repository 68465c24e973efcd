// Libraries the desktop opens with dlopen (libvpx, SDL_mixer, SDL_ttf, fontconfig), their functions, typed as
// the libraries' headers declare them, and the opening of a library ahead of its first use.
#pragma once

#include <dlfcn.h>

#include <string>
#include <thread>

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

// A library whose functions `open` fills in, opened once for the rest of the run: on a thread of its own from
// Start (while the window opens, so that loading its dependencies delays no frame), else on the first Get.
// Both are called on the main thread.
template <class Functions>
class LibraryAhead {
public:
    using Open = bool (*)(Functions& functions, std::string& error);
    explicit LibraryAhead(Open open) : _open(open) {}
    LibraryAhead(const LibraryAhead&) = delete;
    LibraryAhead& operator=(const LibraryAhead&) = delete;
    ~LibraryAhead() {
        if (_thread.joinable()) _thread.join();
    }

    void Start() {
        if (_started) return;
        _started = true;
        _thread = std::thread([this] { _ok = _open(_functions, _error); });
    }

    // The functions, once the opening is over; null, with the reason in `error`, when it failed.
    const Functions* Get(std::string& error) {
        if (_thread.joinable()) _thread.join();
        if (!_started) {
            _started = true;
            _ok = _open(_functions, _error);
        }
        if (!_ok) {
            error = _error;
            return nullptr;
        }
        return &_functions;
    }

private:
    Open _open;
    std::thread _thread;
    bool _started = false;
    bool _ok = false;
    Functions _functions{};
    std::string _error;
};

}  // namespace platform
