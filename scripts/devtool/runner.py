"""Runs GoogleTest programs side by side and says which tests passed."""
import contextlib
import json
import os
import queue
import re
import signal
import struct
import subprocess
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from .build import SAMPLE_INSTALL
from .sandbox import Sandbox, windows_path
from .shell import BUILD, JOBS, ROOT

CAPTURES = BUILD / "captures"
# How long each program run of the last test run took, the slowest first.
TIMES = BUILD / "test-times.txt"
# What each test of the last test run printed, passed or not, in the order they ended.
OUTPUTS = BUILD / "test-output.txt"
BATCH_SIZE = 20
# How much of a failing test's output is printed: its end, besides each of its failures whole.
PRINTED_TAIL = 12000
# The end of the output is never cut shorter than this, however long the failures are.
SHORTEST_TAIL = 3000
# A Windows test program watches its own tests (for ten minutes each); this only ends one that cannot even do that.
SILENCE_LIMIT = 900
EMULATOR_DIED = "qemu: uncaught target signal"
EMULATOR_ATTEMPTS = 4


@dataclass
class Result:
    name: str
    passed: bool
    output: str = ""
    # What gtest reported of each failure, as it is printed: "FILE:LINE: Failure" and the message.
    failures: tuple = ()


def add_source_lines(output):
    """Turns the "at MODULE+OFFSET" lines of a crash report into functions and source lines."""
    with_lines = {}

    def resolve(match):
        module = Path(match[1].replace("\\", "/"))
        if not module.is_relative_to(ROOT):
            return f"  at {module.name}"
        with open(module, "rb") as file:
            header = file.read(1024)
        optional = struct.unpack_from("<I", header, 0x3C)[0] + 24
        is_64_bit = struct.unpack_from("<H", header, optional)[0] == 0x20B
        base, = struct.unpack_from("<Q", header, optional + 24) if is_64_bit else struct.unpack_from("<I", header, optional + 28)
        if module not in with_lines:
            with_lines[module] = linked_with_lines(module)
        place = subprocess.run(["x86_64-w64-mingw32-addr2line", "-Cfip", "-e", with_lines[module],
                                hex(base + int(match[2], 16))], capture_output=True, text=True).stdout
        return "\n".join(f"  at {line if len(line) < 200 else line[:80] + '...' + line[-110:]}"
                         for line in place.splitlines())
    return re.sub(r"(?m)^  at Z:(.+)\+([0-9a-f]+)$", resolve, output)


def linked_with_lines(module):
    """The program itself, or, for one linked without its source lines, the same program linked again with them.

    Leaving out the lines moves no code, so the offsets of a crash report hold in both links."""
    folder = module.parent.parent
    target = module.relative_to(folder).as_posix()
    if not (folder / "build.ninja").exists():
        return module
    commands = subprocess.run(["ninja", "-C", folder, "-t", "commands", target],
                              capture_output=True, text=True).stdout.splitlines()
    link = commands[-1] if commands else ""
    if "-Wl,--strip-debug" not in link:
        return module
    copy = folder / "lines" / module.name
    if not copy.exists() or copy.stat().st_mtime < module.stat().st_mtime:
        copy.parent.mkdir(exist_ok=True)
        # Two batches of one program may crash at once: each links its own file and moves it into place.
        linking = copy.with_name(f"{copy.name}.{os.getpid()}.{threading.get_ident()}")
        link = link.replace(" -Wl,--strip-debug", "").replace(f" -o {target} ", f" -o {linking} ")
        if subprocess.run(link, shell=True, cwd=folder, capture_output=True).returncode != 0:
            linking.unlink(missing_ok=True)
            return module
        os.replace(linking, copy)
    return copy


