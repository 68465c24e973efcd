// Which SDL renderer the window asks for, and why: OpenGL on a software rasteriser costs far more memory and
// CPU than SDL's own software renderer, so where OpenGL could only run on one, the software renderer is used.
#pragma once

#include <optional>
#include <string>

namespace platform {

// What the machine says about OpenGL, gathered by the back end before it opens a renderer.
struct RendererProbe {
    std::string renderDriver;             // SDL_RENDER_DRIVER, empty when not set: it always wins
    std::string libglAlwaysSoftware;      // LIBGL_ALWAYS_SOFTWARE
    std::string galliumDriver;            // GALLIUM_DRIVER
    bool gpuDevice = true;                // a GPU device node (/dev/dri/renderD*, /dev/dri/card*) can be opened
    std::optional<bool> directRendering;  // the X server offers DRI2 or DRI3; none when not on X11 or unknown
};

struct RendererChoice {
    bool software = false;  // ask for SDL's software renderer (and a window surface without OpenGL)
    std::string reason;     // for the log line
};

RendererChoice ChooseRenderer(const RendererProbe& probe);

// The probe of this machine; `x11Display` is the window's X11 display (Display*) or null.
RendererProbe ProbeRenderer(void* x11Display);

}  // namespace platform
