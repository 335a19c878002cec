#!/usr/bin/env python3
"""Writes a Windows icon (.ico) holding the given PNG pictures as they are (Windows Vista and
later read PNG entries): the program's icon in Explorer and on the taskbar.
Usage: windows_icon.py OUT.ico PICTURE.png..."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG picture")
    return struct.unpack(">II", png[16:24])


out, pictures = sys.argv[1], [open(p, "rb").read() for p in sys.argv[2:]]
pictures.sort(key=lambda p: size_of(p)[0])
header = struct.pack("<HHH", 0, 1, len(pictures))
offset = 6 + 16 * len(pictures)
entries, data = b"", b""
for png in pictures:
    w, h = size_of(png)
    # 256 is written as 0
    entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), offset + len(data))
    data += png
with open(out, "wb") as f:
    f.write(header + entries + data)
