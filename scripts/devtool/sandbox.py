"""A private Wine prefix, display, sound sink and loopback address, so that any number of runs can share a machine."""
import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from .setup import INTERFACE_LOCALE, PROGRAM_LOCALE
from .shell import CACHE, Failure, locked, run, say

WINE = "/usr/lib/wine/wine64"
WINE32 = "/usr/lib/wine/wine"
WINESERVER = "/usr/lib/wine/wineserver64"
WINE32_FILES = Path("/usr/lib/i386-linux-gnu/wine/i386-windows")
# Where Wine's own programs lie, such as its services and the desktop, which live on between the programs of a sandbox.
WINE_FOLDERS = ("/usr/lib/x86_64-linux-gnu/wine/", "/usr/lib/i386-linux-gnu/wine/")
# Every Wine process maps Wine's Unix library, and no other process does.
WINE_LIBRARY = "ntdll.so"
# How long a program left behind is given to end by itself after the program that started it has.
ENDING_TIME = 5
SCREEN = "1280x1024x24"
# DirectMusic does not start without an instrument collection, which Windows has and Wine lacks.
EMPTY_MIDI_INSTRUMENTS = b"RIFF\x10\0\0\0DLS colh\x04\0\0\0\0\0\0\0"
DISPLAY_MODES = [(800, 600), (1024, 768), (1280, 1024)]
# Wine draws the symbols of the caption buttons and scroll bars of the windows that it frames with this font, and finds
# it only in the prefix's font folder; without it they show the letters "0", "1" and "r".
WINE_SYMBOL_FONT = Path("/usr/share/wine/fonts/marlett.ttf")
# On a display without a window manager nobody hands a window of Wine's the keyboard: keys go to the window under the
# pointer, and those over the launcher while it waits for the options program reach it only once the options have
# closed. Told that there is none, Wine places these programs' windows and gives them the keyboard itself, as Windows
# gives it to the window in front.
PROGRAMS_PLACED_BY_WINE = ("Login.exe", "Optwerk.exe")
# A person at such a display types into the game's window too, wherever the pointer is, as on Windows. The tests
# address the game's window by its inside, which a window placed by Wine would move by the frame that Wine then draws.
PROGRAMS_PLACED_BY_WINE_FOR_A_PERSON = (*PROGRAMS_PLACED_BY_WINE, "Client.exe")
# Raised whenever _create_prefix sets up more, so that a template made before is made again.
PREFIX_SETUP = 2
# Wine maps the system's shared data page and its first thread's block at fixed low addresses. Without its preloader,
# which Debian does not ship, the kernel's randomised layout of the loader's own process now and then already holds one
# of them, and Wine ends at once with exit code 1 ("failed to map the shared user data"), before the program has run
# and, with WINEDEBUG=-all, without a word. Wine programs therefore start without that randomisation.
FIXED_LAYOUT = ["setarch", "-R"]
# The software renderer's rasterizer threads. With threads of its own, a GL call of Wine's Direct3D thread can wait on
# them: for a free batch once as many are queued as the renderer keeps, and for a batch's fence. A draw and a fence
# were seen never to return while every thread that Windows knows of stood idle, and the frame that waited for them
# then hung until the test's time limit. With none, the thread that hands a batch over draws it before the call
# returns, and no GL call waits on another thread. The speed targets were set with two, which ./bench keeps.
RASTERIZER_THREADS = "0"
BENCH_RASTERIZER_THREADS = "2"


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def runs_32_bit_programs():
    try:
        return subprocess.run(["/lib/ld-linux.so.2", "--version"], capture_output=True).returncode == 0
    except OSError:
        return False


def address_of_display(display):
    """No two sandboxes have the same display, so its number also gives each a loopback address of its own."""
    number = display.rpartition(":")[2].partition(".")[0]
    if not number.isdigit():
        return "127.0.0.1"
    return f"127.{1 + int(number) // 256}.{int(number) % 256}.1"


def has_window_manager(environment):
    """Whether a window manager that keeps the common desktop hints runs on the environment's display."""
    return subprocess.run(["xdotool", "get_desktop"], env=environment, capture_output=True).returncode == 0


