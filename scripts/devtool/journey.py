"""A player's journey on the real programs: from the launcher through the login and the character select into the
world, with real clicks and keys at a display, against the stand-in server."""
import filecmp
import json
import math
import re
import shutil
import struct
import subprocess
import threading
import time

from . import build
from .sandbox import SCREEN, Sandbox, wait_for, windows_path
from .shell import BUILD, Failure

CLIENT_KEY = r"HKLM\Software\QEL\RE-Dadezo"
LAUNCHER = "^Login$"
OPTIONS = "^Ember Vow Options"
CLIENT = "^Ember Vow$"
# The sample account of the stand-in server.
ACCOUNT = ("tester", "secret")
# Windowed at 800 x 600 on the first adapter, so that the launcher starts the client without asking for a display
# record. The quality options are what the options program chooses by itself, and writes on OK, for the strongest class
# of machine with shaders, which is what Wine's adapter is taken for: shadows, view range High (terrain grid 7, view
# range case 3), textures and plants on, the plant grid 13, and water, the screen effect and weather on.
INIT_VALUE = struct.pack("<16i", 800, 600, 32, 0, 0, 0, *[0] * 10)
RENDER_OPTION = struct.pack("<23i", 1, 0, 13, 0, 0, 0, 0, 1, 1, 7, 1, 1, 0, 0, 0, 0, 1, 1, 3, 1, 1, 1, 0)
# The requests by which the stand-in's trace shows how far the client has come.
AUTH_PORT, GAME_PORT = 10210, 10400
ACCOUNT_LOGIN, USER_LOGIN, CHARACTER_LOGIN, OWN_MOVE = 1, 3, 8, 11
# Where the own character reports itself, in metres, as the stand-in prints it.
OWN_POSITION = re.compile(r"^Stand-in: own character at (\S+) (\S+) (\S+)$", re.M)
# Where the player installed the game: a folder whose name has a blank, as a player's folder often has; and, as a Korean
# player's often is, one whose name is Korean too.
GAME_FOLDER = "Ember Vow"
KOREAN_GAME_FOLDER = "엠버 바우 게임"
# A file of the sample's patch site whose name is Korean ("게임 안내.txt" in the Korean code page); the sample's version
# file, and the one that the launcher writes once it has brought a folder without it up to date.
KOREAN_FILE = "게임 안내.txt"
SAMPLE_VERSION, PATCHED_VERSION = "VersionInfo.dat", "versioninfo.dat"
# The world of the character select loads for a while, on an emulated machine for longer.
PATIENCE = 180
# How long a wait for the game that should go on is watched for ending.
STILL_WAITING = 3
# The login window's two fields, in the middle of the 800 x 600 window, and how many characters either takes.
ID_FIELD, PASSWORD_FIELD, FIELD_LENGTH = (420, 267), (420, 300), 20
# How many times the account is typed in, and how long each try waits for it to go out.
LOGIN_ATTEMPTS, LOGIN_PATIENCE = 3, 60
# How many times the walk holds W for three seconds before it gives up.
WALK_ROUNDS = 10
# The world fades in from black: its picture has settled when the mean brightness of two shots a second apart differs
# by less than this, and is above the second figure (a black screen does not change either).
SETTLED_CHANGE = 0.01
DARKEST_SETTLED = 0.1


def shipped_programs(preset):
    return [program.name for program in build.programs(preset, "shipped")]


def needed_targets(preset):
    return ["standin_server", *shipped_programs(preset)]


def assemble_game(preset, folder, install=build.SAMPLE_INSTALL):
    """The install with the programs in it, and nothing else: the folder that a player has just installed."""
    shutil.rmtree(folder, ignore_errors=True)
    update_game(preset, folder, install)


def update_game(preset, folder, install=build.SAMPLE_INSTALL):
    """Brings a player's folder up to date with the install and the programs, keeping what the game wrote there.

    A file of the install is copied in when the folder lacks it, or when the folder still has the copy made last time
    and the install's file has changed since. A file that the game rewrote (the saved options), or one that the install
    lacks (the screenshots), stays as the game left it. What was copied in is recorded beside the folder.
    """
    record = folder.with_name(f"{folder.name}.installed.json")
    try:
        copied = json.loads(record.read_text())
    except (OSError, ValueError):
        copied = {}
    now = {}
    folder.mkdir(parents=True, exist_ok=True)
    for source in sorted(install.rglob("*")):
        name = source.relative_to(install).as_posix()
        target = folder / name
        if source.is_dir():
            target.mkdir(exist_ok=True)
            continue
        last = copied.get(name)
        untouched = target.exists() and last is not None and last["copy"] == file_stamp(target)
        if not target.exists() or untouched and last["source"] != file_stamp(source):
            shutil.copy2(source, target)
        elif not untouched and not filecmp.cmp(source, target, shallow=False):
            # The game wrote it, or a folder from before the record was kept has it so: it stays the game's.
            continue
        now[name] = {"source": file_stamp(source), "copy": file_stamp(target)}
    # The programs are the build's: the folder always gets the ones last built.
    for name in shipped_programs(preset):
        program = next((BUILD / preset / "bin").glob(f"{name}.*"))
        if not (folder / program.name).exists() or file_stamp(folder / program.name) != file_stamp(program):
            shutil.copy2(program, folder)
    record.write_text(json.dumps(now))