def printed_failures(report):
    """Each test's failures from a gtest JSON report, by the test's full name; nothing when the program left none."""
    try:
        suites = json.loads(report.read_text(errors="replace"))["testsuites"]
    except (OSError, ValueError, KeyError, TypeError):
        return {}
    failures = {}
    for suite in suites:
        for test in suite.get("testsuite", []):
            texts = []
            for failure in test.get("failures", []):
                location, _, message = failure.get("failure", "").partition("\n")
                texts.append(f"{location}: Failure\n{message}")
            failures[f"{suite['name']}.{test['name']}"] = tuple(texts)
    return failures


# Without gtest's report a failure's message is taken to end before a blank line, a line of gtest's or the next failure.
FAILURE_HEADER = re.compile(r"(?m)^.+:\d+: Failure$")
MESSAGE_END = re.compile(r"(?m)\n(?=\n|\[[ =A-Z-]{10}\]|.+:\d+: Failure$)")
LONGEST_UNREPORTED_FAILURE = 2000
LEFT_OUT_MARK_LENGTH = 40


def failures_in(text, failures):
    """Where each failure stands in a test's output, as (start, end), and the failures that it does not hold."""
    if not failures:
        spans = []
        for header in FAILURE_HEADER.finditer(text):
            end = MESSAGE_END.search(text, header.end())
            spans.append((header.start(), min(end.start() if end else len(text),
                                              header.start() + LONGEST_UNREPORTED_FAILURE)))
        return spans, []
    spans, missing, start = [], [], 0
    for failure in failures:
        at = text.find(failure, start)
        if at < 0:
            missing.append(failure)
            continue
        spans.append((at, at + len(failure)))
        start = at + len(failure)
    return spans, missing


def shortened(output, failures=(), limit=PRINTED_TAIL):
    """A failing test's output for the screen: every failure whole wherever it stands, and as much of the end as
    `limit` leaves beside them. Each stretch left out is marked with its number of lines."""
    text = output.strip()
    kept, missing = failures_in(text, failures)
    marks = LEFT_OUT_MARK_LENGTH * (len(kept) + 1)
    budget = max(limit - sum(end - start for start, end in kept) - sum(map(len, missing)) - marks, SHORTEST_TAIL)
    # The end that is kept starts at a line.
    tail = 0 if len(text) <= budget else text.find("\n", len(text) - budget) + 1 or len(text)
    kept.append((tail, len(text)))
    pieces, position = list(missing), 0
    for start, end in sorted(kept):
        if end <= position:
            continue
        if start > position:
            pieces.append(f"[... {text.count(chr(10), position, start)} lines left out ...]")
        pieces.append(text[max(start, position):end].strip("\n"))
        position = end
    return "\n".join(pieces)


def parse_listing(output):
    names, suite = [], None
    for line in output.splitlines():
        word = line.split("#")[0].strip()
        if re.fullmatch(r"[\w/]+\.", word):
            suite = word
        elif suite and line.startswith("  ") and word:
            names.append(suite + word)
    return names


def parse_results(output):
    """A test that started and did not report OK has failed; so has one that skipped itself."""
    sections = re.split(r"\[ RUN      \] (\S+)", output)[1:]
    return [Result(name, f"[       OK ] {name} " in text, text) for name, text in zip(sections[::2], sections[1::2])]


# What glibc prints as it aborts on a damaged heap, on a line of its own.
UNIX_HEAP_ABORT = re.compile(r"(?m)^(corrupted [\w ()-]+|double free or corruption \(\w+\)|"
                             r"(malloc|free|realloc|malloc_consolidate|munmap_chunk|_int_\w+)\(\): [^\n]+)$")


# The last line of a benchmark program that has judged all its targets.
BENCHMARK_VERDICT = re.compile(r"(?m)^Targets met: (\d+) of (\d+)$")