def has_sound_server(environment):
    """Whether a sound server answers in the environment: the user's own, which a desktop's programs play through."""
    try:
        return subprocess.run(["pactl", "info"], env=environment, capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def locale_free(environment):
    """The environment without the user's own locale, which would otherwise decide the programs' code page."""
    return {name: value for name, value in environment.items()
            if name not in ("LANG", "LANGUAGE") and not name.startswith("LC_")}


def wait_for(condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)
    return result


def wine_processes(prefix):
    """The prefix's Wine processes, by id, each with the files that it maps. The wineserver maps no file of Wine's, and
    a sandbox's display and sound server, which share its environment, none either."""
    marker = f"WINEPREFIX={prefix}".encode()
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if marker not in (entry / "environ").read_bytes().split(b"\0"):
                continue
            mapped = {line.split(maxsplit=5)[5] for line in (entry / "maps").read_text().splitlines()
                      if len(line.split(maxsplit=5)) == 6}
        except (OSError, UnicodeDecodeError):
            continue
        if any(file.endswith("/" + WINE_LIBRARY) for file in mapped):
            found[int(entry.name)] = mapped
    return found


def own_programs(prefix):
    """The ids of the processes that run a program in the prefix other than Wine's own."""
    return [process for process, mapped in wine_processes(prefix).items()
            if any(file.lower().endswith(".exe") and not file.startswith(WINE_FOLDERS) for file in mapped)]


def refuse_prefix_in_use(prefix):
    """A kept prefix whose programs still run belongs to the run that started them: a sandbox closed on it would end
    them with its own, so none is opened, and nothing of theirs is ended."""
    if own_programs(prefix):
        raise Failure(f"The game of an earlier ./run still runs in {prefix}: close it first, then start again.")


class Sandbox:
    """Everything started through a sandbox ends when it is closed.

    With `on_desktop` the user's own display and sound server are used; a desktop without a sound server gets a sink of
    the sandbox's own, as the tests do, so that the game has sound there too. `prefix` names a prefix to keep between
    runs. `for_a_person` places the game's windows as a person at the display needs them, rather than as the tests
    address them.
    """

    def __init__(self, *, bits=64, on_desktop=False, prefix=None, for_a_person=False):
        self._bits = bits
        self._on_desktop = on_desktop
        self._for_a_person = for_a_person
        self._children = []
        self._kept_prefix = prefix

    def __enter__(self):
        if self._kept_prefix:
            refuse_prefix_in_use(self._kept_prefix)
        (CACHE / "sandboxes").mkdir(parents=True, exist_ok=True)
        self.folder = Path(tempfile.mkdtemp(dir=CACHE / "sandboxes"))
        self.prefix = self._kept_prefix or self.folder / "prefix"
        self.address = address_of_display(os.environ.get("DISPLAY", "")) if self._on_desktop else "127.0.0.1"
        # Without winedbg a crash ends the program with its exception code; with it, the exit code would be 0.
        self.env = dict(locale_free(os.environ), WINEPREFIX=str(self.prefix), WINELOADER=WINE, WINESERVER=WINESERVER,
                        WINEDEBUG=os.environ.get("WINEDEBUG", "-all"), LANG=PROGRAM_LOCALE,
                        LC_MESSAGES=INTERFACE_LOCALE,
                        WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d")
        try:
            if not self._on_desktop:
                self._start_display()
            if not self._on_desktop or not has_sound_server(self.env):
                self._start_sound()
            self._prepare_prefix()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *_):
        self._stop_wine()
        for child in reversed(self._children):
            self.stop(child)
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, command, log=None, env=None, **options):
        """Starts a Linux command. Output goes to a file, since Wine's own processes would hold a pipe open."""
        with open(log or os.devnull, "ab") as output:
            child = subprocess.Popen([str(word) for word in command], env={**self.env, **(env or {})},
                                     stdin=subprocess.DEVNULL, stdout=output, stderr=output, start_new_session=True,
                                     **options)
        self._children.append(child)
        return child

    def start_program(self, program, *arguments, env=None, **options):
        """Starts a Windows program of this sandbox's word size."""
        if self._bits == 64:
            return self.start([*FIXED_LAYOUT, WINE, program, *arguments], env=env, **options)
        emulator = [] if runs_32_bit_programs() else ["qemu-i386"]
        return self.start([*FIXED_LAYOUT, *emulator, WINE32, program, *arguments],
                          env={**(env or {}), "WINELOADERNOEXEC": "1"}, **options)

    def run_program(self, program, *arguments, **options):
        """Runs a Windows program to its end; gives the exit code and the output."""
        log = self.new_log()
        code = self.start_program(program, *arguments, log=log, **options).wait()
        return code, log.read_text(errors="replace")

    def running_programs(self, names):
        """The ids of this prefix's processes that run a Windows program with one of these file names.

        A process that another one started keeps the prefix in its environment. Its command line need not name its
        program (the launcher starts the client with its arguments alone), but the program's file is mapped into it.
        """
        wanted = {name.lower() for name in names}
        return [process for process, mapped in self.wine_processes().items()
                if {file.rsplit("/", 1)[-1].lower() for file in mapped} & wanted]

    def wine_processes(self):
        """This prefix's Wine processes, by id, each with the files that it maps."""
        return wine_processes(self.prefix)

    def programs_left_behind(self):
        """The ids of the processes that still run a program of its own in this prefix, other than Wine's, once they
        have had a moment to end: after a program has ended, those are what it left behind."""
        deadline = time.monotonic() + ENDING_TIME
        while (found := self._own_programs()) and time.monotonic() < deadline:
            time.sleep(0.1)
        return found

    def _own_programs(self):
        return own_programs(self.prefix)

    def renew(self):
        """Ends every Wine process of the sandbox and gives it a fresh prefix, booted, with the same display, sound
        sink and address: what a program left behind, its processes, its ports and its registry, are gone."""
        self._stop_wine()
        if not self._kept_prefix:
            shutil.rmtree(self.prefix, ignore_errors=True)
        self._prepare_prefix()

    def wait_for_programs(self, names):
        """Until no process of this prefix runs any of these programs."""
        names = list(names)
        while self.running_programs(names):
            time.sleep(0.5)

    def new_log(self):
        handle, name = tempfile.mkstemp(dir=self.folder, suffix=".log")
        os.close(handle)
        return Path(name)

    def stop(self, child):
        for how in (signal.SIGTERM, signal.SIGKILL):
            if child.poll() is None:
                os.killpg(child.pid, how)
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    pass

    def record_sound(self, file):
        """Appends all that reaches the sound sink to a file of 44100 Hz 16-bit stereo samples."""
        with open(file, "wb") as output:
            child = subprocess.Popen(["parec", "-d", "sink.monitor", "--raw", "--format=s16le", "--rate=44100",
                                      "--channels=2", "--latency-msec=30"], env=self.env, stdout=output,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        self._children.append(child)
        wait_for(lambda: file.stat().st_size, "the sound recording")
        return child

    def screenshot(self, file, window):
        dump = self.folder / "screen.xwd"
        run(["xwd", "-id", window, "-silent", "-out", dump], env=self.env, quiet=True)
        run(["convert", dump, file], quiet=True)

    def _start_display(self):
        reader, writer = os.pipe()
        self.start(["Xvfb", "-displayfd", writer, "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
                   pass_fds=[writer])
        os.close(writer)
        with os.fdopen(reader) as answer:
            number = answer.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.address = address_of_display(f":{number}")
        self.env.update(DISPLAY=f":{number}", LIBGL_ALWAYS_SOFTWARE="1",
                        LP_NUM_THREADS=RASTERIZER_THREADS)
        for width, height in DISPLAY_MODES:
            name = f"{width}x{height}@60"
            timing = [width * height * 60 / 1e6, *[width] * 4, *[height] * 4]
            run(["xrandr", "--newmode", name, *timing], env=self.env, quiet=True)
            run(["xrandr", "--addmode", "screen", name], env=self.env, quiet=True)
        run(["xrandr", "--output", "screen", "--mode", name], env=self.env, quiet=True)

    def _start_sound(self):
        home = self.folder / "pulse"
        socket = self.folder / "sound"
        self.start(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm",
                    "-L", "module-null-sink sink_name=sink rate=44100 channels=2 format=s16le norewinds=1",
                    "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1"],
                   env={"PULSE_RUNTIME_PATH": str(home), "PULSE_STATE_PATH": str(home), "HOME": str(self.folder)})
        wait_for(socket.exists, "PulseAudio")
        self.env["PULSE_SERVER"] = f"unix:{socket}"

    def _prepare_prefix(self):
        if not self.prefix.exists():
            self.prefix.parent.mkdir(parents=True, exist_ok=True)
            template = self._template()
            if subprocess.run(["cp", "-al", template, self.prefix], capture_output=True).returncode != 0:
                shutil.rmtree(self.prefix, ignore_errors=True)
                run(["cp", "-a", template, self.prefix])
            # Wine rewrites these in place, which would reach the template through the hard links.
            for file in [*template.glob("*.reg"), template / ".update-timestamp"]:
                (self.prefix / file.name).unlink()
                shutil.copy2(file, self.prefix)
            # 32-bit programs find their system folder in syswow64.
            for system in ("system32", "syswow64"):
                if (self.prefix / "drive_c/windows" / system).is_dir():
                    drivers = self.prefix / "drive_c/windows" / system / "drivers"
                    drivers.mkdir(exist_ok=True)
                    (drivers / "gm.dls").unlink(missing_ok=True)
                    (drivers / "gm.dls").write_bytes(EMPTY_MIDI_INSTRUMENTS)
        self._provide_fonts()
        self._boot()
        if self._kept_prefix or self._for_a_person:
            self._place_windows(managed=self._on_desktop and has_window_manager(self.env),
                                programs=PROGRAMS_PLACED_BY_WINE_FOR_A_PERSON if self._for_a_person
                                else PROGRAMS_PLACED_BY_WINE)

    def _provide_fonts(self):
        """Links Wine's own symbol font into the prefix, also into a kept one made before it was provided."""
        fonts = self.prefix / "drive_c/windows/Fonts"
        link = fonts / WINE_SYMBOL_FONT.name
        if WINE_SYMBOL_FONT.exists() and fonts.is_dir() and not link.exists():
            link.unlink(missing_ok=True)
            link.symlink_to(WINE_SYMBOL_FONT)

    def _template(self):
        # The name changes with Wine and with what _create_prefix sets up.
        template = CACHE / f"prefix{self._bits}-{int(Path(WINE).stat().st_mtime)}-{PREFIX_SETUP}"
        if not template.exists():
            with locked("prefix"):
                if not template.exists():
                    say(f"Creating a Wine prefix for {self._bits}-bit programs")
                    self._create_prefix()
                    shutil.move(self.prefix, template)
        return template

    def _create_prefix(self):
        self.prefix.mkdir()
        self._boot()
        if self._bits == 32:
            system = self.prefix / "drive_c/windows/syswow64"
            system.mkdir(exist_ok=True)
            for file in WINE32_FILES.iterdir():
                if not (system / file.name).exists():
                    (system / file.name).symlink_to(file)
            self.run_program(system / "regsvr32.exe", "/s", "mmdevapi.dll", "dsound.dll", "dinput8.dll")
        # A sandbox's own display has no window manager; only a kept prefix may meet one.
        self._place_windows(managed=False)
        self._stop_wine()

    def _place_windows(self, *, managed, programs=PROGRAMS_PLACED_BY_WINE):
        """Tells Wine whether the display has a window manager for the programs. The template is told once; a kept
        prefix again each time, since the same one may be used on another display."""
        value = "-" if managed else '"N"'
        settings = self.folder / "windows.reg"
        settings.write_text("Windows Registry Editor Version 5.00\n" + "".join(
            f"\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\{program}\\X11 Driver]\n\"Managed\"={value}\n"
            for program in programs))
        code, output = self.run_program("reg", "import", windows_path(settings))
        if code != 0:
            raise Failure(f"Wine could not be told about the window manager: {output}")

    def _boot(self):
        self.start([WINESERVER, "-p"]).wait()
        if self.start([*FIXED_LAYOUT, WINE, "cmd", "/c", "exit"]).wait() != 0:
            raise Failure("Wine did not start")

    def _stop_wine(self):
        """Ends the wineserver and every process of it; a process that the server no longer reaches is killed."""
        if self.prefix.exists():
            for option in ("-k", "-w"):
                with contextlib.suppress(subprocess.TimeoutExpired):
                    subprocess.run([WINESERVER, option], env=self.env, capture_output=True, timeout=60)
        for process in self.wine_processes():
            with contextlib.suppress(ProcessLookupError):
                os.kill(process, signal.SIGKILL)
