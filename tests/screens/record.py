#!/usr/bin/env python3
"""Decodes a 160-byte ranking record, written from the record's layout (not
from the game's code), for the whole-program tests:

    record.py FILE CHECKSUM   prints the record as JSON
"""
import json
import sys


def decode(block, checksum):
    assert len(block) == 160, len(block)
    out = {"valid": (block[1] ^ block[6]) == checksum, "entries": []}
    if not out["valid"]:
        return out
    key = block[6]
    out["spareA"] = block[3] ^ key
    out["spareB"] = block[5] ^ key
    out["someScore"] = block[7] ^ key == 55
    for i in range(5):
        b = block[10 + 30 * i: 40 + 30 * i]
        if (sum(b) & 0xFF) != 0:
            out["entries"].append(None)
            continue
        e = b[6]
        x = lambda n: b[n] ^ e
        out["entries"].append({
            "name": "".join(chr(x(n)) for n in (11, 0, 13, 5)),
            "style": x(1),
            "score": x(14) * 65536 + x(10) * 256 + x(2),
            "exScore": x(3) * 256 + x(9),
            "grade": x(4),
            "object": x(7),
            "speed": x(8),
            "view": x(15),
            "great": x(16) * 256 + x(21),
            "good": x(19) * 256 + x(17),
            "cool": x(20) * 256 + x(18),
            "bad": x(22) * 256 + x(24),
            "miss": x(23) * 256 + x(25),
        })
    return out


if __name__ == "__main__":
    data = open(sys.argv[1], "rb").read()
    print(json.dumps(decode(data, int(sys.argv[2]))))
