"""Checks of the source tree itself."""
import json
import re
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from .runner import Result
from .shell import BUILD, JOBS, ROOT

# A file may include from its own row and from the rows above it.
LAYERS = [
    ["common/base"],
    ["common/platform"],
    ["common/net"],
    ["client/net"],
    ["client/script"],
    ["client/gamedata"],
    ["client/engine/graphics"],
    ["client/engine/sound"],
    ["client/engine/world", "client/engine/character", "client/engine/effect"],
    ["glyphkit"],
    ["client/gui"],
    ["client/game", "client/ui", "client/scene", "client/core"],
    ["client/program"],
    ["login"],
    ["optwerk"],
    ["tools/sample"],
    ["tools/standin"],
    ["tests"],
    ["benchmarks"],
]
WINDOWS_HEADERS = re.compile(r"(windows|winsock2?|wininet|mmsystem|objbase|d3d8\w*|dsound|dinput|imm)\.h")


def source_files():
    return sorted(path for top in {folder.split("/")[0] for row in LAYERS for folder in row}
                  for path in (ROOT / top).rglob("*") if path.suffix in (".cpp", ".h", ".inl"))


def layer_of(path):
    return next((rank for rank, row in enumerate(LAYERS) for folder in row if path.startswith(folder + "/")), None)


def is_portable(path):
    lists = target_list(path)
    return lists.parent != ROOT and re.search(r"game_library\([^)]*\bPORTABLE\b", lists.read_text()) is not None


def target_list(path):
    """The CMakeLists.txt of the target that compiles the file: the nearest one above it."""
    return next(folder / "CMakeLists.txt" for folder in path.parents if (folder / "CMakeLists.txt").exists())


def include_faults(path):
    name = path.relative_to(ROOT).as_posix()
    if layer_of(name) is None:
        yield f"{name}: is in no layer"
        return
    if path.suffix == ".cpp" and target_list(path).parent == ROOT:
        yield f"{name}: no target compiles it: give its folder a CMakeLists.txt, or put it in a folder that has one"
    portable = is_portable(path)
    for quote, header in re.findall(r'(?m)^\s*#\s*include\s*(["<])([^">]+)', path.read_text(errors="replace")):
        if header.startswith(".."):
            yield f"{name}: {header} is not named from the root"
        elif (layer_of(header) or 0) > layer_of(name):
            yield f"{name}: includes {header} from a higher layer"
        elif portable and quote == "<" and WINDOWS_HEADERS.fullmatch(header):
            yield f"{name}: is portable but includes {header}"
        elif portable and (ROOT / header).is_file() and not is_portable(ROOT / header):
            yield f"{name}: is portable but includes {header}, which is not"


def check_includes():
    faults = [fault for path in source_files() for fault in include_faults(path)]
    return Result("include direction", not faults, "\n".join(faults))


# On Windows the storage of a thread's thread_local objects can be freed, as the thread ends, before their destructors
# have run; so a thread_local may only be a pointer or a number, or an array of them, which have none.
THREAD_LOCAL = re.compile(r"\bthread_local\b([^;=({]*)")
# Comments, and the string and character literals that could hold what looks like a comment or a declaration. A quote
# after a digit separates digits.
COMMENTS_AND_LITERALS = re.compile(r'R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|'
                                   r"(?<![0-9A-Fa-f])'(?:\\.|[^'\\\n])*'|//[^\n]*|/\*.*?\*/", re.S)
QUALIFIERS = re.compile(r"\b(static|constinit|const|volatile|inline)\b")
ARRAY_EXTENTS = re.compile(r"\s*(\[[^\]]*\]\s*)+$")
BUILT_IN_NUMBER = r"((un)?signed|short|long|int|char|wchar_t|char(8|16|32)_t|bool|float|double)"
NUMBERS = re.compile(rf"{BUILT_IN_NUMBER}( {BUILT_IN_NUMBER})*|"
                     r"(std::)?(u?int(_least|_fast)?(8|16|32|64)_t|u?int(ptr|max)_t|size_t|ptrdiff_t)")


def without_comments_and_literals(code):
    """The code with its comments and literals emptied, and with its lines where they were."""
    return COMMENTS_AND_LITERALS.sub(lambda found: "\n" * found.group().count("\n"), code)


def thread_local_faults(path):
    name = path.relative_to(ROOT).as_posix()
    code = without_comments_and_literals(path.read_text(errors="replace"))
    for found in THREAD_LOCAL.finditer(code):
        declaration = ARRAY_EXTENTS.sub("", " ".join(QUALIFIERS.sub(" ", found.group(1)).split()))
        kind = re.sub(r"\s*\b\w+$", "", declaration)
        if not kind.endswith("*") and not NUMBERS.fullmatch(kind):
            line = code.count("\n", 0, found.start()) + 1
            yield (f"{name}:{line}: thread_local {kind or declaration}: on Windows its memory can be freed before its "
                   "destructor runs; take per-thread memory from CThreadScratch (common/base/ThreadScratch.h), or keep "
                   "a pointer or a number")


def check_thread_locals():
    faults = [fault for path in source_files() for fault in thread_local_faults(path)]
    return Result("thread-local objects", not faults, "\n".join(faults))


def check_format():
    def unformatted(files):
        result = subprocess.run(["clang-format-14", "--dry-run", "-Werror", "--ferror-limit=1", *files],
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
        return result.returncode, result.stderr

    files = source_files()
    with ThreadPoolExecutor(JOBS) as pool:
        results = list(pool.map(unformatted, [files[i:i + 50] for i in range(0, len(files), 50)]))
    return Result("format", not any(code for code, _ in results), "".join(text for _, text in results))


def portable_sources(database):
    """The portable libraries' own sources that the host build compiles, by the compile commands it wrote."""
    files = {Path(entry["file"]) for entry in json.loads(database.read_text())}
    return sorted(path for path in files if path.is_relative_to(ROOT) and path.suffix == ".cpp" and
                  layer_of(path.relative_to(ROOT).as_posix()) is not None and
                  not path.relative_to(ROOT).as_posix().startswith(("tests/", "tools/", "benchmarks/")) and
                  is_portable(path))


def check_tidy():
    """The set of .clang-tidy over the portable libraries, which the host build must have configured."""
    database = BUILD / "host" / "compile_commands.json"
    if not database.exists():
        return Result("clang-tidy", False, f"{database} is missing: the host build makes it")

    def findings(files):
        result = subprocess.run(["clang-tidy-14", "-p", BUILD / "host", "--quiet", *files], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, errors="replace")
        lines = [line for line in result.stdout.splitlines() if re.search(r": (warning|error): ", line)]
        return result.returncode, lines

    files = portable_sources(database)
    with ThreadPoolExecutor(JOBS) as pool:
        results = list(pool.map(findings, [files[i:i + 4] for i in range(0, len(files), 4)]))
    lines = sorted({line for _, found in results for line in found})
    failed = not files or any(code for code, _ in results)
    return Result("clang-tidy", not failed, "\n".join(lines) or ("no portable sources" if not files else ""))
