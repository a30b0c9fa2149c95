#!/usr/bin/env python3
"""End-to-end tests of the game on a Wayland desktop without X: a private headless sway (pixman renderer,
Xwayland off) run as an unprivileged user, since sway refuses root; the game's window is captured with
grim and compared with the frames the headless snapshot tool renders for the same keys, at output scale 1
and 2; keys come from a virtual keyboard (wayland_keyboard.py), presses from a virtual mouse
(wayland_pointer.py). The cases live in wayland_cases_*.py, one module per concern; this runner runs them
in order, each under its own deadline.

    run_wayland_tests.py --game build/crossnumber --snapshot build/crossnumber-snapshot [-k NAME,...]
                         [--valgrind SUPPRESSIONS] [--slowdown N] [--close-runs N]

A sanitizer build's game gets the sanitizers' options of this environment, and under --valgrind the game
runs under memcheck with every kind of leak an error; a report fails its case, as the game's stderr must
stay empty and its status 0.
"""

import argparse
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402
import wayland_common  # noqa: E402
from harness import TestFailure  # noqa: E402
from sway_session import Deadline, runnable_copy  # noqa: E402
from wayland_cases_game import (case_closing_screen_without_terminal, case_fullscreen,  # noqa: E402
                                case_game_at_scale_1, case_game_at_scale_2)
from wayland_cases_keys import case_keyboards_that_come_and_go, case_keymap_change  # noqa: E402
from wayland_cases_pointer import case_pointer_presses  # noqa: E402
from wayland_cases_process import (case_compositor_closes_it, case_compositor_killed,  # noqa: E402
                                   case_never_invisible, case_video_driver_from_environment)
from wayland_cases_gnome import case_gnome_windowed_size_kept  # noqa: E402
from wayland_cases_kwin import case_kwin_scales  # noqa: E402
from wayland_cases_weston import case_weston_without_a_seat  # noqa: E402
from wayland_common import SkipCase, Suite  # noqa: E402

CASE_SECONDS = 40  # each case's own deadline, well under the suite's CTest timeout
VALGRIND_OPTIONS = ["-q", "--error-exitcode=1", "--leak-check=full", "--show-leak-kinds=all",
                    "--errors-for-leak-kinds=all"]


CASES = [
    case_game_at_scale_1,
    case_game_at_scale_2,
    case_closing_screen_without_terminal,
    case_fullscreen,
    case_compositor_closes_it,
    case_compositor_killed,
    case_keyboards_that_come_and_go,
    case_keymap_change,
    case_pointer_presses,
    case_weston_without_a_seat,
    case_video_driver_from_environment,
    case_never_invisible,
    case_kwin_scales,
    case_gnome_windowed_size_kept,
]


def main():
    global CASE_SECONDS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains one of these (a comma list)")
    parser.add_argument("--valgrind", metavar="SUPPRESSIONS", help="run the game under valgrind's memcheck, "
                        "with these suppressions")
    parser.add_argument("--slowdown", type=float, default=1, help="how many times longer every wait may take "
                        "(a game under valgrind)")
    parser.add_argument("--close-runs", type=int, default=wayland_common.KILL_RUNS, help="runs closed by the compositor")
    args = parser.parse_args()
    CASE_SECONDS *= args.slowdown
    # The shared wait's stillness limit too: a game under valgrind draws its next picture that much later.
    harness.STILL_SECONDS *= args.slowdown
    wayland_common.KILL_RUNS = args.close_runs

    suite = Suite(os.path.abspath(args.game), os.path.abspath(args.snapshot))
    if args.valgrind:
        # Where the game's user can read them.
        suppressions = runnable_copy(os.path.abspath(args.valgrind), suite.workdir, suite.user)
        wayland_common.GAME_WRAPPER = [shutil.which("valgrind") or "valgrind"] + VALGRIND_OPTIONS + ["--suppressions=" + suppressions]
    passed = failed = skipped = 0
    try:
        for case in CASES:
            name = case.__name__[len("case_"):]
            if args.only and not any(part and part in name for part in args.only.split(",")):
                continue
            started = time.monotonic()
            try:
                seconds = getattr(case, "seconds", None)
                case(suite, Deadline(seconds * args.slowdown if seconds else CASE_SECONDS))
            except SkipCase as why:
                skipped += 1
                print("SKIP %s: %s" % (name, why), flush=True)
            except TestFailure as failure:
                failed += 1
                print("FAIL %s (%.1f s): %s" % (name, time.monotonic() - started, failure), flush=True)
            except Exception:
                failed += 1
                print("FAIL %s: %s" % (name, traceback.format_exc().strip()), flush=True)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    except TestFailure as failure:
        failed += 1
        print("FAIL setup: %s" % failure, flush=True)
    finally:
        suite.close()
    print("%d passed, %d failed%s" % (passed, failed, ", %d skipped" % skipped if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
