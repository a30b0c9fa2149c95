# The tests: one test program per source folder, so that each part can be built and run on its own; whole
# games on the headless platform; the real windows under an X server and a Wayland compositor.
if(CROSSNUMBER_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The test program of tests/<dir>, tests_<dir> with "/" as "_", linked with the libraries given.
  function(crossnumber_tests dir)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    string(REPLACE "/" "_" name tests_${dir})
    add_executable(${name} ${test_sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endfunction()

  # The model's tests link the model alone, so that a drawing call creeping into it fails to link.
  crossnumber_tests(puzzle crossnumber_puzzle)
  crossnumber_tests(reader crossnumber_reader crossnumber_app crossnumber_headless)
  target_compile_definitions(tests_reader PRIVATE CROSSNUMBER_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  foreach(dir display board screens app platform platform/headless platform/web)
    crossnumber_tests(${dir} crossnumber_app crossnumber_headless GTest::gmock)
  endforeach()
  crossnumber_tests(platform/storage crossnumber_storage)
  target_link_libraries(tests_app PRIVATE crossnumber_storage)
  target_link_libraries(tests_screens PRIVATE crossnumber_iconart)
  # The browser's key table and the page's copy of the screen's text have no browser call in them, so
  # they are checked here on the build machine.
  target_sources(tests_platform_web PRIVATE src/platform/web/WebKeys.cpp src/platform/web/ScreenText.cpp)
  if(CROSSNUMBER_WINDOW)
    # The desktop program's parts, each with its own library and no window or display: the process's
    # command line, terminal and signal thread; the choice of window; the Wayland window's scales and
    # buffer reuse, with no compositor; what both windows share (the loop against a protocol of the
    # test's, the painter for every pixel writer, the keyboard and its evdev table).
    crossnumber_tests(platform/process crossnumber_process)
    target_compile_definitions(tests_platform_process PRIVATE CROSSNUMBER_EXPECTED_VERSION="${PROJECT_VERSION}")
    crossnumber_tests(platform/x11 crossnumber_x11)
    crossnumber_tests(platform/wayland crossnumber_wayland)
    crossnumber_tests(platform/window crossnumber_window crossnumber_headless)
    crossnumber_tests(platform/atspi crossnumber_atspi)
  endif()

  # Whole games on the headless platform, played by the snapshot tool as it is: every picture must be
  # written, and no sanitizer may report (in the sanitizer build these are the whole-program runs).
  set(played_game "~|title|x|puzzle|12{right}3{down}4 {left}5/|solution|q /{up} 9q")
  function(crossnumber_headless_game name pictures)
    add_test(NAME headless_game_${name}
             COMMAND crossnumber-snapshot --out ${CMAKE_BINARY_DIR}/headless-games/${name} ${ARGN})
    set_tests_properties(headless_game_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pictures}"
                         FAIL_REGULAR_EXPRESSION "Sanitizer|runtime error|crossnumber-snapshot:")
  endfunction()
  crossnumber_headless_game(played "title.png.*puzzle.png.*solution.png.*final.png" "${played_game}")
  crossnumber_headless_game(frames "title.ppm.*puzzle.ppm.*playing.ppm.*solution.ppm.*final.ppm" --ppm
                            "~|title|x~|puzzle|5{right}7{down}{down}3{left} |playing|/|solution| q")
  crossnumber_headless_game(closed_on_title "title.png.*final.png" "~|title|")
  crossnumber_headless_game(generated_puzzle "title.png.*puzzle.png.*solution.png.*final.png" --puzzle 1654
                            "${played_game}")
  # With the player aids, on one state folder made empty first: a game with a check and an undo, one through
  # the series' end from #9999, and one that finds the first game's entries and undoes them all.
  set(aids_state ${CMAKE_BINARY_DIR}/headless-games/aids-state)
  add_test(NAME headless_game_aids_state_cleared COMMAND ${CMAKE_COMMAND} -E rm -rf ${aids_state})
  set_tests_properties(headless_game_aids_state_cleared PROPERTIES FIXTURES_SETUP aids_state)
  crossnumber_headless_game(aids_played "puzzle.png.*checked.png.*undone.png.*final.png" --aids --today 2027-01-04
                            "~x|puzzle|12{right}3{right}4c|checked|u|undone|q")
  crossnumber_headless_game(aids_series "first.png.*last.png.*final.png" --aids --puzzle 9999
                            "~x|first|{pgdn}{pgup}{pgup}{pgdn}{pgdn}{pgup}|last|q")
  crossnumber_headless_game(aids_kept "resumed.png.*empty.png.*final.png" --aids "~x|resumed|uuuu|empty|q")
  foreach(name aids_played aids_series aids_kept)
    set_tests_properties(headless_game_${name} PROPERTIES ENVIRONMENT XDG_STATE_HOME=${aids_state}
                         FIXTURES_REQUIRED aids_state RUN_SERIAL TRUE)
  endforeach()
  set_tests_properties(headless_game_aids_series PROPERTIES DEPENDS headless_game_aids_played)
  set_tests_properties(headless_game_aids_kept PROPERTIES DEPENDS headless_game_aids_series)
  # Notes and hints, on a state folder of their own: notes written and one undone, a hint shown, and H
  # after H to the solved puzzle.
  set(notes_state ${CMAKE_BINARY_DIR}/headless-games/notes-state)
  add_test(NAME headless_game_notes_state_cleared COMMAND ${CMAKE_COMMAND} -E rm -rf ${notes_state})
  set_tests_properties(headless_game_notes_state_cleared PROPERTIES FIXTURES_SETUP notes_state)
  crossnumber_headless_game(aids_notes_hints "noted.png.*hinted.png.*solved.png.*final.png" --aids --puzzle 1656
                            "~x|puzzle|n158{right}3u|noted|nh|hinted|hhhhhhhhhhhhhhhhhhhhhhh|solved|q")
  set_tests_properties(headless_game_aids_notes_hints PROPERTIES ENVIRONMENT XDG_STATE_HOME=${notes_state}
                       FIXTURES_REQUIRED notes_state)

  # A complete headless game under memcheck: no memory error and no leak.
  find_program(VALGRIND valgrind)
  if(VALGRIND AND CROSSNUMBER_PROGRAM_TESTS)
    add_test(NAME valgrind_headless_game
             COMMAND ${VALGRIND} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=all
                     $<TARGET_FILE:crossnumber-snapshot> --out ${CMAKE_BINARY_DIR}/valgrind-shots "${played_game}")
  endif()
endif()

# The real window under Xvfb, driven by real key events and compared with the headless frames.
if(CROSSNUMBER_WINDOW AND CROSSNUMBER_TESTS AND CROSSNUMBER_PROGRAM_TESTS)
  add_test(NAME e2e_window
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_window_tests.py --game $<TARGET_FILE:crossnumber>
                   --snapshot $<TARGET_FILE:crossnumber-snapshot> --artifacts ${CMAKE_BINARY_DIR}/e2e-failures)
  set_tests_properties(e2e_window PROPERTIES TIMEOUT 180)
  # Both windows read by Orca through AT-SPI, on a private session and accessibility bus.
  add_test(NAME e2e_atspi
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_atspi_tests.py --game $<TARGET_FILE:crossnumber>
                   --snapshot $<TARGET_FILE:crossnumber-snapshot>)
  set_tests_properties(e2e_atspi PROPERTIES TIMEOUT 300)
  # The real window on a Wayland compositor without X (a headless sway), driven by a virtual keyboard.
  add_test(NAME e2e_wayland
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_wayland_tests.py --game $<TARGET_FILE:crossnumber>
                   --snapshot $<TARGET_FILE:crossnumber-snapshot>)
  set_tests_properties(e2e_wayland PROPERTIES TIMEOUT 300)
  # Its main path (and the closing screen kept in the window, a keymap changed) once more with the game
  # under valgrind's memcheck, every kind of leak an error.
  find_program(VALGRIND valgrind)
  if(VALGRIND)
    add_test(NAME e2e_wayland_valgrind
             COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_wayland_tests.py --game $<TARGET_FILE:crossnumber>
                     --snapshot $<TARGET_FILE:crossnumber-snapshot>
                     -k game_at_scale_1,fullscreen,compositor_closes_it,closing_screen_without_terminal,keymap_change
                     --valgrind ${CMAKE_SOURCE_DIR}/tests/e2e/valgrind.supp --slowdown 10 --close-runs 3)
    set_tests_properties(e2e_wayland_valgrind PROPERTIES TIMEOUT 600)
    # The X11 window's main path, its closing screen kept in the window, a lost server and a window
    # destroyed by another client, under memcheck likewise.
    add_test(NAME e2e_window_valgrind
             COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_window_tests.py --game $<TARGET_FILE:crossnumber>
                     --snapshot $<TARGET_FILE:crossnumber-snapshot> --artifacts ${CMAKE_BINARY_DIR}/e2e-failures-valgrind
                     -k scripted_game,closing_screen_without_terminal,window_destroyed,without_shared_memory
                     --valgrind ${CMAKE_SOURCE_DIR}/tests/e2e/valgrind.supp --slowdown 10)
    set_tests_properties(e2e_window_valgrind PROPERTIES TIMEOUT 600)
  endif()
endif()

# A compositor of the tests' own that sends what a buggy or hostile one could, and the game's Wayland window
# played against it case by case (a sanitizer build's game too): no crash, no leaked descriptor, memory
# bounded, one line said for each kind of refusal.
if(CROSSNUMBER_WINDOW AND CROSSNUMBER_TESTS)
  pkg_check_modules(WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
  set(hostile_headers "")
  foreach(protocol stable/xdg-shell/xdg-shell stable/viewporter/viewporter
                   staging/fractional-scale/fractional-scale-v1 unstable/xdg-decoration/xdg-decoration-unstable-v1)
    get_filename_component(name ${protocol} NAME)
    add_custom_command(
      OUTPUT ${WAYLAND_GENERATED_DIR}/server/${name}-server.h
      COMMAND ${CMAKE_COMMAND} -E make_directory ${WAYLAND_GENERATED_DIR}/server
      COMMAND ${WAYLAND_SCANNER} server-header ${WAYLAND_PROTOCOLS_DIR}/${protocol}.xml
              ${WAYLAND_GENERATED_DIR}/server/${name}-server.h
      DEPENDS ${WAYLAND_PROTOCOLS_DIR}/${protocol}.xml
      COMMENT "Generating the ${name} protocol's server header")
    list(APPEND hostile_headers ${WAYLAND_GENERATED_DIR}/server/${name}-server.h)
  endforeach()
  add_executable(hostile-compositor tests/e2e/hostile_compositor/hostile_compositor.cpp ${hostile_headers})
  target_include_directories(hostile-compositor PRIVATE ${WAYLAND_GENERATED_DIR}/server)
  target_link_libraries(hostile-compositor PRIVATE crossnumber_wayland_protocols PkgConfig::WAYLAND_SERVER)
  add_test(NAME e2e_wayland_hostile
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_hostile_compositor_tests.py
                   --game $<TARGET_FILE:crossnumber> --compositor $<TARGET_FILE:hostile-compositor>)
  set_tests_properties(e2e_wayland_hostile PROPERTIES TIMEOUT 180)
endif()

# The few real-window cases a sanitizer build runs against its own game (the whole suite is too slow
# there): those about untrusted input from other X clients and
# about the signal thread. A list of case names, empty for none.
set(CROSSNUMBER_SANITIZED_WINDOW_CASES "" CACHE STRING "Real-window cases to run against this build's game")
if(CROSSNUMBER_WINDOW AND CROSSNUMBER_SANITIZED_WINDOW_CASES)
  enable_testing()
  string(REPLACE ";" "," sanitized_cases "${CROSSNUMBER_SANITIZED_WINDOW_CASES}")
  add_test(NAME e2e_window_sanitized
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_window_tests.py --game $<TARGET_FILE:crossnumber>
                   --snapshot $<TARGET_FILE:crossnumber-snapshot> --artifacts ${CMAKE_BINARY_DIR}/e2e-failures
                   -k ${sanitized_cases})
  set_tests_properties(e2e_window_sanitized PROPERTIES TIMEOUT 180)
endif()
# The Wayland cases a sanitizer build plays with its own game on headless sway (a list of case names, empty
# for none): the main path, from the title through the entries, the solution view and fullscreen to the
# close, and the keyboard's cases. A memory error or a leak writes a report on the game's stderr and fails
# its case.
set(CROSSNUMBER_SANITIZED_WAYLAND_CASES "" CACHE STRING "Wayland real-window cases to run against this build's game")
if(CROSSNUMBER_WINDOW AND CROSSNUMBER_SANITIZED_WAYLAND_CASES)
  enable_testing()
  string(REPLACE ";" "," sanitized_wayland_cases "${CROSSNUMBER_SANITIZED_WAYLAND_CASES}")
  add_test(NAME e2e_wayland_sanitized
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/e2e/run_wayland_tests.py --game $<TARGET_FILE:crossnumber>
                   --snapshot $<TARGET_FILE:crossnumber-snapshot> -k ${sanitized_wayland_cases} --slowdown 2)
  set_tests_properties(e2e_wayland_sanitized PROPERTIES TIMEOUT 300)
endif()
