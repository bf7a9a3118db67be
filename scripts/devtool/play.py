"""./run: starts the game on the sample install."""
import argparse

from . import build, setup


def main(arguments):
    argparse.ArgumentParser(prog="./run").parse_args(arguments)
    setup.prepare(["win64"])
    build.build("win64", ["sample"])
    build.write_sample_install()
    # TODO(K): start the stand-in server and the launcher, or the scripted tour where there is no display.
    print(f"The sample install is in {build.SAMPLE_INSTALL}. The launcher and the client are not there yet.")
    return 0
