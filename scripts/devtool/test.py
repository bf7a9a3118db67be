"""./test: builds and runs the tests, and checks the source tree."""
import argparse
import filecmp
import os
import re
import shutil
import tempfile
from pathlib import Path

from . import build, checks, fuzz, journey, play, setup
from .runner import PRINTED_TAIL, Result, Runner, shortened
from .sandbox import Sandbox, wait_for
from .shell import BUILD, Failure, run, say

# How tests/harness/misbehaviour misbehaves on request, and what the failure must say.
MISBEHAVIOURS = {
    "Crashes": r"Crashed.*Misbehaviour\.cpp:\d+",
    "OverflowsAnInteger": r"Crashed.*Misbehaviour\.cpp:\d+",
    "BreaksALibraryAssertion": r"Aborted.*Misbehaviour\.cpp:\d+",
    "Hangs": r"Timed out",
    # The thread that the test waits for is named, with the wait that holds it, before the test's own stack.
    "HangsOnAnotherThread": r"Thread \d+:\n.*WaitForWhatNeverComes.*Misbehaviour\.cpp:\d+.*The test's thread:.*Timed out",
    "BlocksInAMessageBox": r"Timed out",
    "ShowsAnUnexpectedSystemBox": r"Unexpected system box",
}


def parse(arguments):
    parser = argparse.ArgumentParser(prog="./test", description="Without arguments, builds and tests everything.")
    parser.add_argument("area", nargs="?", help="only this area, in the presets that need no emulator")
    parser.add_argument("--preset", choices=["win64", "host", "win32"], help="only this preset")
    parser.add_argument("--filter", default="*", metavar="PATTERN", help="only the tests that match, as in 'Suite.*'")
    parser.add_argument("--build", nargs="+", metavar="TARGET", help="build these targets and run nothing")
    parser.add_argument("--checks", action="store_true", help="only the format and include-direction checks")
    parser.add_argument("--tidy", action="store_true",
                        help="only clang-tidy on the portable libraries, which needs a host build")
    return parser.parse_args(arguments)


def check_misbehaviour(runner, name, expected):
    program = build.Program("win64", "tests", "misbehaviour", "foundation", ())
    patience = {"TEST_TIMEOUT": "2"} if "Timed out" in expected else {}
    code, output = runner.execute(program, f"--gtest_filter=Misbehaviour.{name}", env=patience)
    noticed = code != 0 and "[       OK ]" not in output and re.search(expected, output, re.S) is not None
    runner.report(Result(f"a test fails when it {name}", noticed, f"exit code {code}\n{output}"))


def check_sandbox_given_back():
    """A program that outlives the test program that started it, as the child of a hung death test does, ends with it:
    the next program in the same sandbox finds the port that it held free. A runner of its own has only the one
    sandbox to hand out."""
    program = build.Program("win64", "tests", "misbehaviour", "foundation", ())
    patience = {"TEST_TIMEOUT": "2"}
    with Runner() as own:
        _, left = own.execute(program, "--gtest_filter=Misbehaviour.LeavesAProgramBehind", env=patience)
        _, after = own.execute(program, "--gtest_filter=Misbehaviour.HoldsAPort", env=patience)
    given_back = "the port is held" in left and "listening" in after and "Timed out" in after
    return Result("a program left behind by a test program ends with it", given_back,
                  f"the test program:\n{left}\nthe next one in its sandbox:\n{after}")


def check_kept_prefix_in_use():
    """A second sandbox on a kept prefix whose program still runs, as a second ./run beside the game of the first one,
    refuses to start with a word of what to do, and ends and writes nothing of the first one's."""
    program = build.Program("win64", "tests", "misbehaviour", "foundation", ())
    folder = Path(tempfile.mkdtemp(dir=BUILD))
    prefix, faults = folder / "prefix", []
    try:
        with Sandbox(prefix=prefix) as first:
            log = first.new_log()
            holder = first.start_program(program.path, "--gtest_filter=Misbehaviour.HoldsAPort", log=log,
                                         env={"TEST_TIMEOUT": "86400", "TEST_LOOPBACK": first.address})
            wait_for(lambda: "listening" in log.read_text(errors="replace") or holder.poll() is not None,
                     "the first sandbox's program")
            try:
                with Sandbox(prefix=prefix):
                    faults.append("the second sandbox started")
            except Failure as failure:
                if "close it first" not in str(failure):
                    faults.append(f"the second sandbox was refused with {str(failure)!r}")
            # A second ./run is refused before it builds or brings the game folder up to date: the game that runs
            # has its programs and files open there. Only while the first program runs, or it would play.
            game = folder / journey.GAME_FOLDER
            try:
                if first.running_programs([program.path.name]):
                    play.play(game, prefix)
                    faults.append("the second ./run started")
            except Failure as failure:
                if "close it first" not in str(failure):
                    faults.append(f"the second ./run was refused with {str(failure)!r}")
            if game.exists():
                faults.append("the second ./run wrote into the game folder before it was refused")
            if holder.poll() is not None or not first.running_programs([program.path.name]):
                faults.append(f"the first sandbox's program has ended:\n{log.read_text(errors='replace')}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return Result("a sandbox or a second ./run on a kept prefix in use is refused, and ends and writes nothing of its "
                  "game", not faults, "\n".join(faults))


