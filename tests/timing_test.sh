#!/usr/bin/env bash
# Sounds land on their exact sample. A click chart with tempo changes (channel
# 03 and #BPMxx on 08) and a 3/4 measure, autoplayed headless: every click
# starts within one output sample of measure0Ms + its --dump-chart time + the
# output latency. And presses: each press sound starts at the output frame of
# the press's own time + the latency, and its judged distance does not depend
# on the frame rate.
set -u
bin=$1
game=$(cd "$2" && pwd)
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
mkdir -p "$work/song" "$work/dir"
# The play screen's skin, from the game folder.
for f in font.pic screen-b.pic screen-7.pic screen-m.pic listen.pic backgr.bmp; do
  ln -s "$game/$f" "$work/dir/$f"
done

# A click: one loud frame, then a short quiet tail, 16-bit mono 44.1 kHz.
python3 - "$work/song/click.wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
w.writeframes(struct.pack("<%dh" % 40, 30000, *([2000] * 39)))
PY

cat > "$work/song/clicks.bms" <<'BMS'
#PLAYER 1
#TITLE clicks
#BPM 120
#WAV01 click.wav
#BPM02 97.5
#00101:01010101
#00201:0101010101010101
#00203:B4
#00302:0.75
#00301:010101
#00401:01000101
#00408:0002
#00501:01010101
#00603:78
#00601:0101010101
BMS

"$bin" --dir "$work/dir" --seed 1 --dump-chart "$work/song/clicks.bms" >"$work/dump.json" || fail "--dump-chart"
echo "30000 quit" >"$work/quit.txt"
"$bin" --dir "$work/dir" --seed 1 --set AUTOPLAY=1 --set SOUND44K=1 --script "$work/quit.txt" \
  --play "$work/song/clicks.bms" --result "$work/auto.json" --audio-out "$work/auto.wav" >/dev/null 2>"$work/err" \
  || fail "autoplay: $(cat "$work/err")"

python3 - "$work" <<'PY' || fail "clicks off their samples"
import json, struct, sys, wave
work = sys.argv[1]
dump = json.load(open(work + "/dump.json"))
r = json.load(open(work + "/auto.json"))
w = wave.open(work + "/auto.wav")
rate = w.getframerate()
assert rate == r["sampleRate"] == 44100, (rate, r["sampleRate"])
data = struct.unpack("<%dh" % (w.getnframes() * 2), w.readframes(w.getnframes()))
left = data[0::2]
latency = r["outputLatencyFrames"]
assert r["lateSoundStarts"] == 0, r
# The loud first frames of the clicks, in order.
onsets = [i for i in range(1, len(left)) if left[i] > 12000 and left[i - 1] < 12000]
times = [e["ms"] for e in dump["bgm"]]
assert len(times) == 4 + 8 + 3 + 3 + 4 + 5, len(times)
assert len(onsets) == len(times), (len(onsets), len(times))
worst = 0
for ms, onset in zip(times, onsets):
    expected = (r["measure0Ms"] + ms) * rate / 1000 + latency
    worst = max(worst, abs(onset - expected))
assert worst <= 1.0, worst
print("clicks: %d, worst distance from measure0Ms + ms + latency: %.3f samples" % (len(onsets), worst))
PY

# Presses: a 125 BPM chart (10 ms a tick), each note pressed d ticks off with
# the press 1 ms before its tick; the keysound is the click.
cat > "$work/song/presses.bms" <<'BMS'
#PLAYER 1
#BPM 125
#WAV01 click.wav
#00111:0101010101010101
BMS
"$bin" --dir "$work/dir" --seed 1 --dump-chart "$work/song/presses.bms" >"$work/pdump.json" || fail "--dump-chart"
# measure 0 is reached 384 ticks (3840 ms) after the clock starts at the first pass (10 us).
python3 - "$work" <<'PY' || fail "the press script could not be made"
import json, sys
work = sys.argv[1]
dump = json.load(open(work + "/pdump.json"))
m0 = 0.010 + 3840.0
lines = []
for n, note in enumerate(dump["lanes"][0]):
    d = [-3, -2, -1, 0, 1, 2, 3, 0][n]
    t = m0 + note["ms"] + 10.0 * d - 1.0
    lines += ["%.3f down Z" % t, "%.3f up Z" % (t + 4)]
lines.append("8000 quit")
open(work + "/presses.txt", "w").write("\n".join(lines) + "\n")
PY
for fps in 60 1000; do
  "$bin" --dir "$work/dir" --seed 1 --set SOUND44K=1 --set MAXFPS=$fps --script "$work/presses.txt" \
    --play "$work/song/presses.bms" --result "$work/p$fps.json" --audio-out "$work/p$fps.wav" >/dev/null 2>"$work/err" \
    || fail "presses at $fps fps: $(cat "$work/err")"
done
python3 - "$work" <<'PY' || fail "presses"
import json, struct, sys, wave
work = sys.argv[1]
reports = {}
for fps in (60, 1000):
    r = json.load(open("%s/p%d.json" % (work, fps)))
    assert abs(r["measure0Ms"] - 3840.010) < 0.01, r["measure0Ms"]
    ds = [p["distance"] for p in r["presses"]]
    assert ds == [3, 2, 1, 0, 1, 2, 3, 0], ds
    assert [p["judgement"] for p in r["presses"]] == [2, 1, 1, 1, 1, 1, 2, 1], r["presses"]
    reports[fps] = r["presses"]
    w = wave.open("%s/p%d.wav" % (work, fps))
    rate = w.getframerate()
    data = struct.unpack("<%dh" % (w.getnframes() * 2), w.readframes(w.getnframes()))
    left = data[0::2]
    onsets = [i for i in range(1, len(left)) if left[i] > 12000 and left[i - 1] < 12000]
    assert len(onsets) == 8, onsets
    for p, onset in zip(r["presses"], onsets):
        us = round(p["ms"] * 1000)
        expected = (us * rate + 499999) // 1000000 + r["outputLatencyFrames"]
        assert onset == expected, (p, onset, expected)
assert reports[60] == reports[1000]
print("presses: every press sound at its own time + latency, the same at 60 and 1000 fps")
PY
echo "timing tests passed"
