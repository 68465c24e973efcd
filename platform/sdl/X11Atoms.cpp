// The game's XOpenDisplay and XQueryExtension, in front of libX11's: the connection SDL opens interns the atoms
// SDL's X11 driver will ask for and asks about the extensions it will look for, all in one round trip.
#include "platform/sdl/X11Atoms.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

// The extensions SDL's X11 driver and the X libraries it uses ask about as SDL starts and opens its window, some
// several times over (the input extension five), each a round trip of its own.
constexpr std::array kSdlExtensions = {"XInputExtension",  "XFIXES",    "RANDR", "MIT-SHM",
                                       "MIT-SCREEN-SAVER", "XKEYBOARD", "SHAPE"};

// What the server said about each, for the one connection they were asked on.
struct Extension {
    bool known = false, present = false;
    int opcode = 0, event = 0, error = 0;
};
std::array<Extension, kSdlExtensions.size()> extensions;
std::atomic<Display*> extensionsOf{nullptr};

// The connection's XCB side, through libX11-xcb (loaded with every Mesa, not needed by the game otherwise);
// null when it is not installed.
xcb_connection_t* XcbOf(Display* display) {
    using Get = xcb_connection_t* (*)(Display*);
    static void* library = dlopen("libX11-xcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    static const auto get = library ? reinterpret_cast<Get>(dlsym(library, "XGetXCBConnection")) : nullptr;
    return get ? get(display) : nullptr;
}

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
    // A connection opened where an earlier one was (closed since) is asked anew.
    if (display == platform::x11::extensionsOf.load()) platform::x11::extensionsOf = nullptr;
    if (display && platform::x11::batchNext.exchange(false)) {
        // The extensions' questions go first, so their answers are in by the time the atoms' are.
        using platform::x11::kSdlExtensions;
        xcb_connection_t* xcb = platform::x11::XcbOf(display);
        std::array<xcb_query_extension_cookie_t, kSdlExtensions.size()> asked{};
        for (std::size_t i = 0; xcb && i < asked.size(); ++i)
            asked[i] =
                xcb_query_extension(xcb, static_cast<std::uint16_t>(std::strlen(kSdlExtensions[i])), kSdlExtensions[i]);
        static const auto intern = reinterpret_cast<InternAtoms>(dlsym(RTLD_NEXT, "XInternAtoms"));
        std::array<char*, platform::x11::kSdlAtoms.size()> names{};
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = const_cast<char*>(platform::x11::kSdlAtoms[i]);
        std::array<Atom, names.size()> atoms{};
        if (intern) intern(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
        for (std::size_t i = 0; xcb && i < asked.size(); ++i) {
            xcb_query_extension_reply_t* reply = xcb_query_extension_reply(xcb, asked[i], nullptr);
            if (!reply) continue;
            platform::x11::extensions[i] = {true, reply->present != 0, reply->major_opcode, reply->first_event,
                                            reply->first_error};
            std::free(reply);
        }
        if (xcb) platform::x11::extensionsOf = display;
    }
    return display;
}

// The answers asked for ahead on SDL's connection; any other question goes to the server.
extern "C" Bool XQueryExtension(Display* display, const char* name, int* opcode, int* event, int* error) {
    using Query = Bool (*)(Display*, const char*, int*, int*, int*);
    static const auto query = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XQueryExtension"));
    if (display && display == platform::x11::extensionsOf.load()) {
        for (std::size_t i = 0; i < platform::x11::kSdlExtensions.size(); ++i) {
            const platform::x11::Extension& known = platform::x11::extensions[i];
            if (!known.known || std::strcmp(name, platform::x11::kSdlExtensions[i]) != 0) continue;
            *opcode = known.opcode;
            *event = known.event;
            *error = known.error;
            return known.present ? True : False;
        }
    }
    return query ? query(display, name, opcode, event, error) : False;
}
