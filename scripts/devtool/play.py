"""./run: starts the launcher on the sample install, against the stand-in server."""
import argparse
import os

from . import build, journey, setup
from .sandbox import Sandbox, refuse_prefix_in_use
from .shell import BUILD, say

GAME = BUILD / "play" / journey.GAME_FOLDER
PREFIX = BUILD / "play/prefix"
SCREENSHOTS = BUILD / "play/screenshots"


def main(arguments):
    argparse.ArgumentParser(prog="./run").parse_args(arguments)
    on_desktop = bool(os.environ.get("DISPLAY"))
    return play(GAME, PREFIX if on_desktop else None)


def play(game, prefix):
    """Plays the game folder `game`; with a `prefix` to keep, on the user's display for a person, and otherwise as a
    tour on a virtual one."""
    on_desktop = prefix is not None
    # The game of an earlier ./run that still runs has its programs and files open in the game folder, which the build
    # and the update below would write into.
    if prefix is not None:
        refuse_prefix_in_use(prefix)
    setup.prepare(["win64"])
    build.build("win64", ["sample", *journey.needed_targets("win64")])
    build.write_sample_install()
    journey.update_game("win64", game)

    with Sandbox(on_desktop=on_desktop, prefix=prefix, for_a_person=on_desktop) as sandbox:
        say("Starting the stand-in server and the launcher")
        print(f"The sample account is {journey.ACCOUNT[0]!r} with the password {journey.ACCOUNT[1]!r}.", flush=True)
        # A person at a display meets the options program at the first Start, as a new player does; the tour
        # visits it by Setup instead.
        trip = journey.Trip(sandbox, "win64", game, SCREENSHOTS, keep_settings=True, options_first=on_desktop)
        if on_desktop:
            return journey.wait_for_game(sandbox, "win64", trip.launcher)
        # Without a display, a person is played at a virtual one, all the way into the world.
        journey.travel(trip, visit_options=True)
        print(f"There is no display, so a tour ran on a virtual one. Its screenshots are in {SCREENSHOTS}")
    return 0
