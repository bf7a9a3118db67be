"""Configures and builds the presets, and writes the sample install."""
import filecmp
import os
import shutil
from dataclasses import dataclass

from .sandbox import Sandbox, windows_path
from .shell import BUILD, JOBS, ROOT, Failure, run, say

SAMPLE_INSTALL = BUILD / "sample"
SAMPLE_CONTENT = ROOT / "tools/sample/content"
# Benchmarks are the win64 preset without its checks, in a folder of their own.
VARIANTS = {"bench": ["--preset", "win64", "-DGAME_CHECKS=OFF", "-DGAME_BENCHMARKS=ON"]}


@dataclass(frozen=True)
class Program:
    """One line of the programs.txt that the build writes."""
    preset: str
    kind: str
    name: str
    area: str
    options: tuple

    @property
    def path(self):
        return program_path(self.preset, self.name)


def program_path(preset, name):
    return BUILD / preset / "bin" / (name if preset == "host" else f"{name}.exe")


def configure(preset):
    folder = BUILD / preset
    if (folder / "build.ninja").exists():
        run(["ninja", "-C", folder, "build.ninja"], quiet=True)
    else:
        run(["cmake", *VARIANTS.get(preset, ["--preset", preset]), "-B", folder], cwd=ROOT, quiet=True)


def programs(preset, kind, area=None):
    configure(preset)
    rows = (line.split("\t") for line in (BUILD / preset / "programs.txt").read_text().splitlines() if line)
    return [Program(preset, *row[:3], tuple(row[3:])) for row in rows if row[0] == kind and area in (None, row[2])]


def build(preset, targets=()):
    say(f"Building {preset}")
    configure(preset)
    progress = [] if os.isatty(1) else ["--quiet"]
    run(["ninja", "-C", BUILD / preset, "-j", JOBS, "-k", 20, *progress, *targets])


def run_sample_tool(folder):
    shutil.rmtree(folder, ignore_errors=True)
    with Sandbox() as sandbox:
        code, output = sandbox.run_program(program_path("win64", "sample"), windows_path(SAMPLE_CONTENT),
                                           windows_path(folder))
    print(output, end="")
    if code != 0:
        raise Failure("the sample install could not be written")


def write_sample_install():
    """Brings build/sample up to date. The win64 sample tool must have been built.

    A benchmark or a test of another command may be reading the install meanwhile, so it is never written in place:
    the tool writes a folder of this process's own, and of its files only those that differ from the install's replace
    them, each at once by a rename, so that a reader finds every file whole, as it was or as it is now."""
    stamp = BUILD / "sample.stamp"
    inputs = [program_path("win64", "sample"), SAMPLE_CONTENT, *SAMPLE_CONTENT.rglob("*")]
    newest = max(path.stat().st_mtime for path in inputs if path.exists())
    if not (SAMPLE_INSTALL.exists() and stamp.exists() and stamp.stat().st_mtime > newest):
        say("Writing the sample install")
        stamp.unlink(missing_ok=True)
        fresh = BUILD / f"sample.new-{os.getpid()}"
        try:
            run_sample_tool(fresh)
            replace_changed_files(fresh, SAMPLE_INSTALL)
        finally:
            shutil.rmtree(fresh, ignore_errors=True)
        stamp.touch()


def replace_changed_files(fresh, install):
    """Makes `install` hold the files of `fresh`, which lies on the same file system, renaming over each file that
    differs and removing those that `fresh` lacks."""
    names = {path.relative_to(fresh) for path in fresh.rglob("*") if path.is_file()}
    replaced = 0
    for name in sorted(names):
        source, target = fresh / name, install / name
        if target.is_file() and filecmp.cmp(source, target, shallow=False):
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        os.replace(source, target)
        replaced += 1
    gone = [path for path in install.rglob("*") if path.is_file() and path.relative_to(install) not in names]
    for path in gone:
        path.unlink()
    print(f"{replaced} files of the sample install replaced, {len(gone)} removed, {len(names) - replaced} unchanged",
          flush=True)
