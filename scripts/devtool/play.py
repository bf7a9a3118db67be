"""./run: starts the launcher on the sample install, against the stand-in server."""
import argparse
import os
import shutil
import subprocess
import time

from . import build, setup
from .sandbox import Sandbox, wait_for, windows_path
from .shell import BUILD, Failure, run, say

GAME = BUILD / "play/game"
PREFIX = BUILD / "play/prefix"
SCREENSHOTS = BUILD / "play/screenshots"
CLIENT_KEY = r"HKLM\Software\QEL\RE-Dadezo"
LAUNCHER = "^Login$"
OPTIONS = "^Ember Vow Options"


def assemble_game():
    """The sample install with the programs in it: the folder that a player would have."""
    shipped = [program.name for program in build.programs("win64", "shipped")]
    build.build("win64", ["sample", "standin_server", *shipped])
    build.write_sample_install()
    shutil.copytree(build.SAMPLE_INSTALL, GAME, dirs_exist_ok=True)
    for name in shipped:
        shutil.copy(next((BUILD / "win64/bin").glob(f"{name}.*")), GAME)


def start_launcher(sandbox):
    for name, value in (("Folder", windows_path(GAME)), ("Server", sandbox.address)):
        code, output = sandbox.run_program("reg", "add", CLIENT_KEY, "/v", name, "/d", value, "/f")
        if code != 0:
            raise Failure(f"the registry value {name} could not be written: {output}")

    log = sandbox.new_log()
    server = sandbox.start_program(build.program_path("win64", "standin_server"), "--patches",
                                   windows_path(build.SAMPLE_INSTALL / "PatchSite"), sandbox.address, log=log)
    wait_for(lambda: "listens" in log.read_text() or server.poll() is not None, "the stand-in server")
    if server.poll() is not None:
        raise Failure(log.read_text().strip())
    return sandbox.start_program(GAME / "Login.exe", cwd=GAME)


class Tour:
    """Plays a person at the virtual display. Places are in a window's own pixels."""

    def __init__(self, sandbox):
        self._sandbox = sandbox
        shutil.rmtree(SCREENSHOTS, ignore_errors=True)
        SCREENSHOTS.mkdir(parents=True)

    def window(self, title):
        search = ["xdotool", "search", "--onlyvisible", "--name", title]
        return wait_for(lambda: subprocess.run(search, env=self._sandbox.env, capture_output=True, text=True).stdout.split(),
                        f"the window {title}")[0]

    def click(self, title, x, y):
        run(["xdotool", "mousemove", "--window", self.window(title), x, y, "click", "1"], env=self._sandbox.env)

    def look(self, title, name):
        window = self.window(title)
        # Nothing tells when another program has finished drawing.
        time.sleep(2)
        self._sandbox.screenshot(SCREENSHOTS / f"{name}.png", window)


def take_tour(sandbox):
    tour = Tour(sandbox)
    tour.look(LAUNCHER, "1-launcher")
    tour.click(LAUNCHER, 275, 554)
    tour.look(OPTIONS, "2-options")
    print(f"There is no display, so a tour ran on a virtual one. Its screenshots are in {SCREENSHOTS}")


def main(arguments):
    argparse.ArgumentParser(prog="./run").parse_args(arguments)
    setup.prepare(["win64"])
    assemble_game()

    on_desktop = bool(os.environ.get("DISPLAY"))
    with Sandbox(on_desktop=on_desktop, prefix=PREFIX if on_desktop else None) as sandbox:
        say("Starting the stand-in server and the launcher")
        # TODO(L): wait for the client too, and take the tour on through login and character select.
        print("The client is not there yet, so Start has nothing to start.", flush=True)
        launcher = start_launcher(sandbox)
        if on_desktop:
            return launcher.wait()
        take_tour(sandbox)
    return 0
