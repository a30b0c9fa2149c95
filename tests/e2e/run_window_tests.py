#!/usr/bin/env python3
"""End-to-end tests of the real game window: the game runs under a private Xvfb server with its stdout
in an 80x25 tmux pane, gets real key events through XTest, and its window's pixels are compared with the
frames the headless snapshot tool renders for the same keys. The cases live in window_cases_*.py, one
module per concern; this runner runs them in order, each under its own deadline.

    run_window_tests.py --game build/crossnumber --snapshot build/crossnumber-snapshot [-k NAME]
"""

import argparse
import os
import shlex
import shutil
import signal
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import harness  # noqa: E402
from harness import Session, TestFailure  # noqa: E402
from window_cases_closing import (case_close_window, case_closing_screen_in_ascii_locale,  # noqa: E402
                                  case_closing_screen_without_terminal)
from window_cases_hostile import (case_connection_lost, case_hostile_root_properties,  # noqa: E402
                                  case_server_killed_at_every_stage, case_window_destroyed)
from window_cases_keys import (case_chosen_puzzle, case_colour_depths, case_held_key_across_focus_change,  # noqa: E402
                               case_key_burst, case_keymap_changed_mid_game, case_keypad_with_host_numlock,
                               case_scripted_game, case_title_prompt_pace)
from window_cases_pointer import case_pointer_presses  # noqa: E402
from window_cases_process import (case_bad_command_line, case_no_display, case_starts_nothing,  # noqa: E402
                                  case_video_driver_from_environment)
from window_cases_servers import case_on_xwayland, case_without_shared_memory  # noqa: E402
from window_cases_signals import (case_ignored_signals_stay_ignored, case_signal_during_start_up,  # noqa: E402
                                  case_termination_signals)
from window_cases_sizes import (case_first_size_fits_with_window_manager, case_fullscreen_after_mode_change,  # noqa: E402
                                case_fullscreen_and_resize, case_fullscreen_burst_on_bare_server,
                                case_fullscreen_on_bare_server, case_fullscreen_under_window_manager,
                                case_screen_smaller_than_picture, case_window_hints)


CASES = [
    case_scripted_game,
    case_chosen_puzzle,
    case_bad_command_line,
    case_keypad_with_host_numlock,
    case_key_burst,
    case_keymap_changed_mid_game,
    case_held_key_across_focus_change,
    case_pointer_presses,
    case_close_window,
    case_termination_signals,
    case_ignored_signals_stay_ignored,
    case_signal_during_start_up,
    case_title_prompt_pace,
    case_closing_screen_without_terminal,
    case_closing_screen_in_ascii_locale,
    case_window_hints,
    case_fullscreen_and_resize,
    case_fullscreen_on_bare_server,
    case_fullscreen_burst_on_bare_server,
    case_fullscreen_after_mode_change,
    case_hostile_root_properties,
    case_fullscreen_under_window_manager,
    case_window_destroyed,
    case_connection_lost,
    case_server_killed_at_every_stage,
    case_colour_depths,
    case_without_shared_memory,
    case_on_xwayland,
    case_first_size_fits_with_window_manager,
    case_screen_smaller_than_picture,
    case_video_driver_from_environment,
    case_starts_nothing,
    case_no_display,
]


# Every case has its own deadline, so that a hanging one fails by name long before ctest's timeout (180 s),
# and the suite as a whole stops starting cases before that timeout too.
CASE_DEADLINE = 50.0
SUITE_DEADLINE = 165.0


class CaseTimeout(TestFailure):
    pass


def run_case(case, session, deadline):
    """Runs one case under its deadline: the alarm's exception goes through the case's own clean-up."""
    def on_alarm(_signum, frame):
        where = traceback.extract_stack(frame)
        inner = [f for f in where if os.path.dirname(os.path.abspath(f.filename)) == HERE]
        raise CaseTimeout("did not finish within %g s (at %s)" % (deadline, inner[-1].name if inner else "?"))

    previous = signal.signal(signal.SIGALRM, on_alarm)
    signal.setitimer(signal.ITIMER_REAL, deadline)
    try:
        case(session)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def end_on_signal(signum, _frame):
    # SystemExit runs every finally block and the sessions' clean-up on the way out.
    raise SystemExit("stopped by %s" % signal.Signals(signum).name)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--snapshot", required=True)
    parser.add_argument("-k", dest="only", help="run only the cases whose name contains one of these (a comma list)")
    parser.add_argument("--artifacts", help="where the captures of failed cases go (default: e2e-failures in the "
                        "current folder); emptied at the start")
    parser.add_argument("--case-deadline", type=float, default=CASE_DEADLINE, help="seconds each case may take")
    parser.add_argument("--valgrind", metavar="SUPPRESSIONS", help="run the game under valgrind's memcheck, "
                        "with these suppressions: every error and every kind of leak ends it with status 1")
    parser.add_argument("--slowdown", type=float, default=1, help="how many times longer every wait may take "
                        "(a game under valgrind)")
    args = parser.parse_args()
    global SUITE_DEADLINE
    SUITE_DEADLINE *= args.slowdown
    harness.STILL_SECONDS *= args.slowdown

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, end_on_signal)
    harness.ARTIFACTS_DIR = os.path.abspath(args.artifacts or "e2e-failures")
    shutil.rmtree(harness.ARTIFACTS_DIR, ignore_errors=True)

    suite_started = time.monotonic()
    game = os.path.abspath(args.game)
    if args.valgrind:
        # The harness starts the game by its path: a wrapper that runs it under valgrind.
        wrapper = os.path.join(tempfile.mkdtemp(prefix="crossnumber-valgrind-"), "crossnumber")
        with open(wrapper, "w") as f:
            f.write("#!/bin/sh\nexec %s -q --error-exitcode=1 --leak-check=full --show-leak-kinds=all "
                    "--errors-for-leak-kinds=all --suppressions=%s %s \"$@\"\n" % (
                        shutil.which("valgrind") or "valgrind", shlex.quote(os.path.abspath(args.valgrind)),
                        shlex.quote(game)))
        os.chmod(wrapper, 0o755)
        game = wrapper
    session = Session(game, os.path.abspath(args.snapshot))
    passed, failures = 0, []
    try:
        session.start()
        session.set_num_lock(False)
        for case in CASES:
            name = case.__name__[len("case_"):]
            if args.only and not any(part and part in name for part in args.only.split(",")):
                continue
            left = SUITE_DEADLINE - (time.monotonic() - suite_started)
            if left < 5:
                failures.append(name)
                print("FAIL %s: not started, the suite's %g s are up" % (name, SUITE_DEADLINE), flush=True)
                continue
            started = time.monotonic()
            try:
                run_case(case, session, min(args.case_deadline * args.slowdown, left))
            except TestFailure as failure:
                failures.append(name)
                print("FAIL %s (%.1f s): %s" % (name, time.monotonic() - started, failure), flush=True)
            except Exception:  # a harness fault counts as a failure of its case, the others still run
                failures.append(name)
                print("FAIL %s: %s" % (name, traceback.format_exc().strip()), flush=True)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (name, time.monotonic() - started), flush=True)
    except TestFailure as failure:
        failures.append("setup")
        print("FAIL setup: %s" % failure, flush=True)
    finally:
        session.close()
        if failures and os.path.isdir(harness.ARTIFACTS_DIR):
            print("captures of the failures are in " + harness.ARTIFACTS_DIR)
    print("%d passed, %d failed%s (%.1f s)" % (passed, len(failures), ": " + ", ".join(failures) if failures else "",
                                              time.monotonic() - suite_started))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
