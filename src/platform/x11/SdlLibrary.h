// The SDL functions the X11 window calls, looked up in libSDL2 when that window is chosen: a program
// linked to SDL maps its whole tree of libraries (sound, codecs, the session bus) at every start, even
// when it opens the Wayland window or only prints its version.
#pragma once

#include <SDL.h>

struct SDL_SysWMinfo;

namespace crossnumber {

// Every function, once: the table's fields and the names looked up.
#define CROSSNUMBER_SDL_FUNCTIONS(X)    \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_CreateWindow)                   \
  X(SDL_CreateWindowFrom)               \
  X(SDL_DestroyWindow)                  \
  X(SDL_EventState)                     \
  X(SDL_FillRect)                       \
  X(SDL_FreeSurface)                    \
  X(SDL_GetCurrentDisplayMode)          \
  X(SDL_GetDisplayBounds)               \
  X(SDL_GetDisplayUsableBounds)         \
  X(SDL_GetError)                       \
  X(SDL_GetModState)                    \
  X(SDL_GetNumVideoDrivers)             \
  X(SDL_GetVideoDriver)                 \
  X(SDL_GetWindowBordersSize)           \
  X(SDL_GetWindowSize)                  \
  X(SDL_GetWindowSizeInPixels)          \
  X(SDL_GetWindowSurface)               \
  X(SDL_GetWindowTitle)                 \
  X(SDL_HideWindow)                     \
  X(SDL_InitSubSystem)                  \
  X(SDL_LockSurface)                    \
  X(SDL_MapRGB)                         \
  X(SDL_PeepEvents)                     \
  X(SDL_PollEvent)                      \
  X(SDL_PumpEvents)                     \
  X(SDL_PushEvent)                      \
  X(SDL_Quit)                           \
  X(SDL_SetEventFilter)                 \
  X(SDL_SetHint)                        \
  X(SDL_SetHintWithPriority)            \
  X(SDL_SetPaletteColors)               \
  X(SDL_SetWindowFullscreen)            \
  X(SDL_SetWindowIcon)                  \
  X(SDL_SetWindowMinimumSize)           \
  X(SDL_SetWindowPosition)              \
  X(SDL_SetWindowResizable)             \
  X(SDL_SetWindowSize)                  \
  X(SDL_SetWindowTitle)                 \
  X(SDL_ShowWindow)                     \
  X(SDL_StartTextInput)                 \
  X(SDL_UnlockSurface)                  \
  X(SDL_UpdateWindowSurface)            \
  X(SDL_UpdateWindowSurfaceRects)       \
  X(SDL_WaitEvent)                      \
  X(SDL_WaitEventTimeout)

struct SdlLibrary {
// Each field named as the function it holds, so that SdlCalls.h can route the name to it.
#define CROSSNUMBER_SDL_FIELD(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  CROSSNUMBER_SDL_FUNCTIONS(CROSSNUMBER_SDL_FIELD)
#undef CROSSNUMBER_SDL_FIELD
  // Declared in SDL_syswm.h, which brings Xlib's macros along; only two sources need it.
  SDL_bool (*SDL_GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;  // NOLINT(readability-identifier-naming)
};

// The functions of the library loaded; empty until then.
extern SdlLibrary sdlLibrary;

// The name SDL2's run-time package installs.
inline constexpr const char* sdlLibraryFile = "libSDL2-2.0.so.0";

// The functions of the library `file`, or a throw of WindowUnavailable naming the library and the cause.
// The library stays loaded once found complete.
SdlLibrary openSdlLibrary(const char* file);

// Fills sdlLibrary from SDL2's run-time library on the first call; later calls do nothing.
void loadSdlLibrary();

}  // namespace crossnumber
