# The game's own Wayland window: libwayland-client, the protocols' client code generated here by
# wayland-scanner (never kept in the tree), libxkbcommon for the keyboard, libdecor for the frame and
# libwayland-cursor for the pointer's arrow.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client wayland-cursor xkbcommon libdecor-0)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_PROTOCOLS_DIR)
  set(WAYLAND_PROTOCOLS_DIR /usr/share/wayland-protocols)
endif()
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)

set(WAYLAND_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated/wayland)
set(wayland_protocol_sources "")
foreach(protocol stable/xdg-shell/xdg-shell stable/viewporter/viewporter
                 staging/fractional-scale/fractional-scale-v1 unstable/xdg-decoration/xdg-decoration-unstable-v1)
  get_filename_component(name ${protocol} NAME)
  set(xml ${WAYLAND_PROTOCOLS_DIR}/${protocol}.xml)
  add_custom_command(
    OUTPUT ${WAYLAND_GENERATED_DIR}/${name}-client.h ${WAYLAND_GENERATED_DIR}/${name}.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WAYLAND_GENERATED_DIR}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${WAYLAND_GENERATED_DIR}/${name}-client.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${WAYLAND_GENERATED_DIR}/${name}.c
    DEPENDS ${xml}
    COMMENT "Generating the ${name} protocol's client code")
  list(APPEND wayland_protocol_sources ${WAYLAND_GENERATED_DIR}/${name}.c)
endforeach()
add_library(crossnumber_wayland_protocols STATIC ${wayland_protocol_sources})
set_target_properties(crossnumber_wayland_protocols PROPERTIES LINKER_LANGUAGE C)
target_include_directories(crossnumber_wayland_protocols PUBLIC ${WAYLAND_GENERATED_DIR})
target_link_libraries(crossnumber_wayland_protocols PUBLIC PkgConfig::WAYLAND)

crossnumber_library(crossnumber_wayland src/platform/wayland)
# The start-up limit, the signal thread and the terminal copy are the process's, shared with the X11 window.
target_link_libraries(crossnumber_wayland PUBLIC crossnumber_window crossnumber_process crossnumber_platform PkgConfig::WAYLAND
                      PRIVATE crossnumber_wayland_protocols)

# The module the game loads when it opens a Wayland window, holding the window and its copy of the shared
# code. Nothing of it is exported but its entry point, so that its copies never stand in for the
# executable's.
add_library(crossnumber-wayland MODULE ${CMAKE_SOURCE_DIR}/src/platform/wayland/WaylandModule.cpp)
set_target_properties(crossnumber-wayland PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
                      CXX_VISIBILITY_PRESET hidden)
target_link_libraries(crossnumber-wayland PRIVATE crossnumber_wayland)
target_link_options(crossnumber-wayland PRIVATE -Wl,--exclude-libs,ALL)
crossnumber_install_module(crossnumber-wayland)

# A bare wl_shm window that maps and draws one frame, for scripts/measure.sh; built on request.
add_executable(bare-wl-window EXCLUDE_FROM_ALL tools/bare_wl_window.cpp)
target_link_libraries(bare-wl-window PRIVATE crossnumber_wayland_protocols)