def file_stamp(path):
    status = path.stat()
    return [status.st_size, status.st_mtime_ns]


def write_client_key(sandbox, game, keep_settings=False, options_first=False):
    """The registry values that the launcher and the client start with. Where the game is and which server it asks are
    written every time; with `keep_settings`, the display and window settings only where they are missing, since the
    options program and the client keep the player's there. With `options_first` the display settings that the options
    program writes are left to it, so that the launcher's first Start opens it, as it does for a new player."""
    place = [("Folder", "REG_SZ", windows_path(game)), ("Server", "REG_SZ", sandbox.address)]
    settings = [("WindowMode", "REG_DWORD", "1"), ("Width", "REG_DWORD", "800"), ("Height", "REG_DWORD", "600"),
                ("InitValue", "REG_BINARY", INIT_VALUE.hex()), ("RenderOption", "REG_BINARY", RENDER_OPTION.hex()),
                # The window layout that the options program starts a player with.
                ("Vertical", "REG_DWORD", "0"), ("ChatDlgType", "REG_DWORD", "1"), ("VisibleFlag", "REG_DWORD", "15")]
    if options_first:
        settings = [value for value in settings if value[0] not in ("InitValue", "RenderOption")]
    if keep_settings:
        present = client_key_values(sandbox)
        settings = [value for value in settings if value[0] not in present]
    for name, kind, value in place + settings:
        code, output = sandbox.run_program("reg", "add", CLIENT_KEY, "/v", name, "/t", kind, "/d", value, "/f")
        if code != 0:
            raise Failure(f"the registry value {name} could not be written: {output}")


def client_key_values(sandbox):
    """The values under the client's key, by name, as the registry tool prints them."""
    code, output = sandbox.run_program("reg", "query", CLIENT_KEY)
    return dict(re.findall(r"(?m)^\s+(\S+)\s+REG_\w+\s+(.*?)\s*$", output)) if code == 0 else {}


