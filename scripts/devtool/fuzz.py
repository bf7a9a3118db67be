"""./fuzz: runs the libFuzzer targets."""
import argparse
import fnmatch
import os
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

from . import build, setup
from .runner import Result
from .shell import BUILD, JOBS, ROOT, Failure, say

KEPT_INPUTS = ROOT / "tests/fuzz/corpus"
LIMITS = ["-timeout=60", "-rss_limit_mb=2560", "-malloc_limit_mb=512"]


def short_name(fuzzer):
    return fuzzer.name.removeprefix("fuzz_")


def seeds(fuzzer):
    """The kept inputs, and the files of the sample install that the target's SEEDS patterns name."""
    samples = [path for path in sorted(build.SAMPLE_INSTALL.rglob("*")) if path.is_file()
               and any(fnmatch.fnmatch(path.as_posix().lower(), f"*/{pattern.lower()}") for pattern in fuzzer.options)]
    return sorted((KEPT_INPUTS / short_name(fuzzer)).glob("*")) + samples


def replay(runner, fuzzer):
    inputs = seeds(fuzzer)
    code, output = runner.execute(fuzzer, *LIMITS, *inputs) if inputs else (1, "it has no seed")
    return Result(f"seeds of {fuzzer.name}", code == 0, output)


def explore(fuzzer, seconds):
    name = short_name(fuzzer)
    corpus = BUILD / "fuzz" / name
    corpus.mkdir(parents=True, exist_ok=True)
    for number, seed in enumerate(seeds(fuzzer)):
        shutil.copy(seed, corpus / f"seed-{number}")
    result = subprocess.run(["setarch", "-R", fuzzer.path, *LIMITS, f"-max_total_time={seconds}", "-print_final_stats=1",
                             f"-artifact_prefix={corpus}-", corpus], capture_output=True, text=True, errors="replace",
                            env=dict(os.environ, ASAN_SYMBOLIZER_PATH="/usr/bin/llvm-symbolizer-14"))
    if result.returncode == 0:
        runs = result.stderr.partition("number_of_executed_units:")[2].split()[0]
        print(f"{name}: {runs} inputs, nothing found", flush=True)
    else:
        print(f"{result.stderr[-6000:]}\n{name}: FOUND an input; once it is mended, keep it in "
              f"{(KEPT_INPUTS / name).relative_to(ROOT)}", flush=True)
    return result.returncode == 0


def main(arguments):
    parser = argparse.ArgumentParser(prog="./fuzz")
    parser.add_argument("target", nargs="?", default="all", help="a fuzz target, an area, or all")
    parser.add_argument("seconds", nargs="?", type=int, default=60, help="for each target")
    options = parser.parse_args(arguments)

    setup.prepare(["win64", "host"])
    known = build.programs("host", "fuzzer")
    chosen = [fuzzer for fuzzer in known if options.target in ("all", short_name(fuzzer), fuzzer.area)]
    if not chosen:
        raise Failure(f"no fuzz target {options.target}; there are: {' '.join(map(short_name, known))}")
    build.build("win64", ["sample"])
    build.write_sample_install()
    build.build("host", [fuzzer.name for fuzzer in chosen])
    say(f"Fuzzing for {options.seconds} s each")
    with ThreadPoolExecutor(JOBS) as pool:
        return 0 if all(list(pool.map(lambda fuzzer: explore(fuzzer, options.seconds), chosen))) else 1