def check_failure_printout(runner):
    """However much a test prints, what is printed of its failure holds each of its failures whole."""
    program = build.Program("win64", "tests", "misbehaviour", "foundation", ())
    _, output, results = runner.run_tests(program, ["Misbehaviour.FailsAmidLongOutput"])
    printed = shortened(results[0].output, results[0].failures) if results else output
    expected = [r"Misbehaviour\.cpp:\d+: Failure\nFailed\nthe first of two failures,\nwhose message\nhas three lines\n",
                r"Misbehaviour\.cpp:\d+: Failure\nExpected equality of these values:\n  1\n  2\nthe second\n",
                r"\nline 1999 after the failures\n"]
    whole = all(re.search(pattern, printed) for pattern in expected)
    runner.report(Result("a failure's printout keeps every failure whole and the end of the output",
                         whole and len(printed) <= PRINTED_TAIL, printed))


def check_journey(runner, preset, korean=False):
    name = f"{preset} the journey from the launcher into the world"
    name += " from a folder with a Korean name, which the launcher first patches" if korean else ""
    with runner.timed(name):
        failure = journey.make_journey(preset, korean=korean)
    return Result(name, failure is None, failure or "")


def check_game_wait(runner, preset):
    name = f"{preset} ./run lasts until the last program of the game has ended"
    with runner.timed(name):
        failure = journey.make_game_wait(preset)
    return Result(name, failure is None, failure or "")


def check_run_keeps_player_files(preset):
    """./run brings its game folder up to date without losing what the game wrote there, and the journeys' folder
    starts fresh. A small install stands in for the sample."""
    place = BUILD / "kept-game" / preset
    shutil.rmtree(place, ignore_errors=True)
    install, game = place / "install", place / journey.GAME_FOLDER
    (install / "Texture").mkdir(parents=True)
    for name, text in (("ClientOption.dat", "shipped options"), ("Tip.dat", "tips"), ("Texture/a.dds", "a")):
        (install / name).write_text(text)
    journey.update_game(preset, game, install)
    # The player saves the options and takes a screenshot; a file goes missing; then the install is written again,
    # one file different, the rest the same but newer.
    (game / "ClientOption.dat").write_text("the player's options")
    (game / "ScreenShots").mkdir()
    (game / "ScreenShots/shot.jpg").write_text("picture")
    (game / "Texture/a.dds").unlink()
    (install / "Tip.dat").write_text("new tips")
    (install / "ClientOption.dat").write_text("new shipped options")
    for file in install.rglob("*.*"):
        os.utime(file, ns=(file.stat().st_atime_ns, file.stat().st_mtime_ns + 10**9))
    journey.update_game(preset, game, install)
    expected = {"ClientOption.dat": "the player's options", "ScreenShots/shot.jpg": "picture", "Tip.dat": "new tips",
                "Texture/a.dds": "a"}
    faults = [f"./run's {name} is {(game / name).read_text() if (game / name).exists() else 'missing'!r}, not {text!r}"
              for name, text in expected.items() if not (game / name).exists() or (game / name).read_text() != text]
    faults += [f"./run's folder lacks {name}" for name in journey.shipped_programs(preset)
               if not next(game.glob(f"{name}.*"), None)]
    journey.assemble_game(preset, game, install)
    if (game / "ScreenShots").exists() or (game / "ClientOption.dat").read_text() != "new shipped options":
        faults.append("the journeys' folder kept what the game had written")

    with Sandbox(bits=32 if preset == "win32" else 64) as sandbox:
        journey.write_client_key(sandbox, game, keep_settings=True, options_first=True)
        first = journey.client_key_values(sandbox)
        if "InitValue" in first or "RenderOption" in first or first.get("Width") != "0x320":
            faults.append(f"./run's first start on a display left the registry with {first}, so the launcher's Start "
                          "would not open the options program first")
        sandbox.run_program("reg", "add", journey.CLIENT_KEY, "/v", "Width", "/t", "REG_DWORD", "/d", "1024", "/f")
        sandbox.run_program("reg", "delete", journey.CLIENT_KEY, "/v", "Height", "/f")
        sandbox.run_program("reg", "add", journey.CLIENT_KEY, "/v", "Server", "/t", "REG_SZ", "/d", "10.0.0.9", "/f")
        journey.write_client_key(sandbox, game, keep_settings=True)
        kept = journey.client_key_values(sandbox)
        if kept.get("Width") != "0x400" or kept.get("Height") != "0x258" or kept.get("Server") != sandbox.address:
            faults.append(f"./run's second start left the registry with {kept}")
        journey.write_client_key(sandbox, game)
        if journey.client_key_values(sandbox).get("Width") != "0x320":
            faults.append("a journey's start kept the width that the player had chosen")
    shutil.rmtree(place)
    return Result(f"{preset} ./run keeps the player's files and settings", not faults, "\n".join(faults))


