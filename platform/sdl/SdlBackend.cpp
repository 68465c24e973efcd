// SDL2 back end: placeholder until the window lands.
