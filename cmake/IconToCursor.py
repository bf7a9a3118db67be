"""Turns a one-image icon file into a cursor file with the given hot spot: the two differ only in the file type and
in two fields of the directory entry, which a cursor uses for the hot spot."""
import struct
import sys

source, target, x, y = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = bytearray(open(source, "rb").read())
reserved, kind, count = struct.unpack_from("<HHH", data, 0)
if reserved != 0 or kind != 1 or count < 1:
    sys.exit(f"{source} is not an icon file")
struct.pack_into("<H", data, 2, 2)
for entry in range(count):
    struct.pack_into("<HH", data, 6 + entry * 16 + 4, x, y)
open(target, "wb").write(data)
