// The game's window on a paletted X display (8 bits a pixel). SDL takes no paletted visual for its own
// windows and has no surface for the 8-bit true-colour ones, so on such a display the window is made
// here, on the display's paletted visual with a colormap of its own that holds the 16 colours in the
// cells 0 to 15, and handed to SDL, which does the rest: its window surface is then paletted, and the
// surface's palette puts the 16 colours at those same numbers.
#pragma once

struct SDL_Window;

namespace crossnumber {

// `window` itself, SDL's own and not yet shown, unless it stands on an X display whose default visual is
// paletted and writable: then a window of the same title and size made on that visual, hidden too, and
// `window` is destroyed. Anything failing on the way keeps `window`.
SDL_Window* withOwnPaletteWhereNeeded(SDL_Window* window);

}  // namespace crossnumber
