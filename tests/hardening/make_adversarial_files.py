#!/usr/bin/env python3
"""Writes the adversarial inputs of the hardening test into a folder.

Every file is made here, at test time, from a picture ImageMagick draws or
from scratch; none is kept in the repository:

  cut-NN.png        a real 8 x 8 PNG cut at byte NN, inside its gAMA or cHRM chunk
  big-valid.png     a valid 30000 x 30000 8-bit grey PNG (all black, 860 KB)
  big-grey1.png     a valid 30000 x 30000 1-bit grey PNG
  big-header.png    ~165 bytes: a PNG header claiming 30000 x 30000, one row of data
  big-header.jpg    ~160 bytes: a real JPEG whose frame header claims 30000 x 30000
  largest.png       a valid 4096 x 4096 RGB PNG, the largest picture the game takes
  kick.wav          text, not a sound
  wavload-game/     a 52-byte WAV claiming 256 MB of data as the title music, WAVLOAD 1
  empty.bms         a chart of 0 bytes
  fifo-game/QZ.CFG  a FIFO where the settings file belongs
  folder-game/QZ.CFG/  a folder where the settings file belongs

usage: make_adversarial_files.py OUT_DIR
"""
import os
import struct
import subprocess
import sys
import zlib

BIG = 30000


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def ihdr(width, height, depth, colour):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0))


def png(width, height, depth, colour, idat):
    return b"\x89PNG\r\n\x1a\n" + ihdr(width, height, depth, colour) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def zeros_stream(row_bytes, rows):
    """A zlib stream of `rows` filtered rows of zeros, without compressing
    gigabytes: one block of 100 rows compressed after a full flush codes the
    same every time, so it is repeated; the checksum covers every byte."""
    block = bytes(row_bytes * 100)
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    coded = raw.compress(block) + raw.flush(zlib.Z_FULL_FLUSH)
    adler = 1
    for _ in range(rows // 100):
        adler = zlib.adler32(block, adler)
    rest = bytes(row_bytes * (rows % 100))
    adler = zlib.adler32(rest, adler)
    end = zlib.compressobj(9, zlib.DEFLATED, -15)
    tail = end.compress(rest) + end.flush()
    return b"\x78\xda" + coded * (rows // 100) + tail + struct.pack(">I", adler)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    path = lambda name: os.path.join(out, name)

    # A real PNG as ImageMagick writes it: IHDR, then gAMA (bytes 33..48)
    # and cHRM (49..92), where the cuts of the report fall.
    subprocess.run(["/usr/bin/convert", "-size", "8x8", "gradient:red-blue", path("base.png")], check=True)
    base = open(path("base.png"), "rb").read()
    if base[37:41] != b"gAMA" or base[53:57] != b"cHRM":
        sys.exit("ImageMagick wrote no gAMA and cHRM chunks where expected")
    for cut in [41, 57] + list(range(60, 97)):
        open(path("cut-%d.png" % cut), "wb").write(base[:cut])

    open(path("big-valid.png"), "wb").write(png(BIG, BIG, 8, 0, zeros_stream(1 + BIG, BIG)))
    open(path("big-grey1.png"), "wb").write(png(BIG, BIG, 1, 0, zeros_stream(1 + BIG // 8, BIG)))
    # The largest picture the game takes, to show what a real one costs.
    open(path("largest.png"), "wb").write(png(4096, 4096, 8, 2, zeros_stream(1 + 3 * 4096, 4096)))
    one_row = zlib.compress(bytes(1 + 3 * BIG), 9)
    open(path("big-header.png"), "wb").write(png(BIG, BIG, 8, 2, one_row))

    subprocess.run(["/usr/bin/convert", "-size", "8x8", "xc:gray", "-strip", "-quality", "10",
                    "-colorspace", "gray", path("small.jpg")], check=True)
    jpeg = bytearray(open(path("small.jpg"), "rb").read())
    sof = jpeg.find(b"\xff\xc0")
    if sof < 0:
        sys.exit("ImageMagick wrote no baseline JPEG")
    jpeg[sof + 5:sof + 9] = struct.pack(">HH", BIG, BIG)
    open(path("big-header.jpg"), "wb").write(jpeg)
    os.remove(path("small.jpg"))

    open(path("kick.wav"), "wb").write(b"this is a note about the kick drum, not a sound\r\n")
    open(path("empty.bms"), "wb").close()

    # A WAV of 52 bytes whose data chunk claims 256 MB, played as the title
    # music of a game folder whose settings pick the buffered road (WAVLOAD 1).
    fmt = struct.pack("<HHIIHH", 1, 2, 8000, 32000, 4, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", 0x0FFFFFF0) + bytes(8)
    os.makedirs(path("wavload-game"), exist_ok=True)
    open(path("wavload-game/claims-256mb.wav"), "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
    open(path("wavload-game/QZ.CFG"), "wb").write(b"WAVLOAD 1\r\n")
    open(path("wavload-game/QZSOUND.CFG"), "wb").write(b"TITLEMUSIC claims-256mb.wav\r\n")

    os.makedirs(path("fifo-game"), exist_ok=True)
    if not os.path.exists(path("fifo-game/QZ.CFG")):
        os.mkfifo(path("fifo-game/QZ.CFG"))
    os.makedirs(path("folder-game/QZ.CFG"), exist_ok=True)


if __name__ == "__main__":
    main()
