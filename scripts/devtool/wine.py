"""scripts/under-wine: runs one Windows program in a sandbox, as a test program would be run."""
from pathlib import Path

from .build import SAMPLE_INSTALL
from .runner import CAPTURES, add_source_lines
from .sandbox import Sandbox, windows_path
from .shell import Failure


def main(arguments):
    if not arguments:
        raise Failure("usage: scripts/under-wine PROGRAM [ARGUMENT...]")
    program = Path(arguments[0]).resolve()
    CAPTURES.mkdir(parents=True, exist_ok=True)
    with Sandbox(bits=32 if "win32" in program.parts else 64) as sandbox:
        code, output = sandbox.run_program(program, *arguments[1:], env={
            "TEST_SAMPLE_INSTALL": windows_path(SAMPLE_INSTALL), "TEST_CAPTURES": windows_path(CAPTURES),
            "TEST_LOOPBACK": sandbox.address})
    print(add_source_lines(output), end="")
    return code
