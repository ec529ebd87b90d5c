#!/usr/bin/env bash
# Whole-program plays (--play, --result, --render) of the demo charts: a
# scripted perfect play scores 200000 with every note COOL and a full combo,
# the same script and seed give the same report byte for byte, a chart that
# cannot be read or a program folder without the skin gives status 1, and
# --render writes the chart's sound.
set -u
bin=$1
game=$2
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"

chart="$game/demo/first_light/first_light_5k.bms"
[ -f "$chart" ] || fail "no demo chart at $chart"
record="$game/demo/first_light/first_light_5k.QZR"
record_before=$(cat "$record" 2>/dev/null | sha256sum)
mkdir -p "$work/dir" "$work/bare"

# The play screen loads its skin from the program folder: without it the
# play ends at once with the message and status 1.
echo "5000 quit" > "$work/quit.txt"
"$bin" --headless --dir "$work/bare" --seed 1 --play "$chart" --script "$work/quit.txt" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a play without the skin did not give status 1"
grep -q "Bmp load error!!" "$work/err" || fail "no message for a missing skin: $(cat "$work/err")"
for f in font.pic font2.pic screen-b.pic screen-7.pic screen-m.pic listen.pic backgr.bmp result.pic; do
  ln -s "$game/$f" "$work/dir/$f"
done

# An untouched play: it ends by itself three measures after the last, every
# note missed; the result screen that follows waits until the quit.
echo "100000 quit" > "$work/quit.txt"
"$bin" --headless --dir "$work/dir" --seed 1 --script "$work/quit.txt" --play "$chart" --result "$work/r0.json" \
  >/dev/null 2>"$work/err" || fail "plain --play: $(cat "$work/err")"
"$bin" --dir "$work/dir" --seed 1 --dump-chart "$chart" >"$work/dump.json" || fail "--dump-chart"

# A script that presses every note 0.3 ms before its time, with the default keys.
python3 - "$work" <<'PY' || fail "the script could not be made"
import json, sys
work = sys.argv[1]
r0 = json.load(open(work + "/r0.json"))
dump = json.load(open(work + "/dump.json"))
assert r0["endCode"] == 1 and r0["loopResult"] == 0, r0
p = r0["players"][0]
assert p["notes"] == 145 and p["miss"] == 145 and p["score"] == 0 and not p["cleared"], p
m0 = r0["measure0Ms"]
# Lanes 0..4 and the scratch 5 of five keys: slots 1..5 and 8 of KEYCODE.
keys = {0: 90, 1: 83, 2: 88, 3: 68, 4: 67, 5: 32}
lines = []
for lane, notes in enumerate(dump["lanes"]):
    for n in notes:
        if n["kind"] != 0:
            continue
        t = m0 + n["ms"] - 0.3
        lines.append((t, "%.3f down VK%d" % (t, keys[lane])))
        lines.append((t + 8, "%.3f up VK%d" % (t + 8, keys[lane])))
lines.sort()
# The result screen and the name entry wait: the quit ends the run, and the
# record beside the demo chart is not written.
lines.append((100000, "100000 quit"))
open(work + "/perfect.txt", "w").write("\n".join(l for _, l in lines) + "\n")
PY

for run in 1 2; do
  "$bin" --headless --dir "$work/dir" --seed 1 --script "$work/perfect.txt" --play "$chart" \
    --result "$work/r$run.json" >/dev/null 2>"$work/err" || fail "perfect play $run: $(cat "$work/err")"
done
cmp -s "$work/r1.json" "$work/r2.json" || fail "two runs of one script and seed gave different reports"
python3 - "$work/r1.json" <<'PY' || fail "the perfect play is not perfect"
import json, sys
r = json.load(open(sys.argv[1]))
p = r["players"][0]
assert r["endCode"] == 1 and not r["hacked"] and r["lateSoundStarts"] == 0, r
assert p["cool"] == 145 and p["great"] == p["good"] == p["bad"] == p["miss"] == 0, p
assert p["maxCombo"] == 145 and p["combo"] == 145 and p["score"] == 200000 and p["cleared"], p
assert p["grade"] == 0, p
assert len(r["presses"]) == 145 and all(x["judgement"] == 1 and x["distance"] == 0 for x in r["presses"])
PY

[ "$(cat "$record" 2>/dev/null | sha256sum)" = "$record_before" ] || fail "the demo chart's record was written"

# A chart that cannot be read: status 1, and a normal end otherwise.
"$bin" --headless --dir "$work/dir" --script "$work/quit.txt" --play "$work/none.bms" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a missing chart did not give status 1"
grep -q "cannot read the chart" "$work/err" || fail "no message for a missing chart"

# The chart's sound, from measure 0 on, to the end of its last sound.
"$bin" --dir "$work/dir" --render "$chart" "$work/render.wav" 2>"$work/err" || fail "--render: $(cat "$work/err")"
python3 - "$work/render.wav" "$work/dump.json" <<'PY' || fail "--render wrote no sound"
import json, struct, sys, wave
w = wave.open(sys.argv[1])
frames = w.readframes(w.getnframes())
seconds = w.getnframes() / w.getframerate()
last = max(n["ms"] for lane in json.load(open(sys.argv[2]))["lanes"] for n in lane) / 1000
assert seconds > last, (seconds, last)
samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
assert max(abs(s) for s in samples) > 1000
PY
echo "play tests passed"
