// bare-sdl-window: the least an SDL2 program of this kind does. It opens a window with the game's
// software-surface hints, paints it blue once and then only waits for events, blocking in SDL_WaitEvent
// as the game does while it waits for a key. scripts/measure.sh runs it beside
// the game, so that the game's start-up time, idle CPU, wake-ups and memory can be read against what SDL
// and the display server cost on the same machine in the same minute. Where the window has no surface
// (Wayland) it paints through a renderer, as the game does there, so that the renderer's own cost shows.
//
//   bare-sdl-window [WIDTH HEIGHT]     (640 480 by default)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  int width = 640;
  int height = 480;
  if (argc == 3) {
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
  }
  if ((argc != 1 && argc != 3) || width <= 0 || height <= 0) {
    std::fputs("usage: bare-sdl-window [WIDTH HEIGHT]\n", stderr);
    return 2;
  }

  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-sdl-window: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare-sdl-window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "bare-sdl-window: SDL_CreateWindow failed: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  SDL_Renderer* renderer = nullptr;
  if (!SDL_GetWindowSurface(window)) {
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
        renderer = SDL_CreateRenderer(window, i, 0);
    }
  }

  // The blue of the game's title band, so that the same probe sees the first frame of both programs.
  auto paint = [window, renderer] {
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 170, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
      SDL_UpdateWindowSurface(window);
    }
  };
  paint();

  for (bool running = true; running;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    do {
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_WINDOWEVENT &&
          (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        paint();
    } while (SDL_PollEvent(&event));
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
