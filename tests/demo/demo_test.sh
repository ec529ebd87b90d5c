#!/usr/bin/env bash
# The demo jukebox the generator puts into the game folder: every chart loads
# as a play would load it with no error, each shows what it is there to show,
# every sample and picture loads through the game's own loaders, the whole mix
# of every chart stays under full scale, and the generator writes the same
# bytes on every run.
#   demo_test.sh PULSORIA PULSORIA_DEMO_GEN GAME_DIR
set -u
bin=$1
gen=$2
demo=$3/demo
# shellcheck source=/dev/null
source "$(dirname "$0")/../test_lib.sh"

[ -d "$demo" ] || fail "no demo jukebox in $3"
mkdir "$work/prog"  # an empty program folder: the default settings

# Every chart: the listing of a play's load (5 or 7 keys as the chart asks,
# pictures on), checked against what the chart is there to show.
charts=$(cd "$demo" && ls -1 */*.bms */*.bme 2>/dev/null | sort)
[ -n "$charts" ] || fail "no charts in $demo"
for chart in $charts; do
  out="$work/$(basename "$chart").json"
  "$bin" --dir "$work/prog" --seed 1 --set STYLE=7 --set BGA=1 --dump-chart "$demo/$chart" >"$out" 2>"$work/err" \
    || fail "--dump-chart $chart: $(cat "$work/err")"
done

python3 - "$demo" "$work" $charts <<'PY' || fail "chart checks"
import json, os, sys
demo, work, charts = sys.argv[1], sys.argv[2], sys.argv[3:]

def wav_table(raw):
    table = {}
    for line in raw.split(b"\r\n"):
        if line[:4].upper() == b"#WAV":
            table[int(line[4:6], 36)] = line[7:].decode()
    return table

dumps = {}
for chart in charts:
    raw = open(os.path.join(demo, chart), "rb").read()
    d = json.load(open(os.path.join(work, os.path.basename(chart) + ".json")))
    dumps[os.path.basename(chart)] = d
    e, h = d["entry"], d["header"]
    assert d["errors"] == [], (chart, d["errors"])
    # Charts from Windows: every line ends in CR LF.
    assert raw.count(b"\n") == raw.count(b"\r\n") > 20, chart
    notes = [n for lane in d["lanes"] for n in lane]
    assert notes and all(n["kind"] == 0 for n in notes), (chart, "a note that is not playable")
    assert h["noteTotals"][0] + h["noteTotals"][1] == len(notes), chart
    # Keysounded: every note and background sound names a sample of the chart.
    table = wav_table(raw)
    for n in notes:
        assert n["sample"] in table, (chart, n)
    for b in d["bgm"]:
        assert b["value"] in table, (chart, b)
    for name in table.values():
        assert os.path.isfile(os.path.join(demo, os.path.dirname(chart), name)), (chart, name)
    # Notes on the beat: every note and background sound on a sixteenth.
    for x in notes + d["bgm"]:
        assert x["abs"] % 12 == 0, (chart, x)
    assert e["keySounds"] == 1 and e["bgmSounds"] == 1, chart
    assert e["stageFile"] and os.path.isfile(os.path.join(demo, os.path.dirname(chart), e["stageFile"])), chart
    assert 200 <= h["total"] <= 600 and 0 <= e["judgeRank"] <= 3, chart

def lanes_used(d):
    return {i for i, lane in enumerate(d["lanes"]) if lane}

# What each chart shows.
five, seven, couple = dumps["first_light_5k.bms"], dumps["first_light_7k.bme"], dumps["first_light_2p.bms"]
assert five["entry"]["title"].startswith("First Light") and seven["entry"]["title"].startswith("First Light")
assert five["entry"]["sevenKey"] == 0 and lanes_used(five) <= {0, 1, 2, 3, 4, 5}, lanes_used(five)
assert seven["entry"]["sevenKey"] == 1 and {7, 8} <= lanes_used(seven), lanes_used(seven)
assert couple["entry"]["player"] == 2 and couple["header"]["lanesInUse"] == 18
assert lanes_used(couple) & set(range(9)) and lanes_used(couple) & set(range(9, 18)), lanes_used(couple)
assert max(x["ms"] for x in five["bgm"]) > 60000, "the long song is shorter than a minute"

