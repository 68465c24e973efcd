// The game's XOpenDisplay, in front of libX11's: it interns the atoms SDL's X11 driver will ask for, in one round
// trip, on the connection SDL opens.
#include "platform/sdl/X11Atoms.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <array>
#include <atomic>

namespace platform::x11 {

namespace {

std::atomic<bool> batchNext{false};

// What SDL 2's X11 driver interns as it starts (the window manager's protocols and states, drag and drop, the
// keyboard layout's state, the monitors' EDID) and as it opens a window. Names SDL asks for only if they exist
// (_MOTIF_WM_HINTS) are left out: interning them here would create them. A name a later SDL no longer asks for
// costs nothing; one it asks for anew is interned on its own, as before.
// clang-format off
constexpr std::array kSdlAtoms = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_NAME", "WM_LOCALE_NAME", "UTF8_STRING", "PRIMARY",
    "STRING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FOCUSED", "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_NAME",
    "_NET_WM_ICON_NAME", "_NET_WM_ICON", "_NET_WM_PING", "_NET_WM_WINDOW_OPACITY", "_NET_WM_USER_TIME",
    "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_BYPASS_COMPOSITOR",
    "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS", "_NET_SUPPORTING_WM_CHECK", "_SDL_WAKEUP",
    "XdndEnter", "XdndPosition", "XdndStatus", "XdndTypeList", "XdndActionCopy", "XdndDrop", "XdndFinished",
    "XdndSelection", "XdndAware", "XKLAVIER_STATE", "EDID"};
// clang-format on

}  // namespace

void BatchSdlAtoms(bool on) { batchNext = on; }

}  // namespace platform::x11

// libX11's functions are found after the game's own in the search order.
extern "C" Display* XOpenDisplay(const char* name) {
    using Open = Display* (*)(const char*);
    using InternAtoms = Status (*)(Display*, char**, int, Bool, Atom*);
    static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
    if (!open) return nullptr;
    Display* display = open(name);
    if (display && platform::x11::batchNext.exchange(false)) {
        static const auto intern = reinterpret_cast<InternAtoms>(dlsym(RTLD_NEXT, "XInternAtoms"));
        std::array<char*, platform::x11::kSdlAtoms.size()> names{};
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = const_cast<char*>(platform::x11::kSdlAtoms[i]);
        std::array<Atom, names.size()> atoms{};
        if (intern) intern(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    }
    return display;
}