def wine_died_at_exit(code, output):
    """Wine 8 now and then dies on the Unix side as it ends a process whose program has returned: it crashes, or glibc
    finds its heap damaged and aborts, and then Wine's server kills the process. The crash comes even where the
    program has closed its devices and ended its threads, and only the GL driver's threads, or DirectMusic's where
    sound played, are left; devices left open make both far more frequent.

    A crash of the program is something else: that gives its exception code, not a signal. So does an abort of the
    program's own runtime, whose heap is Windows', not glibc's. A benchmark program has come to its end once it has said
    how many of its targets it met; one that met them all is run again, as a test program that passed is.
    """
    if "[  PASSED  ]" in output and "[  FAILED  ]" not in output:
        after_the_tests = output.rpartition("[  PASSED  ]")[2]
    elif (verdict := BENCHMARK_VERDICT.search(output)) and verdict[1] == verdict[2]:
        after_the_tests = output[verdict.end():]
    else:
        return False
    return code == -signal.SIGSEGV or (code == -signal.SIGKILL and UNIX_HEAP_ABORT.search(after_the_tests) is not None)


class Runner:
    """Hands each running program a sandbox of its own, and reuses the sandboxes."""

    def __init__(self):
        self._idle = {32: queue.SimpleQueue(), 64: queue.SimpleQueue()}
        self._sandboxes = []
        self._printing = threading.Lock()
        self._pool = ThreadPoolExecutor(JOBS)
        self._times = []
        self.results = []

    def __enter__(self):
        CAPTURES.mkdir(parents=True, exist_ok=True)
        return self

    def __exit__(self, *_):
        self._pool.shutdown(wait=False, cancel_futures=True)
        with ThreadPoolExecutor(JOBS) as closing:
            closing.map(Sandbox.__exit__, self._sandboxes)
        if self._times:
            TIMES.write_text("".join(f"{seconds:7.1f} s  {what}\n" for seconds, what in sorted(self._times, reverse=True)))
        if self.results:
            OUTPUTS.write_text("".join(f"{'passed' if result.passed else 'FAILED'} {result.name}\n"
                                       f"{result.output.strip()}\n\n" for result in self.results))

    @contextlib.contextmanager
    def timed(self, what):
        start = time.monotonic()
        try:
            yield
        finally:
            with self._printing:
                self._times.append((time.monotonic() - start, what))

    def report(self, result):
        with self._printing:
            self.results.append(result)
            if not result.passed:
                print(f"FAILED {result.name}\n{shortened(result.output, result.failures)}\n", flush=True)

    def run_all(self, jobs):
        for future in [self._pool.submit(job) for job in jobs]:
            future.result()

    def test_jobs(self, programs, pattern):
        """One job for each batch of tests."""
        listings = self._pool.map(lambda program: self._list(program, pattern), programs)
        jobs = []
        for program, names in zip(programs, listings):
            size = len(names) + 1 if program.preset == "win32" else BATCH_SIZE
            jobs += [lambda program=program, batch=names[i:i + size]: self._run_batch(program, batch)
                     for i in range(0, len(names), size)]
        return jobs

    def execute(self, program, *arguments, env=None):
        """Runs a program to its end and gives its exit code and output."""
        if program.preset == "host":
            return self._execute_on_host(program, arguments, env or {})
        for _ in range(EMULATOR_ATTEMPTS):
            code, output = self._execute_under_wine(program, arguments, env or {})
            if EMULATOR_DIED not in output and not wine_died_at_exit(code, output):
                break
        return code, add_source_lines(output)

    def _list(self, program, pattern):
        code, output = self.execute(program, "--gtest_list_tests", f"--gtest_filter={pattern}")
        names = parse_listing(output)
        if code != 0 or (not names and pattern == "*"):
            self.report(Result(f"{program.preset} {program.name}", False, f"lists no tests (exit code {code})\n{output}"))
        return names

    def run_tests(self, program, names):
        """Runs these tests of a program at once; gives its exit code, its output and the tests that started."""
        with tempfile.TemporaryDirectory(dir=BUILD) as folder:
            flags, report = Path(folder) / "flags", Path(folder) / "report.json"
            place = (lambda path: path) if program.preset == "host" else windows_path
            flags.write_text(f"--gtest_filter={':'.join(names)}\n--gtest_output=json:{place(report)}\n")
            with self.timed(f"{program.preset} {program.name} {names[0]} and {len(names) - 1} more"):
                code, output = self.execute(program, f"--gtest_flagfile={place(flags)}")
            failures = printed_failures(report)
        results = parse_results(output)
        for result in results:
            result.failures = failures.get(result.name, ())
        return code, output, results

    def _run_batch(self, program, names):
        while names:
            code, output, results = self.run_tests(program, names)
            names = [name for name in names if name not in {result.name for result in results}]
            if not results or (code != 0 and all(result.passed for result in results)):
                results.append(Result("(outside any test)", False, f"exit code {code}\n{output}"))
            for result in results:
                self.report(Result(f"{program.preset} {program.name} {result.name}", result.passed, result.output,
                                   result.failures))
            if results[0].name == "(outside any test)":
                return

    def _execute_on_host(self, program, arguments, env):
        with tempfile.TemporaryDirectory() as folder:
            log = Path(folder) / "log"
            env = dict(os.environ, UBSAN_OPTIONS="print_stacktrace=1", ASAN_OPTIONS="handle_abort=1",
                       ASAN_SYMBOLIZER_PATH="/usr/bin/llvm-symbolizer-14", TEST_SAMPLE_INSTALL=str(SAMPLE_INSTALL),
                       TEST_CAPTURES=str(CAPTURES), **env)
            with open(log, "wb") as output:
                # clang 14's sanitizers cannot cope with the address randomisation of recent kernels.
                child = subprocess.Popen(["setarch", "-R", program.path, *arguments], env=env, cwd=folder,
                                         stdin=subprocess.DEVNULL, stdout=output, stderr=output)
            return self._watch(child, log, child.kill)

    def _execute_under_wine(self, program, arguments, env):
        with self._sandbox(32 if program.preset == "win32" else 64) as sandbox:
            env = dict(TEST_SAMPLE_INSTALL=windows_path(SAMPLE_INSTALL), TEST_CAPTURES=windows_path(CAPTURES),
                       TEST_LOOPBACK=sandbox.address, **env)
            with contextlib.ExitStack() as cleanup:
                if "sound-capture" in program.options:
                    recording = sandbox.folder / "sound.raw"
                    cleanup.callback(sandbox.stop, sandbox.record_sound(recording))
                    env["TEST_SOUND_CAPTURE"] = windows_path(recording)
                log = sandbox.new_log()
                child = sandbox.start_program(program.path, *arguments, log=log, env=env, cwd=sandbox.folder)
                stopped = threading.Event()

                def stop():
                    stopped.set()
                    sandbox.stop(child)
                code, output = self._watch(child, log, stop)
            # A program that was stopped, or that left another behind, such as the child of a death test whose
            # parent gave up on it, would leave the next one in the sandbox its ports and its registry.
            left_behind = sandbox.programs_left_behind()
            if stopped.is_set() or left_behind:
                sandbox.renew()
                if left_behind:
                    output += f"\nLeft {len(left_behind)} programs running, which were ended with a new start of its sandbox"
            return code, output

    @staticmethod
    def _watch(child, log, stop):
        note = ""
        while child.poll() is None:
            with contextlib.suppress(subprocess.TimeoutExpired):
                child.wait(1)
            if time.time() - log.stat().st_mtime > SILENCE_LIMIT:
                stop()
                note = f"\nStopped after {SILENCE_LIMIT} s without output"
        return child.returncode, log.read_text(errors="replace") + note

    @contextlib.contextmanager
    def _sandbox(self, bits):
        try:
            sandbox = self._idle[bits].get_nowait()
        except queue.Empty:
            sandbox = Sandbox(bits=bits).__enter__()
            self._sandboxes.append(sandbox)
        # One whose run broke off may have left its programs running: it is not handed out again, and ends with the
        # others.
        yield sandbox
        self._idle[bits].put(sandbox)
