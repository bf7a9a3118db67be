"""Installs the Debian packages and cross-builds the libraries that a build needs."""
import hashlib
import os
import re
import shutil
import subprocess
from pathlib import Path

from .shell import CACHE, JOBS, ROOT, Failure, locked, run, say

# Wine draws 3D into a window that has child windows (the client's text boxes are native edits) through the X Composite
# extension. Without libxcomposite1 it falls back to a pixmap, and with many programs at once some ended with X's
# "BadWindow". fonts-wine, which Debian's Wine only recommends, holds the symbol font of Wine's own caption buttons and
# scroll bars (see sandbox.py).
PACKAGES = """
    bison ccache cmake dpkg-dev g++ googletest libboost-dev libz-mingw-w64-dev ninja-build
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
    fonts-nanum fonts-wine imagemagick libgl1 libgl1-mesa-dri libxcomposite1 locales pulseaudio pulseaudio-utils
    wine wine64 x11-apps x11-xserver-utils xdotool xvfb
""".split()
HOST_PACKAGES = """
    clang-14 clang-format-14 libclang-rt-14-dev llvm-14
    liblua5.1-0-dev liblzo2-dev libogg-dev libvorbis-dev libzip-dev zlib1g-dev
""".split()
WIN32_RUN_PACKAGES = ["libgl1:i386", "libgl1-mesa-dri:i386", "libxcomposite1:i386", "qemu-user", "wine32:i386"]
# Every Windows program runs in this locale, so that its code page is the Korean one, as on a Korean player's machine.
# Without it Wine falls back to one that cannot name a file in Korean.
PROGRAM_LOCALE = "ko_KR.UTF-8"
# Wine takes the language of its own words (a system message box's buttons, its dialogs) from the messages' locale,
# which leaves the code page alone: an English player can answer "OK or Cancel?".
INTERFACE_LOCALE = "en_US.UTF-8"
LOCALE_LIST = Path("/etc/locale.gen")
SOURCE_PACKAGES = ["benchmark", "libjpeg-turbo", "libogg", "libvorbis", "libzip", "lua5.1", "lzo2"]


def as_root(*command):
    if os.geteuid() != 0 and not shutil.which("sudo"):
        raise Failure("installing packages needs root or sudo")
    prefix = [] if os.geteuid() == 0 else ["sudo"]
    run([*prefix, "env", "DEBIAN_FRONTEND=noninteractive", *command], quiet=True)


def missing_packages(names):
    if not shutil.which("dpkg-query"):
        raise Failure("these scripts need Debian 12: dpkg-query was not found")
    listing = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status} ${Package} ${Architecture}\n"],
                             capture_output=True, text=True).stdout
    installed = {f"{name}:i386" if architecture == "i386" else name
                 for status, name, architecture in map(str.split, listing.splitlines()) if status == "installed"}
    return [name for name in names if name not in installed]


def install_packages(names):
    if not missing_packages(names):
        return
    with locked("packages"):
        missing = missing_packages(names)
        if not missing:
            return
        say(f"Installing {' '.join(missing)} (this can take a few minutes)")
        if any(name.endswith(":i386") for name in missing):
            as_root("dpkg", "--add-architecture", "i386")
        as_root("apt-get", "update")
        as_root("apt-get", "install", "-y", "--no-install-recommends", *missing)


def has_locale(name):
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    # "locale -a" writes "ko_KR.utf8" for "ko_KR.UTF-8".
    wanted = name.lower().replace("-", "")
    return any(entry.lower().replace("-", "") == wanted for entry in listed)


def make_locale(name):
    """Generates the locale once, through the machine's own list of locales, as Debian does."""
    if has_locale(name):
        return
    with locked("locales"):
        if has_locale(name):
            return
        say(f"Generating the locale {name}")
        line = f"{name} {name.split('.')[-1]}"
        listed = LOCALE_LIST.read_text().splitlines() if LOCALE_LIST.exists() else []
        if line not in listed:
            # Debian's list names every locale in a comment; the commented line is left as it is.
            as_root("sh", "-c", f"echo '{line}' >> {LOCALE_LIST}")
        as_root("locale-gen", "--keep-existing")
        if not has_locale(name):
            raise Failure(f"the locale {name} could not be generated")


def source_list():
    """The machine's own Debian archives as deb-src lines."""
    listing = run(["apt-get", "indextargets", "--no-release-info", "--format", "$(REPO_URI) $(RELEASE) $(COMPONENT)",
                   "Identifier: Packages"], quiet=True)
    lines = {f"deb-src {line}\n" for line in listing.splitlines()
             if re.fullmatch(r"\S+ (bookworm|oldstable|stable)(-updates|-security)? main", line)}
    if not lines:
        raise Failure("no Debian 12 archive was found in apt's sources")
    return "".join(sorted(lines))


def fetch_sources():
    """Unpacks Debian's source packages, patches applied, without touching the machine's apt state."""
    sources = CACHE / "sources"
    missing = [name for name in SOURCE_PACKAGES if not (sources / name).is_dir()]
    if not missing:
        return sources
    say(f"Fetching the sources of {' '.join(missing)}")
    work = CACHE / "download"
    shutil.rmtree(work, ignore_errors=True)
    for folder in (work / "parts", work / "lists/partial", sources):
        folder.mkdir(parents=True, exist_ok=True)
    (work / "parts/sources.list").write_text(source_list())
    apt = ["apt-get", "-o", "Dir::Etc::SourceList=/dev/null", "-o", f"Dir::Etc::SourceParts={work / 'parts'}",
           "-o", f"Dir::State::Lists={work / 'lists'}", "-o", f"Dir::Cache={work}"]
    run([*apt, "update"], quiet=True)
    for name in missing:
        (work / name).mkdir()
        run([*apt, "source", "--only-source", name], quiet=True, cwd=work / name)
        next(path for path in (work / name).iterdir() if path.is_dir()).rename(sources / name)
    shutil.rmtree(work)
    return sources


def build_libraries(preset):
    """Cross-builds the third-party libraries for win32 or win64 into the cache, once per recipe."""
    recipe = ROOT / "cmake/thirdparty"
    digest = hashlib.sha256(b"".join(path.read_bytes() for path in sorted(recipe.iterdir()))).hexdigest()
    prefix = CACHE / "libraries" / preset
    stamp = prefix / f"built-{digest[:16]}"
    if stamp.exists():
        return
    with locked("libraries"):
        if stamp.exists():
            return
        sources = fetch_sources()
        say(f"Building the third-party libraries for {preset}")
        work = CACHE / "libraries" / f"{preset}-build"
        shutil.rmtree(work, ignore_errors=True)
        run(["cmake", "-S", recipe, "-B", work, "-G", "Ninja", f"-DSOURCES={sources}", "-DCMAKE_BUILD_TYPE=Release",
             f"-DCMAKE_INSTALL_PREFIX={prefix}", f"-DCMAKE_TOOLCHAIN_FILE={ROOT / f'cmake/toolchains/{preset}.cmake'}"],
            quiet=True)
        run(["cmake", "--build", work, "-j", JOBS, "--target", "install"], quiet=True)
        shutil.rmtree(work)
        stamp.touch()


def prepare(presets):
    install_packages(PACKAGES + (HOST_PACKAGES if "host" in presets else []))
    make_locale(PROGRAM_LOCALE)
    make_locale(INTERFACE_LOCALE)
    for preset in presets:
        if preset != "host":
            build_libraries("win32" if preset == "win32" else "win64")
