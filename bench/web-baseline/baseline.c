/* The web figures' baseline: the least an SDL page built like the game can do, one cleared frame on WebGL 2. */
#include <SDL.h>
#include <emscripten.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baseline", 0, 0, 412, 915, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0x1b, 0x2a, 0x4a, 0xff);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    emscripten_log(EM_LOG_CONSOLE, "First frame drawn");
    return 0;
}
