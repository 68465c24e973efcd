// Choosing the renderer from what the machine says about OpenGL.
#include "platform/sdl/RendererChoice.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

// Whole names are compared, case included; a GALLIUM_DRIVER value that differs leaves the choice
// to the later checks.
bool IsSoftwareRasteriser(const std::string& name) {
    return name == "llvmpipe" || name == "softpipe" || name == "swrast";
}

// getenv gives null for an unset variable, which a std::string must not be built from; unset and
// set-but-empty therefore look the same to ChooseRenderer.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool CanOpenGpuDevice() {
    // With the error code passed, a missing or unreadable /dev/dri gives an end iterator instead
    // of an exception, so the loop is skipped and the answer is false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test: "renderD128" and "card0" go on, "by-path" is
        // skipped.
        if (name.rfind("renderD", 0) != 0 && name.rfind("card", 0) != 0) continue;
        // Opening the node is the real test, as it may exist while this user has no permission for
        // it.
        const int fd = ::open(entry.path().c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
    }
    return false;
}

// Asks the X server (through the Xlib SDL has loaded already) whether it offers direct rendering.
std::optional<bool> XServerDirectRendering(void* display) {
    if (!display) return std::nullopt;
    // RTLD_NOLOAD gives a handle only if the library is in the process already. That handle still
    // counts as a reference, which the dlclose below gives back.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return std::nullopt;
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    // Stays empty when the symbol is not found, which means unknown rather than no.
    std::optional<bool> offered;
    if (query) {
        int opcode = 0, event = 0, error = 0;
        offered = query(display, "DRI3", &opcode, &event, &error) != 0 ||
                  query(display, "DRI2", &opcode, &event, &error) != 0;
    }
    dlclose(xlib);
    return offered;
}

}  // namespace

RendererChoice ChooseRenderer(const RendererProbe& probe) {
    // The first check that matches decides. A named driver other than "software" gives false here
    // even on a machine without a GPU device.
    if (!probe.renderDriver.empty())
        return {probe.renderDriver == "software", "SDL_RENDER_DRIVER=" + probe.renderDriver + " asks for it"};
    const std::string prefix = "OpenGL would draw on a software rasteriser: ";
    // Unset, empty and "0" count as off; other text, "false" included, counts as on.
    if (!probe.libglAlwaysSoftware.empty() && probe.libglAlwaysSoftware != "0")
        return {true, prefix + "LIBGL_ALWAYS_SOFTWARE is set"};
    if (IsSoftwareRasteriser(probe.galliumDriver)) return {true, prefix + "GALLIUM_DRIVER=" + probe.galliumDriver};
    if (!probe.gpuDevice) return {true, prefix + "no GPU device in /dev/dri"};
    // An empty optional does not equal false, so an unknown answer falls through to the GPU
    // choice.
    if (probe.directRendering == false)
        return {true, prefix + "the X server offers no direct rendering (no DRI2 or DRI3)"};
    return {false, "a GPU device is present"};
}

RendererProbe ProbeRenderer(void* x11Display) {
    RendererProbe probe;
    probe.renderDriver = Env("SDL_RENDER_DRIVER");
    probe.libglAlwaysSoftware = Env("LIBGL_ALWAYS_SOFTWARE");
    probe.galliumDriver = Env("GALLIUM_DRIVER");
    // A named driver settles ChooseRenderer at once, so the device checks are skipped and
    // gpuDevice keeps its default of true.
    if (probe.renderDriver.empty()) {
        probe.gpuDevice = CanOpenGpuDevice();
        if (probe.gpuDevice) probe.directRendering = XServerDirectRendering(x11Display);
    }
    return probe;
}

}  // namespace platform
