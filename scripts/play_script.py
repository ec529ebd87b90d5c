#!/usr/bin/env python3
"""Writes a headless input script that plays a chart: every playable note is
pressed 0.3 ms before its time with the default keys, except every
--skip-th note of the first player (left to be missed), and the frame is
snapped at the times asked for.

    play_script.py BIN DIR CHART OUT.txt [--set KEY=VALUE ...] [--seed N]
                   [--snap NAME.png@WHEN ...] [--skip N] [--until MS]

WHEN is milliseconds on the play's clock: a plain number is absolute; "m0+X"
counts from the moment the chart's measure 0 begins (found by a short first
run); "miss+X" from the time of the first skipped note; "hit:T+X" from the
first pressed note at or after m0+T. A snap is moved to the middle of the
next display step (60 a second) on which the judgement messages show. The
script ends with a quit at --until (default: 500 ms after the last snap).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

# The default KEYCODE of QZ.CFG, slot by slot.
DEFAULT_KEYS = [16, 90, 83, 88, 68, 67, 70, 86, 32, 13, 78, 74, 77, 75, 188, 76, 46, 37]
# The key slot of each lane: five keys (play styles 0, 1, 4, 5) and seven (2, 3).
FIVE_KEY_SLOTS = [1, 2, 3, 4, 5, 8, None, None, None, 12, 13, 14, 15, 16, 17, None, None, None]
SEVEN_KEY_SLOTS = [1, 2, 3, 4, 5, 8, None, 6, 7, 10, 11, 12, 13, 14, 17, None, 15, 16]
PRESS_LEAD_MS = 0.3
HOLD_MS = 40.0


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("play_script: %s failed: %s" % (" ".join(cmd[:3]), done.stderr.strip()))
    return done.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("dir")
    ap.add_argument("chart")
    ap.add_argument("out")
    ap.add_argument("--set", action="append", default=[], dest="sets")
    ap.add_argument("--seed", default="1")
    ap.add_argument("--snap", action="append", default=[])
    ap.add_argument("--skip", type=int, default=7)
    ap.add_argument("--until", type=float)
    a = ap.parse_args()

    sets = []
    for s in a.sets:
        sets += ["--set", s]
    style = 0
    for s in a.sets:
        key, _, value = s.partition("=")
        if key.upper() == "STYLE":
            style = int(value)
    slots = SEVEN_KEY_SLOTS if style in (2, 3) else FIVE_KEY_SLOTS

    dump = json.loads(run([a.bin, "--dir", a.dir, "--seed", a.seed, "--dump-chart", a.chart] + sets))
    with tempfile.TemporaryDirectory() as work:
        probe = os.path.join(work, "probe.txt")
        result = os.path.join(work, "probe.json")
        lead_ms = 2 * 4 * 60000.0 / dump["header"]["startTempo"]
        with open(probe, "w") as f:
            f.write("%d quit\n" % (lead_ms + 1000))
        run([a.bin, "--headless", "--dir", a.dir, "--seed", a.seed, "--play", a.chart, "--script", probe,
             "--result", result] + sets)
        m0 = json.load(open(result))["measure0Ms"]

    notes = []
    for lane, items in enumerate(dump["lanes"]):
        for n in items:
            if n["kind"] == 0 and slots[lane] is not None:
                notes.append((n["ms"], lane))
    notes.sort()
    lines = []
    first_miss = None
    count = 0
    for ms, lane in notes:
        if lane < 9:
            count += 1
            if a.skip > 0 and count % a.skip == 0:
                if first_miss is None:
                    first_miss = m0 + ms
                continue
        t = m0 + ms - PRESS_LEAD_MS
        key = DEFAULT_KEYS[slots[lane]]
        lines.append((t, "%.3f down VK%d" % (t, key)))
        lines.append((t + HOLD_MS, "%.3f up VK%d" % (t + HOLD_MS, key)))

    # The play's clock starts the lead-in of two measures before measure 0.
    start = m0 - lead_ms
    step_ms = 1000.0 / 60
    pressed = sorted(t + PRESS_LEAD_MS for t, text in lines if " down " in text)
    last = 0.0
    for snap in a.snap:
        name, _, when = snap.rpartition("@")
        if when.startswith("m0+"):
            t = m0 + float(when[3:])
        elif when.startswith("miss+"):
            if first_miss is None:
                sys.exit("play_script: no note is skipped")
            t = first_miss + float(when[5:])
        elif when.startswith("hit:"):
            after, _, plus = when[4:].partition("+")
            later = [p for p in pressed if p >= m0 + float(after)]
            if not later:
                sys.exit("play_script: no press after %s" % after)
            t = later[0] + float(plus or 0)
        else:
            t = float(when)
        step = int((t - start) // step_ms)
        while step % 3 == 0:
            step += 1
        t = start + (step + 0.5) * step_ms
        # A snap comes after the key changes of its millisecond.
        lines.append((t + 1e-6, "%.3f snap %s" % (t, name)))
        last = max(last, t)
    until = a.until if a.until is not None else last + 500.0
    lines = [l for l in lines if l[0] < until]
    lines.sort(key=lambda l: l[0])
    with open(a.out, "w") as f:
        f.write("".join(text + "\n" for _, text in lines))
        f.write("%.3f quit\n" % until)


if __name__ == "__main__":
    main()
