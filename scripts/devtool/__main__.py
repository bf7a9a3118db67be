import importlib
import signal
import sys

from .shell import Failure

# Leaving through an exception lets every sandbox stop what it started. Ctrl+C ends a command also when it was started
# with the interrupt ignored, as a shell without job control starts what it runs in the background.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
signal.signal(signal.SIGINT, signal.default_int_handler)
try:
    sys.exit(importlib.import_module(f"devtool.{sys.argv[1]}").main(sys.argv[2:]))
except Failure as failure:
    sys.exit(f"error: {failure}")
except KeyboardInterrupt:
    sys.exit(130)
