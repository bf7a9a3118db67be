"""Paths, progress lines and child processes."""
import contextlib
import fcntl
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build"
# Shared by all checkouts of one user. cmake/Libraries.cmake computes the same path.
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "embervow"
JOBS = int(os.environ.get("JOBS") or len(os.sched_getaffinity(0)))


class Failure(Exception):
    """Ends the command with this message and no traceback."""


def say(text):
    print(f"== {text}", flush=True)


def run(command, *, quiet=False, **options):
    """Runs a command that must succeed. A quiet command's output is shown only if it fails."""
    command = [str(word) for word in command]
    if quiet:
        options.update(stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    try:
        result = subprocess.run(command, stdin=subprocess.DEVNULL, **options)
    except FileNotFoundError:
        raise Failure(f"{command[0]} is not installed") from None
    if result.returncode != 0:
        if quiet:
            sys.stdout.write(result.stdout)
        raise Failure(f"exit code {result.returncode} from: {' '.join(command)[:300]}")
    return result.stdout


@contextlib.contextmanager
def locked(name):
    """Keeps other checkouts out of a part of the cache while it is being made."""
    CACHE.mkdir(parents=True, exist_ok=True)
    with open(CACHE / f"{name}.lock", "w") as file:
        fcntl.flock(file, fcntl.LOCK_EX)
        yield
