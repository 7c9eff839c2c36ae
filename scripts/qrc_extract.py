#!/usr/bin/env python3
"""Copies the files of a compiled Qt resource bundle (.rcc) into a folder.

Usage: qrc_extract.py BUNDLE OUTPUT_FOLDER [PREFIX]
Only the files whose path inside the bundle starts with PREFIX are written.
"""
import os
import struct
import sys
import zlib


def extract(bundle, out, prefix=""):
    data = open(bundle, "rb").read()
    if data[:4] != b"qres":
        raise SystemExit(f"{bundle}: not a Qt resource bundle")
    version, tree, payload, names = struct.unpack(">IIII", data[4:20])
    node_size = 14 if version == 1 else 22

    def name(offset):
        at = names + offset
        (length,) = struct.unpack(">H", data[at:at + 2])
        return data[at + 6:at + 6 + 2 * length].decode("utf-16-be")

    def walk(index, path):
        at = tree + index * node_size
        name_offset, flags = struct.unpack(">IH", data[at:at + 6])
        here = f"{path}/{name(name_offset)}" if index else ""
        if flags & 2:  # a folder
            count, first = struct.unpack(">II", data[at + 6:at + 14])
            for child in range(count):
                walk(first + child, here)
            return
        if not here.lstrip("/").startswith(prefix):
            return
        (offset,) = struct.unpack(">I", data[at + 10:at + 14])
        start = payload + offset
        (size,) = struct.unpack(">I", data[start:start + 4])
        body = data[start + 4:start + 4 + size]
        if flags & 1:  # zlib, after a 4-byte length
            body = zlib.decompress(body[4:])
        elif flags & 4:
            raise SystemExit(f"{bundle}: zstd-compressed entries are not supported")
        target = os.path.join(out, here.lstrip("/"))
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(body)

    walk(0, "")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    extract(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) == 4 else "")