gear = dumps["gearshift_7k.bme"]
assert gear["entry"]["bpm"] < 0, "the tempo chart is not marked as changing tempo"
tempos = [t["bpm"] for t in gear["tempo"]]
assert 112.5 in tempos and 87.5 in tempos, tempos          # #BPMxx through channel 08
assert any(t == int(t) and t != 112.5 for t in tempos), tempos  # channel 03
assert any(m["length"] != 192 for m in gear["measureLengths"]), gear["measureLengths"]
ms = [t["ms"] for t in gear["tempo"]]
assert ms == sorted(ms) and len(set(ms)) == len(ms), ms

dawn = dumps["yoake_5k.bms"]
assert dawn["entry"]["title"] == "\u591c\u660e\u3051\u306e\u9f13\u52d5", dawn["entry"]["title"]
title_line = [l for l in open(os.path.join(demo, "yoake/yoake_5k.bms"), "rb").read().split(b"\r\n") if l.startswith(b"#TITLE")][0]
assert title_line[7:] == "\u591c\u660e\u3051\u306e\u9f13\u52d5".encode("cp932"), title_line
assert dawn["entry"]["bgaKind"] == 2
assert dawn["bgaBase"] and dawn["bgaLayer"] and dawn["bgaPoor"]
raw = open(os.path.join(demo, "yoake/yoake_5k.bms"), "rb").read()
cuts = {int(l[4:6], 36) for l in raw.split(b"\r\n") if l.startswith(b"#BGA")}
assert cuts & {e["value"] for e in dawn["bgaLayer"]}, "no #BGA cut is shown"

levels = sorted(d["entry"]["playLevel"] for d in dumps.values())
assert levels[0] <= 2 and levels[-1] >= 8 and len(set(levels)) >= 4, levels
folders = {c.split("/")[0] for c in charts}
assert len(folders) >= 3, folders
PY

# The #RANDOM section: different seeds play both of its branches.
totals=$(for seed in 1 2 3 4 5 6 7 8 9 10 11 12; do
  "$bin" --dir "$work/prog" --seed $seed --set STYLE=7 --dump-chart "$demo/gearshift/gearshift_7k.bme" \
    | python3 -c 'import json, sys; print(json.load(sys.stdin)["header"]["noteTotals"][0])'
done | sort -u | wc -l)
[ "$totals" -eq 2 ] || fail "the #RANDOM section gave $totals different charts over twelve seeds, not 2"

# Every sample through the game's loader: 16-bit mono at 44.1 kHz out.
for wav in "$demo"/*/*.wav; do
  "$bin" --convert-sound "$wav" "$work/s.wav" >/dev/null 2>"$work/err" || fail "--convert-sound $wav: $(cat "$work/err")"
  python3 - "$work/s.wav" <<'PY' || fail "$wav is not 16-bit mono 44.1 kHz with sound in it"
import sys, wave, array
w = wave.open(sys.argv[1])
assert (w.getsampwidth(), w.getnchannels(), w.getframerate()) == (2, 1, 44100)
a = array.array("h", w.readframes(w.getnframes()))
assert len(a) > 1000 and max(abs(x) for x in a) > 3000
PY
done

# Every picture through the game's loader: BGA pictures 256 x 256, stage pictures 640 x 480.
for bmp in "$demo"/*/*.bmp; do
  case $(basename "$bmp") in
    stage.bmp) "$bin" --convert-image "$bmp" "$work/p.png" >/dev/null 2>"$work/err"; size="640 480" ;;
    *) "$bin" --convert-image "$bmp" "$work/p.png" --bga >/dev/null 2>"$work/err"; size="256 256" ;;
  esac
  [ $? -eq 0 ] || fail "--convert-image $bmp: $(cat "$work/err")"
  python3 - "$work/p.png" $size <<'PY' || fail "$bmp does not load at its size"
import struct, sys
head = open(sys.argv[1], "rb").read(24)
assert struct.unpack(">II", head[16:24]) == (int(sys.argv[2]), int(sys.argv[3])), struct.unpack(">II", head[16:24])
PY
done

# Each chart mixed as a play sounds: nothing goes past full scale.
for chart in $charts; do
  line=$("$gen" --render "$demo/$chart" "$work/$(basename "$chart").json" "$work/mix.wav") || fail "--render $chart"
  case $line in
    *", 0 samples clipped") ;;
    *) fail "$chart: $line" ;;
  esac
done

# The same bytes on every run, and what the build wrote is what a run writes.
"$gen" --out "$work/a" && "$gen" --out "$work/b" || fail "the generator failed"
diff -r "$work/a" "$work/b" >/dev/null || fail "two runs of the generator differ"
diff -r "$work/a" "$demo" >/dev/null || fail "the game folder's demo differs from a fresh run"
echo "demo jukebox: ok ($(echo "$charts" | wc -l) charts)"