def files_under(folder):
    return sorted(path.relative_to(folder) for path in folder.rglob("*") if path.is_file())


def check_sample_repeats():
    again = BUILD / "sample-again"
    build.run_sample_tool(again)
    names = sorted({*files_under(build.SAMPLE_INSTALL), *files_under(again)})
    _, different, missing = filecmp.cmpfiles(build.SAMPLE_INSTALL, again, names, shallow=False)
    shutil.rmtree(again)
    return Result("the sample install is the same every time", not different and not missing,
                  "\n".join(map(str, different + missing)))


def check_player_folder():
    folder = BUILD / "install"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    run(["cmake", "--install", BUILD / "win32", "--prefix", folder, "--strip"], quiet=True)
    faults = []
    for program in build.programs("win32", "shipped"):
        file = next(folder.glob(f"{program.name}.*"), None)
        imports = run(["i686-w64-mingw32-objdump", "-p", file], quiet=True) if file else ""
        faults += [f"{program.name} is missing"] if not file else []
        faults += [f"{file.name} needs {name}" for name in re.findall(r"DLL Name: ((?:lib|zlib)\S+)", imports)]
    return Result("the player's folder is complete", not faults, "\n".join(faults))


def select(presets, area):
    tests, fuzzers = [], []
    for preset in presets:
        tests += build.programs(preset, "tests", area or ("all" if preset == "win32" else None))
        fuzzers += build.programs(preset, "fuzzer", area)
    if not tests and not fuzzers:
        areas = sorted({program.area for program in build.programs(presets[0], "tests")})
        raise Failure(f"no tests in area {area}; there are: {' '.join(areas)}")
    return tests, fuzzers


def run_tests(runner, options):
    area, unfiltered = options.area, options.filter == "*"
    presets = [options.preset] if options.preset else ["win64", "host"] if area else ["win32", "win64", "host"]
    setup.prepare({"win64", *presets})
    if "win32" in presets:
        setup.install_packages(setup.WIN32_RUN_PACKAGES)

    tests, fuzzers = select(presets, area)
    fuzzers = fuzzers if unfiltered else []
    # The journey is the start-up area's, made again by the player's build in a whole run.
    journeys = [preset for preset in presets if unfiltered and (area is None and preset != "host" or
                                                                area == "startup" and preset == "win64")]
    for preset in dict.fromkeys(["win64", *presets]):
        targets = [program.name for program in tests + fuzzers if program.preset == preset]
        targets += ["sample"] if preset == "win64" else []
        targets += journey.needed_targets(preset) if preset in journeys else []
        if targets:
            build.build(preset, targets if area or preset not in presets else [])
    build.write_sample_install()

    say("Running the tests")
    # The longest runs first, so that none of them is left to run alone at the end: the journeys, then the whole
    # system's scenarios.
    jobs = [lambda preset=preset: runner.report(check_journey(runner, preset)) for preset in journeys]
    if "win64" in journeys:
        jobs += [lambda: runner.report(check_journey(runner, "win64", korean=True)),
                 lambda: runner.report(check_game_wait(runner, "win64")),
                 lambda: runner.report(check_run_keeps_player_files("win64"))]
    jobs += runner.test_jobs(sorted(tests, key=lambda program: program.area != "system"), options.filter)
    jobs += [lambda fuzzer=fuzzer: runner.report(fuzz.replay(runner, fuzzer)) for fuzzer in fuzzers]
    if unfiltered and "win64" in presets and area in (None, "foundation"):
        jobs += [lambda case=case: check_misbehaviour(runner, *case) for case in MISBEHAVIOURS.items()]
        jobs.append(lambda: check_failure_printout(runner))
        jobs.append(lambda: runner.report(check_sandbox_given_back()))
        jobs.append(lambda: runner.report(check_kept_prefix_in_use()))
        jobs.append(lambda: runner.report(check_sample_repeats()))
    if unfiltered and "win32" in presets and not area:
        jobs.append(lambda: runner.report(check_player_folder()))
    if unfiltered and "host" in presets and not area:
        setup.install_packages(["clang-tidy-14"])
        jobs.append(lambda: runner.report(checks.check_tidy()))
    runner.run_all(jobs)


def main(arguments):
    options = parse(arguments)
    if options.build:
        setup.prepare([options.preset or "win64"])
        build.build(options.preset or "win64", options.build)
        return 0

    with Runner() as runner:
        if not options.checks and not options.tidy:
            run_tests(runner, options)
        if options.checks or not arguments:
            setup.install_packages(["clang-format-14"])
            say("Checking the format, the include direction and the thread-local objects")
            runner.report(checks.check_format())
            runner.report(checks.check_includes())
            runner.report(checks.check_thread_locals())
        if options.tidy:
            setup.install_packages(["clang-tidy-14"])
            say("Running clang-tidy on the portable libraries")
            runner.report(checks.check_tidy())

    failed = [result.name for result in runner.results if not result.passed]
    print("".join(f"failed: {name}\n" for name in failed), end="")
    print(f"{len(runner.results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed or not runner.results else 0
