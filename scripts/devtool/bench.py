"""./bench: measures the speed and memory targets."""
import argparse

from . import build, setup
from .runner import BENCHMARK_VERDICT, Runner
from .sandbox import BENCH_RASTERIZER_THREADS
from .shell import Failure, say


def exit_reason(code, output):
    """Why a benchmark program that did not end with 0 failed, in words."""
    said = "" if BENCHMARK_VERDICT.search(output) else ", before it had judged all its targets"
    if code < 0:
        return f"signal {-code}{said}"
    return f"exit code {code} ({code:#x}){said}"


def main(arguments):
    parser = argparse.ArgumentParser(prog="./bench")
    parser.add_argument("area", nargs="?", help="only this area")
    options = parser.parse_args(arguments)

    setup.prepare(["win64"])
    programs = build.programs("bench", "bench", options.area)
    if not programs:
        raise Failure(f"no benchmarks in area {options.area}")
    build.build("win64", ["sample"])
    build.write_sample_install()
    build.build("bench", [program.name for program in programs])

    all_met = True
    with Runner() as runner:
        for program in programs:
            say(f"Measuring {program.name}")
            code, output = runner.execute(program, env={"LP_NUM_THREADS": BENCH_RASTERIZER_THREADS})
            print(output, end="", flush=True)
            if code != 0:
                print(f"{program.name} ended with {exit_reason(code, output)}", flush=True)
            all_met &= code == 0
    return 0 if all_met else 1
