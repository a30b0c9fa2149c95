// SDL's calls in the X11 window's sources, routed through the table loaded at run time. Included in
// place of <SDL.h>, after <SDL_syswm.h> where that is needed: a SDL header read after this one would
// have its declarations rewritten and fail to compile.
#pragma once

#include "SdlLibrary.h"

// Turns a plain SDL name into a call through the function pointer of the same name in the global
// `sdlLibrary`, so sources that include this read like ordinary SDL code. The pointers hold SDL's
// functions only after loadSdlLibrary has returned, so it has to run before the first call made
// through these names. A further SDL function needs a line here and a member in SdlLibrary:
// without the line the plain name is left to the linker, and without the member its first use does
// not compile.
#define SDL_CreateRGBSurfaceWithFormatFrom ::crossnumber::sdlLibrary.SDL_CreateRGBSurfaceWithFormatFrom
#define SDL_CreateWindow ::crossnumber::sdlLibrary.SDL_CreateWindow
#define SDL_CreateWindowFrom ::crossnumber::sdlLibrary.SDL_CreateWindowFrom
#define SDL_DestroyWindow ::crossnumber::sdlLibrary.SDL_DestroyWindow
// SDL's own macro SDL_GetEventState expands to this name, so it goes through the table as well.
#define SDL_EventState ::crossnumber::sdlLibrary.SDL_EventState
#define SDL_FillRect ::crossnumber::sdlLibrary.SDL_FillRect
#define SDL_FreeSurface ::crossnumber::sdlLibrary.SDL_FreeSurface
#define SDL_GetCurrentDisplayMode ::crossnumber::sdlLibrary.SDL_GetCurrentDisplayMode
#define SDL_GetDisplayBounds ::crossnumber::sdlLibrary.SDL_GetDisplayBounds
#define SDL_GetDisplayUsableBounds ::crossnumber::sdlLibrary.SDL_GetDisplayUsableBounds
// Of no use when loading itself fails: the table is assigned only once every lookup has succeeded,
// so that failure is told by the text of WindowUnavailable instead.
#define SDL_GetError ::crossnumber::sdlLibrary.SDL_GetError
#define SDL_GetModState ::crossnumber::sdlLibrary.SDL_GetModState
#define SDL_GetNumVideoDrivers ::crossnumber::sdlLibrary.SDL_GetNumVideoDrivers
#define SDL_GetVideoDriver ::crossnumber::sdlLibrary.SDL_GetVideoDriver
#define SDL_GetWindowBordersSize ::crossnumber::sdlLibrary.SDL_GetWindowBordersSize
#define SDL_GetWindowSize ::crossnumber::sdlLibrary.SDL_GetWindowSize
#define SDL_GetWindowSizeInPixels ::crossnumber::sdlLibrary.SDL_GetWindowSizeInPixels
#define SDL_GetWindowSurface ::crossnumber::sdlLibrary.SDL_GetWindowSurface
#define SDL_GetWindowTitle ::crossnumber::sdlLibrary.SDL_GetWindowTitle
// SDL declares this one in SDL_syswm.h, not in SDL.h, and openSdlLibrary looks it up on a line of
// its own, apart from the CROSSNUMBER_SDL_FUNCTIONS list.
#define SDL_GetWindowWMInfo ::crossnumber::sdlLibrary.SDL_GetWindowWMInfo
#define SDL_HideWindow ::crossnumber::sdlLibrary.SDL_HideWindow
#define SDL_InitSubSystem ::crossnumber::sdlLibrary.SDL_InitSubSystem
#define SDL_LockSurface ::crossnumber::sdlLibrary.SDL_LockSurface
#define SDL_MapRGB ::crossnumber::sdlLibrary.SDL_MapRGB
#define SDL_PeepEvents ::crossnumber::sdlLibrary.SDL_PeepEvents
#define SDL_PollEvent ::crossnumber::sdlLibrary.SDL_PollEvent
#define SDL_PumpEvents ::crossnumber::sdlLibrary.SDL_PumpEvents
#define SDL_PushEvent ::crossnumber::sdlLibrary.SDL_PushEvent
// Ends SDL but not the loading: the library stays open and the table filled, so the names here
// still reach it afterwards.
#define SDL_Quit ::crossnumber::sdlLibrary.SDL_Quit
#define SDL_SetEventFilter ::crossnumber::sdlLibrary.SDL_SetEventFilter
#define SDL_SetHint ::crossnumber::sdlLibrary.SDL_SetHint
#define SDL_SetHintWithPriority ::crossnumber::sdlLibrary.SDL_SetHintWithPriority
#define SDL_SetPaletteColors ::crossnumber::sdlLibrary.SDL_SetPaletteColors
#define SDL_SetWindowFullscreen ::crossnumber::sdlLibrary.SDL_SetWindowFullscreen
#define SDL_SetWindowIcon ::crossnumber::sdlLibrary.SDL_SetWindowIcon
#define SDL_SetWindowMinimumSize ::crossnumber::sdlLibrary.SDL_SetWindowMinimumSize
#define SDL_SetWindowPosition ::crossnumber::sdlLibrary.SDL_SetWindowPosition
#define SDL_SetWindowResizable ::crossnumber::sdlLibrary.SDL_SetWindowResizable
#define SDL_SetWindowSize ::crossnumber::sdlLibrary.SDL_SetWindowSize
#define SDL_SetWindowTitle ::crossnumber::sdlLibrary.SDL_SetWindowTitle
#define SDL_ShowWindow ::crossnumber::sdlLibrary.SDL_ShowWindow
#define SDL_StartTextInput ::crossnumber::sdlLibrary.SDL_StartTextInput
#define SDL_UnlockSurface ::crossnumber::sdlLibrary.SDL_UnlockSurface
#define SDL_UpdateWindowSurface ::crossnumber::sdlLibrary.SDL_UpdateWindowSurface
#define SDL_UpdateWindowSurfaceRects ::crossnumber::sdlLibrary.SDL_UpdateWindowSurfaceRects
#define SDL_WaitEvent ::crossnumber::sdlLibrary.SDL_WaitEvent
#define SDL_WaitEventTimeout ::crossnumber::sdlLibrary.SDL_WaitEventTimeout
