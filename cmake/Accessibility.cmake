# The desktop windows read by screen readers through AT-SPI: the part the game links (whether assistive
# technology is on, the reader's words for the module, the platform in front of the window) and the
# module it loads only then (ATK objects, put on the bus by atk-bridge), so that a start without it maps
# none of GLib, ATK or D-Bus.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ATK_BRIDGE REQUIRED IMPORTED_TARGET atk atk-bridge-2.0)
set(CROSSNUMBER_ATSPI_DIR ${CMAKE_SOURCE_DIR}/src/platform/atspi)
add_library(crossnumber_atspi STATIC ${CROSSNUMBER_ATSPI_DIR}/AccessiblePlatform.cpp
            ${CROSSNUMBER_ATSPI_DIR}/AccessibleScreenOf.cpp ${CROSSNUMBER_ATSPI_DIR}/AssistiveTechnology.cpp)
target_include_directories(crossnumber_atspi PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(crossnumber_atspi PUBLIC crossnumber_reader crossnumber_platform crossnumber_process
                      ${CMAKE_DL_LIBS})

add_library(crossnumber-atspi MODULE ${CROSSNUMBER_ATSPI_DIR}/AtkNodes.cpp ${CROSSNUMBER_ATSPI_DIR}/AtkWindowModule.cpp)
set_target_properties(crossnumber-atspi PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      CXX_VISIBILITY_PRESET hidden)
target_include_directories(crossnumber-atspi PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(crossnumber-atspi PRIVATE PkgConfig::ATK_BRIDGE Threads::Threads)
crossnumber_install_module(crossnumber-atspi)
