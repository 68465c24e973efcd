// The X atoms SDL's X11 driver interns one at a time as it starts and opens the window, asked for in one round
// trip instead.
#pragma once

namespace platform::x11 {

// While on, the next X display connection the process opens interns the atoms SDL's X11 driver asks for as it
// starts and opens a window, all at once. libX11 keeps them in that connection's atom cache, where SDL's own
// one-by-one requests find them without asking the server: about forty round trips fewer before the first frame,
// each a wait for the X server (a third of a millisecond or more on an idle machine). The game's XOpenDisplay
// stands in front of libX11's for this; with SDL on another video driver nothing changes. The same round trip
// asks about the extensions SDL and the X libraries look for, several of them more than once, and the game's
// XQueryExtension answers those questions on that connection from what the server said.
void BatchSdlAtoms(bool on);

}  // namespace platform::x11
