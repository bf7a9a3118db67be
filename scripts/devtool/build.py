"""Configures and builds the presets, and writes the sample install."""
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
    """Brings build/sample up to date. The win64 sample tool must have been built."""
    stamp = BUILD / "sample.stamp"
    inputs = [program_path("win64", "sample"), SAMPLE_CONTENT, *SAMPLE_CONTENT.rglob("*")]
    newest = max(path.stat().st_mtime for path in inputs if path.exists())
    if not (SAMPLE_INSTALL.exists() and stamp.exists() and stamp.stat().st_mtime > newest):
        say("Writing the sample install")
        stamp.unlink(missing_ok=True)
        run_sample_tool(SAMPLE_INSTALL)
        stamp.touch()
