"""./run: starts the launcher on the sample install, against the stand-in server."""
import argparse
import os
import shutil
import struct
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
CLIENT = "^Ember Vow$"
# The sample account of the stand-in server.
ACCOUNT = ("tester", "secret")
# Windowed at 800 x 600 on the first adapter; the display record and the quality options are what the options program
# writes by default, so that the launcher starts the client without asking for them.
INIT_VALUE = struct.pack("<16i", 800, 600, 32, 0, 0, 0, *[0] * 10)
RENDER_OPTION = struct.pack("<23i", 1, 0, 9, 0, 0, 0, 0, 0, 1, 7, 1, 1, 0, 0, 0, 0, 1, 1, 4, 1, 0, 0, 0)


def assemble_game():
    """The sample install with the programs in it: the folder that a player would have."""
    shipped = [program.name for program in build.programs("win64", "shipped")]
    build.build("win64", ["sample", "standin_server", *shipped])
    build.write_sample_install()
    shutil.copytree(build.SAMPLE_INSTALL, GAME, dirs_exist_ok=True)
    for name in shipped:
        shutil.copy(next((BUILD / "win64/bin").glob(f"{name}.*")), GAME)


def write_client_key(sandbox):
    values = [("Folder", "REG_SZ", windows_path(GAME)), ("Server", "REG_SZ", sandbox.address),
              ("WindowMode", "REG_DWORD", "1"), ("Width", "REG_DWORD", "800"), ("Height", "REG_DWORD", "600"),
              ("InitValue", "REG_BINARY", INIT_VALUE.hex()), ("RenderOption", "REG_BINARY", RENDER_OPTION.hex())]
    for name, kind, value in values:
        code, output = sandbox.run_program("reg", "add", CLIENT_KEY, "/v", name, "/t", kind, "/d", value, "/f")
        if code != 0:
            raise Failure(f"the registry value {name} could not be written: {output}")


def start_launcher(sandbox):
    write_client_key(sandbox)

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

    def focus(self, title):
        # Wine takes keys only as real input, which goes to the focused window.
        run(["xdotool", "windowfocus", "--sync", self.window(title)], env=self._sandbox.env)

    def type(self, title, text):
        self.focus(title)
        run(["xdotool", "type", "--delay", "60", text], env=self._sandbox.env)

    def key(self, title, key):
        self.focus(title)
        run(["xdotool", "key", key], env=self._sandbox.env)

    def wait_until_gone(self, title):
        search = ["xdotool", "search", "--onlyvisible", "--name", title]
        wait_for(lambda: not subprocess.run(search, env=self._sandbox.env, capture_output=True, text=True).stdout.split(),
                 f"the window {title} to close")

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
    tour.key(OPTIONS, "Escape")
    tour.wait_until_gone(OPTIONS)
    # The first server, then Start.
    tour.click(LAUNCHER, 570, 63)
    tour.click(LAUNCHER, 560, 335)
    tour.look(CLIENT, "3-login")
    name, password = ACCOUNT
    tour.type(CLIENT, name)
    tour.key(CLIENT, "Return")
    tour.type(CLIENT, password)
    tour.key(CLIENT, "Return")
    tour.look(CLIENT, "4-server-choice")
    # "Show" lists the servers; the first one, Choose, and the confirmation's second button send the choice.
    tour.click(CLIENT, 476, 314)
    tour.click(CLIENT, 306, 227)
    tour.click(CLIENT, 472, 431)
    tour.look(CLIENT, "5-confirmation")
    tour.click(CLIENT, 476, 314)
    tour.look(CLIENT, "6-loading")
    # The character select's world takes a while to load.
    time.sleep(8)
    tour.look(CLIENT, "7-character-select")
    print(f"There is no display, so a tour ran on a virtual one. Its screenshots are in {SCREENSHOTS}")


def main(arguments):
    argparse.ArgumentParser(prog="./run").parse_args(arguments)
    setup.prepare(["win64"])
    assemble_game()

    on_desktop = bool(os.environ.get("DISPLAY"))
    with Sandbox(on_desktop=on_desktop, prefix=PREFIX if on_desktop else None) as sandbox:
        say("Starting the stand-in server and the launcher")
        print(f"The sample account is {ACCOUNT[0]!r} with the password {ACCOUNT[1]!r}.", flush=True)
        launcher = start_launcher(sandbox)
        if on_desktop:
            return launcher.wait()
        take_tour(sandbox)
    return 0
