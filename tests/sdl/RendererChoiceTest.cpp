// The renderer choice: an explicit SDL_RENDER_DRIVER wins; OpenGL that could only run on a software
// rasteriser gives way to SDL's software renderer; a GPU keeps SDL's accelerated default.
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

namespace {

using platform::ChooseRenderer;
using platform::RendererProbe;

// The strings are taken by value and moved into the aggregate in member order, so swapping
// `always` and `gallium` would still compile. `dri` has three states: true, false, and nullopt for
// no answer.
RendererProbe Probe(std::string driver, std::string always, std::string gallium, bool gpu, std::optional<bool> dri) {
    return {std::move(driver), std::move(always), std::move(gallium), gpu, dri};
}

TEST(RendererChoice, SoftwareWhereOpenGLCouldOnlyRasteriseInSoftwareUnlessSdlRenderDriverSaysOtherwise) {
    struct Case {
        RendererProbe probe;
        bool software;
        const char* reason;
    };
    // Rows change one input at a time from a plain GPU machine, except the `opengl` row, where all
    // the other inputs call for software and the named driver still wins. A nullopt `dri` beside a
    // GPU stays accelerated while false does not, and "0" in `always` counts as off.
    const Case cases[] = {
        {Probe("", "", "", true, true), false, "a GPU device is present"},
        {Probe("", "", "", true, std::nullopt), false, "a GPU device is present"},
        {Probe("", "", "", false, std::nullopt), true, "no GPU device in /dev/dri"},
        {Probe("", "", "", true, false), true, "no direct rendering"},
        {Probe("", "1", "", true, true), true, "LIBGL_ALWAYS_SOFTWARE"},
        {Probe("", "0", "", true, true), false, "a GPU device is present"},
        {Probe("", "", "llvmpipe", true, true), true, "GALLIUM_DRIVER=llvmpipe"},
        {Probe("", "", "softpipe", true, true), true, "GALLIUM_DRIVER=softpipe"},
        {Probe("", "", "iris", true, true), false, "a GPU device is present"},
        {Probe("opengl", "1", "llvmpipe", false, false), false, "SDL_RENDER_DRIVER=opengl"},
        {Probe("software", "", "", true, true), true, "SDL_RENDER_DRIVER=software"},
    };
    for (const Case& c : cases) {
        const auto choice = ChooseRenderer(c.probe);
        EXPECT_EQ(choice.software, c.software) << choice.reason;
        // A substring match, so the reason may carry more words around the expected ones.
        EXPECT_NE(choice.reason.find(c.reason), std::string::npos) << choice.reason;
    }
}

}  // namespace
