import importlib
import signal
import sys

from .shell import Failure

# Leaving through an exception lets every sandbox stop what it started.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
try:
    sys.exit(importlib.import_module(f"devtool.{sys.argv[1]}").main(sys.argv[2:]))
except Failure as failure:
    sys.exit(f"error: {failure}")
except KeyboardInterrupt:
    sys.exit(130)
