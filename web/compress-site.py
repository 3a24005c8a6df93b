#!/usr/bin/env python3
"""Writes compressed copies beside the site's files, for a server to send as they are.

    python3 web/compress-site.py FOLDER

For each file worth it (the program, the scripts, the page, the index, the packages) it
writes FILE.gz (gzip, best compression, no name or time in it, so a build gives the same
bytes every time) and, when Debian's brotli is installed, FILE.br; a copy that saves under
2% is not kept (the pictures and sounds in the packages are compressed already). Copies
whose file is gone are removed.
"""
import gzip
import os
import shutil
import subprocess
import sys

WORTH_IT = (".wasm", ".js", ".html", ".css", ".json", ".webmanifest", ".pack")


def write_copy(path, suffix, compress):
    target = path + suffix
    data = open(path, "rb").read()
    packed = compress(data)
    if packed is None or len(packed) > len(data) * 0.98:
        if os.path.exists(target):
            os.remove(target)
        return
    with open(target + ".tmp", "wb") as f:
        f.write(packed)
    os.replace(target + ".tmp", target)


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def brotli_command():
    return shutil.which("brotli")


def brotlied(data):
    command = brotli_command()
    if command is None:
        return None
    return subprocess.run([command, "-q", "11", "-c", "-"], input=data, stdout=subprocess.PIPE, check=True).stdout


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compress-site.py FOLDER")
    folder = sys.argv[1]
    for current, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(current, name)
            if name.endswith((".gz", ".br")):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            if name.endswith(WORTH_IT):
                write_copy(path, ".gz", gzipped)
                write_copy(path, ".br", brotlied)


if __name__ == "__main__":
    main()
