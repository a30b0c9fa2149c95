// Loading SDL2 at run time: the table the X11 window's sources call through is filled before any test
// runs (from the library this test program is linked to as well), and a missing or incomplete library is
// told as a window that cannot open, naming the library and the cause, with the loaded table untouched.
#include <gtest/gtest.h>

#include <string>

#include "platform/WindowUnavailable.h"
#include "platform/x11/SdlLibrary.h"

using namespace crossnumber;

namespace {

struct SdlLoaded : ::testing::Environment {
  void SetUp() override { loadSdlLibrary(); }
};
[[maybe_unused]] ::testing::Environment* const sdlLoaded = ::testing::AddGlobalTestEnvironment(new SdlLoaded);

// The message of loading `file` as SDL2, or "" when it loads.
std::string failureOf(const char* file) {
  try {
    openSdlLibrary(file);
  } catch (const WindowUnavailable& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(SdlLibrary, FillsEveryFunctionFromTheLoadedLibrary) {
  EXPECT_EQ(sdlLibrary.SDL_CreateWindow, &::SDL_CreateWindow);
  EXPECT_EQ(sdlLibrary.SDL_WaitEventTimeout, &::SDL_WaitEventTimeout);
  EXPECT_NE(sdlLibrary.SDL_GetWindowWMInfo, nullptr);
#define CROSSNUMBER_EXPECT_FILLED(name) EXPECT_NE(sdlLibrary.name, nullptr) << #name;
  CROSSNUMBER_SDL_FUNCTIONS(CROSSNUMBER_EXPECT_FILLED)
#undef CROSSNUMBER_EXPECT_FILLED
}

TEST(SdlLibrary, AMissingOrIncompleteLibraryIsAWindowThatCannotOpen) {
  // The table is already filled: a failing load must leave it as it is.
  SdlLibrary before = sdlLibrary;
  struct Case {
    const char* file;
    const char* told;
  };
  for (Case c : {Case{"libcrossnumber-absent.so.9", "libcrossnumber-absent.so.9: cannot open shared object file"},
                 Case{"libm.so.6", "undefined symbol: SDL_"}}) {
    std::string message = failureOf(c.file);
    EXPECT_NE(message.find("cannot load SDL2: "), std::string::npos) << message;
    EXPECT_NE(message.find(c.told), std::string::npos) << message;
    EXPECT_EQ(sdlLibrary.SDL_CreateWindow, before.SDL_CreateWindow);
  }
}
