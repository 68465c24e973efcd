// The page's safe-area insets, kept up to date by the page (web.js) on every resize and turn, its idle time, the
// download of the game's files after its start, and its start-up failure message.
#include "platform/web/Page.h"

#include <emscripten.h>

#include <cstdint>

namespace platform {

namespace {

// The browser-side JavaScript below keeps its own layout.
// clang-format off
// Inset `side` (0 top, 1 right, 2 bottom, 3 left) in CSS pixels, times the canvas's pixels per CSS pixel.
EM_JS(double, SafeAreaInset, (int side), {
    const insets = Module.safeArea || [0, 0, 0, 0];
    const canvas = Module.canvas;
    const ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    return (insets[side] || 0) * ratio;
});

// `job` is the function's index in the module's table, the number a C function pointer holds here.
EM_JS(void, RequestIdle, (std::uintptr_t job, void* arg), {
    const run = function () { dynCall("vi", job, [arg]); };
    if (typeof requestIdleCallback === "function") requestIdleCallback(run, { timeout: 1000 });
    else setTimeout(run, 0);
});

EM_JS(void, ShowPageFailure, (), {
    if (typeof showFailure === "function") showFailure();
});

// The package and the script that unpacks it, fetched side by side; the script takes the package from
// `getPreloadedPackage` instead of asking for it again, and unpacks it as it runs.
EM_JS(void, FetchGamePackage, (std::uintptr_t job, void* arg), {
    const get = function (name, as) {
        return fetch(locateFile(name)).then(function (response) {
            if (!response.ok) throw new Error(name + ": HTTP " + response.status);
            return response[as]();
        });
    };
    Promise.all([get("assets.data", "arrayBuffer"), get("assets.js", "text")]).then(function (got) {
        Module["getPreloadedPackage"] = function () { return got[0]; };
        const unpack = document.createElement("script");
        unpack.textContent = got[1];
        document.body.appendChild(unpack);
        delete Module["getPreloadedPackage"];
        dynCall("vi", job, [arg]);
    }).catch(function (e) {
        err("[error] [Web] - the game's files could not be loaded (" + e + ")");
        if (typeof showFailure === "function") showFailure();
    });
});
// clang-format on

}  // namespace

SafeArea PageSafeArea() {
    return {static_cast<float>(SafeAreaInset(0)), static_cast<float>(SafeAreaInset(1)),
            static_cast<float>(SafeAreaInset(2)), static_cast<float>(SafeAreaInset(3))};
}

void WhenPageIdle(void (*job)(void*), void* arg) { RequestIdle(reinterpret_cast<std::uintptr_t>(job), arg); }

void LoadGameFiles(void (*job)(void*), void* arg) { FetchGamePackage(reinterpret_cast<std::uintptr_t>(job), arg); }

void ShowStartFailure() { ShowPageFailure(); }

}  // namespace platform