class Trip:
    """The stand-in server and the launcher in a sandbox, and a person at its display. Places are in a window's own
    pixels."""

    def __init__(self, sandbox, preset, game, screenshots, keep_settings=False, options_first=False):
        self._sandbox = sandbox
        self._screenshots = screenshots
        shutil.rmtree(screenshots, ignore_errors=True)
        screenshots.mkdir(parents=True)
        write_client_key(sandbox, game, keep_settings, options_first)
        self.trace = sandbox.new_log()
        self.server = sandbox.start_program(build.program_path(preset, "standin_server"), "--trace", "--patches",
                                            windows_path(build.SAMPLE_INSTALL / "PatchSite"), "--game",
                                            windows_path(build.SAMPLE_INSTALL), sandbox.address, log=self.trace)
        wait_for(lambda: "listens" in self.trace.read_text() or self.server.poll() is not None, "the stand-in server",
                 PATIENCE)
        if self.server.poll() is not None:
            raise Failure(self.trace.read_text().strip())
        # The client that the launcher starts writes here too.
        self._launcher_log = sandbox.new_log()
        self.launcher = sandbox.start_program(game / "Login.exe", cwd=game, log=self._launcher_log)

    def launcher_output(self, lines=40):
        """The last lines that Wine and the launcher printed, without the client's log lines, which begin with "["."""
        printed = self._launcher_log.read_text(errors="replace").splitlines()
        return "\n".join([line for line in printed if not line.startswith("[")][-lines:])

    def window(self, title):
        search = ["xdotool", "search", "--onlyvisible", "--name", title]
        return wait_for(lambda: subprocess.run(search, env=self._sandbox.env, capture_output=True, text=True).stdout.split(),
                        f"the window {title}", PATIENCE)[0]

    def click(self, title, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window(title), str(x), str(y), "click", "1"],
                       env=self._sandbox.env, check=True)

    def press(self, title, x, y):
        """A click slow enough for what reads the mouse once a frame, as the world does."""
        xdotool = ["xdotool", "mousemove", "--window", self.window(title), str(x), str(y), "sleep", "0.3", "mousedown",
                   "1", "sleep", "0.3", "mouseup", "1"]
        subprocess.run(xdotool, env=self._sandbox.env, check=True)

    def focus(self, title):
        # Wine takes keys only as real input, which goes to the focused window.
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window(title)], env=self._sandbox.env, check=True)

    def type(self, title, text):
        self.focus(title)
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self._sandbox.env, check=True)

    def key(self, title, *keys):
        self.focus(title)
        subprocess.run(["xdotool", "key", *keys], env=self._sandbox.env, check=True)

    def hold(self, title, key, seconds):
        self.focus(title)
        subprocess.run(["xdotool", "keydown", key, "sleep", str(seconds), "keyup", key], env=self._sandbox.env,
                       check=True)

    def pointer_to_corner(self):
        """The pointer to the screen's bottom right corner, where no window of the game lies."""
        width, height = (int(size) for size in SCREEN.split("x")[:2])
        subprocess.run(["xdotool", "mousemove", str(width - 1), str(height - 1)], env=self._sandbox.env, check=True)

    def key_where_the_pointer_is(self, *keys):
        """Keys pressed without first choosing a window: the display gives them to the one that it gives them to."""
        subprocess.run(["xdotool", "key", *keys], env=self._sandbox.env, check=True)

    def own_positions(self):
        return [tuple(map(float, found)) for found in OWN_POSITION.findall(self.trace.read_text())]

    def wait_until_gone(self, title):
        search = ["xdotool", "search", "--onlyvisible", "--name", title]
        wait_for(lambda: not subprocess.run(search, env=self._sandbox.env, capture_output=True, text=True).stdout.split(),
                 f"the window {title} to close", PATIENCE)

    def connections(self, port):
        return len(re.findall(rf"^Stand-in: connection on port {port}$", self.trace.read_text(), re.M))

    def requests(self, command, port):
        return len(re.findall(rf"^Stand-in: request {command} on port {port}$", self.trace.read_text(), re.M))

    def wait_for_request(self, command, port, what, after=0, patience=PATIENCE):
        """Until the stand-in has received more than `after` requests of the command."""
        wait_for(lambda: self.requests(command, port) > after, what, patience)

    def again_until_request(self, act, command, port, what, missed):
        """Does `act` again until the stand-in has received the command, as a player clicks again what a busy
        machine's client took too late; each try that sent nothing leaves the client's picture `missed`."""
        for _ in range(PATIENCE // 10):
            act()
            try:
                self.wait_for_request(command, port, what, patience=8)
                return
            except Failure:
                self.look(CLIENT, missed, settle=0)
        self.wait_for_request(command, port, what)

    def look(self, title, name, settle=2):
        window = self.window(title)
        # Nothing tells when another program has finished drawing.
        time.sleep(settle)
        self._sandbox.screenshot(self._screenshots / f"{name}.png", window)

    def look_settled(self, title, name):
        """A picture of a scene that fades in, once the fade has ended."""
        file = self._screenshots / f"{name}.png"
        last = None

        def settled():
            nonlocal last
            self.look(title, name, settle=1)
            now = brightness(file)
            done = last is not None and abs(now - last) < SETTLED_CHANGE and now > DARKEST_SETTLED
            last = now
            return done

        wait_for(settled, f"the picture {name} to settle", PATIENCE)


def brightness(picture):
    """The mean grey level of a picture, from 0 (black) to 1."""
    result = subprocess.run(["convert", picture, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"],
                            capture_output=True, text=True, check=True)
    return float(result.stdout)


def log_in(trip):
    """Types the sample account into the login window and sends it.

    Keys that reach a busy machine's client while it is still bringing the window up are lost, so a try that sends
    nothing is made again: a click into each field, its text rubbed out, the words typed anew.
    """
    name, password = ACCOUNT
    trip.type(CLIENT, name)
    trip.key(CLIENT, "Return")
    trip.type(CLIENT, password)
    trip.key(CLIENT, "Return")
    for attempt in range(1, LOGIN_ATTEMPTS + 1):
        try:
            return trip.wait_for_request(ACCOUNT_LOGIN, AUTH_PORT, "the account login", patience=LOGIN_PATIENCE)
        except Failure:
            if attempt == LOGIN_ATTEMPTS:
                raise
        trip.look(CLIENT, f"3-login-not-sent-{attempt}", settle=0)
        for field, text in ((ID_FIELD, name), (PASSWORD_FIELD, password)):
            trip.press(CLIENT, *field)
            trip.key(CLIENT, "End", *["BackSpace"] * FIELD_LENGTH)
            trip.type(CLIENT, text)
        trip.key(CLIENT, "Return")


def log_in_without_aiming(trip):
    """Types the account and a wrong password into the login window that has just opened, with the pointer in a
    corner of the screen away from it, and waits for the login to arrive; the refusal leaves the login window open.

    Keys that reach a busy machine's client while it is still bringing the window up are lost, so the words are typed
    again until one try has sent them: each Return moves from the ID to the password or logs in.
    """
    trip.pointer_to_corner()
    for attempt in range(1, LOGIN_ATTEMPTS + 1):
        trip.key_where_the_pointer_is(*ACCOUNT[0], "Return", *"wrong", "Return")
        try:
            return trip.wait_for_request(ACCOUNT_LOGIN, AUTH_PORT, "the account login typed with the pointer away",
                                         patience=LOGIN_PATIENCE)
        except Failure:
            trip.look(CLIENT, f"3-login-not-sent-{attempt}", settle=0)
            if attempt == LOGIN_ATTEMPTS:
                raise


def close_options(trip, name):
    trip.look(OPTIONS, name)
    trip.key(OPTIONS, "Escape")
    trip.wait_until_gone(OPTIONS)


def travel(trip, *, visit_options=False, patched_folder=None):
    """From the launcher into the world, until the client reports the own character's position from there.

    With `patched_folder` the launcher first brings that folder up to date, and Start then runs the options program
    before the client, as it does after every patch.
    """
    trip.look(LAUNCHER, "1-launcher")
    if visit_options:
        trip.click(LAUNCHER, 275, 554)
        close_options(trip, "2-options")
    if patched_folder:
        # The launcher writes the version last, once every file is in place.
        wait_for((patched_folder / PATCHED_VERSION).exists, "the patch", PATIENCE)
        trip.look(LAUNCHER, "1-patched")
    # The first server, then Start.
    trip.click(LAUNCHER, 570, 63)
    trip.click(LAUNCHER, 560, 335)
    if patched_folder:
        close_options(trip, "2-options-after-patch")
    # The login scene connects to the authentication server as it comes; its window then fades in.
    wait_for(lambda: trip.connections(AUTH_PORT) > 0, "the login scene", PATIENCE)
    trip.look_settled(CLIENT, "3-login")
    log_in(trip)
    trip.look(CLIENT, "4-server-choice")
    # "Show" lists the servers; the first one, Choose, and the confirmation's second button send the choice. On a busy
    # machine the list or the confirmation can come after the click meant for it: the choice is made again until the
    # user login goes out.
    trip.click(CLIENT, 476, 314)

    def choose_server():
        trip.click(CLIENT, 306, 227)
        trip.click(CLIENT, 472, 431)
        trip.look(CLIENT, "5-confirmation")
        trip.click(CLIENT, 476, 314)

    trip.again_until_request(choose_server, USER_LOGIN, AUTH_PORT, "the user login", "5-not-yet-chosen")
    trip.look(CLIENT, "6-loading", settle=0)
    # The character select's world loads, and its camera flies in before a character can be chosen.
    time.sleep(10)
    trip.look(CLIENT, "7-character-select")

    # The first character stands in the middle of the stage; a click chooses it, and Start enters the world with it.
    def choose_character():
        trip.press(CLIENT, 422, 370)
        time.sleep(2)
        trip.click(CLIENT, 590, 572)

    trip.again_until_request(choose_character, CHARACTER_LOGIN, GAME_PORT, "the game login", "8-not-yet-chosen")
    # The own position goes out from the world's frames, once a second.
    trip.wait_for_request(OWN_MOVE, GAME_PORT, "the first frames in the world")
    trip.wait_for_request(OWN_MOVE, GAME_PORT, "more frames in the world", after=1)
    trip.look_settled(CLIENT, "9-world")


def walk(trip):
    """Holding W in the world walks the own character: the position that it reports moves.

    The character steps once per drawn frame, so a machine busy with other work walks it more slowly: W is held for a
    few seconds at a time until the character has gone a metre.
    """
    start = trip.own_positions()[-1]
    end = start
    for _ in range(WALK_ROUNDS):
        moves = trip.requests(OWN_MOVE, GAME_PORT)
        trip.hold(CLIENT, "w", 3)
        # The position goes out again within a second after the character stops.
        trip.wait_for_request(OWN_MOVE, GAME_PORT, "the moves after the walk", after=moves + 1)
        end = trip.own_positions()[-1]
        if math.dist((start[0], start[2]), (end[0], end[2])) >= 1:
            trip.look(CLIENT, "10-walked")
            return
    trip.look(CLIENT, "10-walked")
    raise Failure(f"holding W did not walk the character: it stayed at {end[0]}, {end[2]}")


def wait_for_game(sandbox, preset, launcher):
    """Until the last program of the game has ended; gives the launcher's exit code.

    The launcher closes itself once the client has started, and may have started the options program: the game has
    ended when the last of its programs has. The stand-in server is no program of the game.
    """
    code = launcher.wait()
    sandbox.wait_for_programs(f"{name}.exe" for name in shipped_programs(preset))
    return code


def make_game_wait(preset):
    """Gives a failure's text, or None when waiting for the game, as ./run does, lasted while the options program that
    the launcher started ran and while the client ran after the launcher had closed itself, and ended once the player
    had closed the client, with the stand-in server still running. On the way the player logs in, as ./run's player
    at a display without a window manager does: typing at once, with the pointer outside the client's window."""
    game = BUILD / "journey" / preset / "wait" / GAME_FOLDER
    assemble_game(preset, game)
    screenshots = BUILD / "captures" / f"game-wait-{preset}"
    try:
        with Sandbox(bits=32 if preset == "win32" else 64, for_a_person=True) as sandbox:
            trip = Trip(sandbox, preset, game, screenshots)
            ended = threading.Event()
            threading.Thread(target=lambda: (wait_for_game(sandbox, preset, trip.launcher), ended.set()),
                             daemon=True).start()
            trip.click(LAUNCHER, 275, 554)
            trip.look(OPTIONS, "1-options")
            if ended.wait(STILL_WAITING):
                return "the wait ended while the options program that the launcher had started was open"
            # The pointer is still on the launcher's Setup: the options, in front, have the keyboard all the same.
            trip.key_where_the_pointer_is("Escape")
            trip.wait_until_gone(OPTIONS)
            # The launcher has waited for the options program and takes a moment to answer again.
            trip.press(LAUNCHER, 570, 63)
            trip.press(LAUNCHER, 560, 335)
            wait_for(lambda: trip.connections(AUTH_PORT) > 0, "the client", PATIENCE)
            wait_for(lambda: trip.launcher.poll() is not None, "the launcher to close itself", PATIENCE)
            trip.look_settled(CLIENT, "2-client")
            log_in_without_aiming(trip)
            if ended.wait(STILL_WAITING):
                return "the wait ended while the client was running"
            # The player closes the client's window.
            trip.key(CLIENT, "alt+F4")
            if not ended.wait(PATIENCE):
                return "the wait went on after the player had closed the client"
            if trip.server.poll() is not None:
                return "the stand-in server ended with the game"
    except (Failure, OSError, subprocess.CalledProcessError) as failure:
        return f"{failure}; the screenshots are in {screenshots}"
    return None


def make_journey(preset, *, korean=False):
    """Gives a failure's text, or None when the client got into the world and walked there.

    The Korean journey starts in a folder with a Korean name that has not been patched yet: the launcher must first
    install every file of the patch site there, the one with a Korean name among them.
    """
    game = BUILD / "journey" / preset / (KOREAN_GAME_FOLDER if korean else GAME_FOLDER)
    assemble_game(preset, game)
    if korean:
        for name in (SAMPLE_VERSION, KOREAN_FILE):
            (game / name).unlink()
    screenshots = BUILD / "captures" / f"journey-{preset}{'-korean' if korean else ''}"
    try:
        with Sandbox(bits=32 if preset == "win32" else 64) as sandbox:
            trip = Trip(sandbox, preset, game, screenshots)
            travel(trip, patched_folder=game if korean else None)
            walk(trip)
            if korean and (game / KOREAN_FILE).read_bytes() != (build.SAMPLE_INSTALL / KOREAN_FILE).read_bytes():
                return f"the patch did not install {KOREAN_FILE} as the patch site has it"
            if trip.launcher.poll() not in (None, 0):
                return f"the launcher ended with {trip.launcher.returncode}, after printing:\n{trip.launcher_output()}"
    except (Failure, OSError, subprocess.CalledProcessError) as failure:
        return f"{failure}; the screenshots are in {screenshots}"
    return None
