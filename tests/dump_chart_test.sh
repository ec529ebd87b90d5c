#!/usr/bin/env bash
# The chart tool on real charts from the wild and on a hand-made one: valid
# JSON with the fields other tools read, times that follow the tempo, clear
# errors for bad command lines.
set -u
bin=$1
data=${PULSORIA_TESTDATA:-$(cd "$(dirname "$0")/../../shared/testdata" 2>/dev/null && pwd)}
[ -d "$data" ] || data=/work/shared/testdata
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
groups() {  # N groups, "01" at group AT and "00" elsewhere
  local i; for ((i = 0; i < $1; i++)); do [ "$i" -eq "$2" ] && printf 01 || printf 00; done
}

check() {  # chart, python assertions on d
  "$bin" --dir "$work" --seed 1 --dump-chart "$1" "${@:3}" >"$work/out.json" 2>"$work/err" \
    || fail "--dump-chart $1: $(cat "$work/err")"
  python3 - "$work/out.json" "$2" <<'PY' || fail "--dump-chart $1: checks failed"
import json, math, sys
def refuse(constant):
    raise AssertionError("not JSON: " + constant)
d = json.load(open(sys.argv[1]), parse_constant=refuse)
def finite(v, where="d"):  # numbers only, never null (what infinity and NaN print as)
    if isinstance(v, dict):
        for k, x in v.items(): finite(x, where + "." + k)
    elif isinstance(v, list):
        for i, x in enumerate(v): finite(x, "%s[%d]" % (where, i))
    else:
        assert v is not None and not (isinstance(v, float) and not math.isfinite(v)), where
finite(d)
for key in ("entry", "header", "lanes", "bgm", "bgaBase", "bgaPoor", "bgaLayer", "tempo", "measureLengths", "errors"):
    assert key in d, key
assert len(d["lanes"]) == 18
for lane in d["lanes"]:
    for a, b in zip(lane, lane[1:]):
        assert (a["abs"], a["ms"]) <= (b["abs"], b["ms"]), (a, b)
exec(sys.argv[2])
PY
}

if [ -f "$data/charts/lilith_mx.bms" ]; then
  check "$data/charts/lilith_mx.bms" '
e, h = d["entry"], d["header"]
assert e["title"] == "Lilith ambivalence lovers" and e["bpm"] == -151 and e["playLevel"] == 7
assert h["startTempo"] == 151 and h["total"] == 359
assert [t["bpm"] for t in d["tempo"]] == [75.5, 151], d["tempo"]
first = d["tempo"][0]
assert abs(first["ms"] - first["abs"] * 1000 / (151 * 0.8)) < 1e-3
assert all(x.startswith(("WAVE ERROR !  LINE:", "BMP ERROR ! LINE:")) for x in d["errors"])
assert sum(len(l) for l in d["lanes"]) > 400
'
  # 7-key layout and a mirrored first lane, overridden from the command line.
  check "$data/charts/lilith_mx.bms" '
assert d["header"]["noteTotals"][0] > 461
' --set STYLE=7 --set OBJECT=1
fi
if [ -f "$data/charts/J219_7key.bms" ]; then
  check "$data/charts/J219_7key.bms" '
e = d["entry"]
assert e["title"] == "J219" and e["sevenKey"] == 1 and e["stageFile"] == "J219title.bmp"
assert d["header"]["total"] == 218 and len(d["bgaBase"]) > 0
' --set STYLE=7
fi

# A hand-made chart in Shift-JIS with tempo changes and a shorter measure.
mkdir -p "$work/song"
printf '#TITLE \x93\xfa\x96\x7b\n#BPM 120\n#WAV01 kick.wav\n#00102:0.5\n#00111:0101\n#00103:00F0\n#00211:01\n' > "$work/song/a.bms"
: > "$work/song/Kick.ogg"
check "$work/song/a.bms" '
assert d["entry"]["title"] == "\u65e5\u672c", d["entry"]["title"]
assert d["errors"] == [], d["errors"]
n = d["lanes"][0]
assert [(x["measure"], x["tick"], x["abs"]) for x in n] == [(1, 0, 192), (1, 48, 240), (2, 0, 288)]
assert abs(n[0]["ms"] - 2000) < 1e-6 and abs(n[1]["ms"] - 2500) < 1e-6
# tempo 240 from tick 48 of measure 1: 48 ticks at 192 per second
assert abs(n[2]["ms"] - 2750) < 1e-6, n[2]
assert d["measureLengths"] == [{"measure": 1, "length": 96}]
'

# A measure of 210 ticks (35/32): group 2 of 35 is tick 12, (2 x 210) / 35,
# and group 55 of 88 in a measure of 192 ticks is tick 120; both were placed
# a tick or two early by a 192-tick grid.
printf '#00102:1.09375\n#00111:%s\n#00211:%s\n' "$(groups 35 2)" "$(groups 88 55)" > "$work/song/grid.bms"
check "$work/song/grid.bms" '
n = d["lanes"][0]
assert [(x["measure"], x["tick"], x["abs"]) for x in n] == [(1, 12, 204), (2, 120, 192 + 210 + 120)], n
'

# Two changes at the last tick of measure 1 (group 191 of 192): 240 there,
# and 60 one tick later, at the first tick of measure 2.
printf '#BPM 120\n#00103:%s\n#00103:%s\n#00211:0001\n' "$(groups 192 191 | sed 's/01$/F0/')" \
  "$(groups 192 191 | sed 's/01$/3C/')" > "$work/song/last.bms"
check "$work/song/last.bms" '
assert [(t["measure"], t["tick"], t["bpm"]) for t in d["tempo"]] == [(1, 191, 240), (1, 191, 60)], d["tempo"]
start2 = 383 * 1000 / 96 + 1000 / 192  # measure 2: one tick at 240 after 383 at 120
n = d["lanes"][0]
assert (n[0]["measure"], n[0]["tick"]) == (2, 96) and abs(n[0]["ms"] - (start2 + 96 * 1000 / 48)) < 1e-3, (n, start2)
'

# Tempo values no float holds: forty digits for the start tempo and for
# #BPM01, four hundred for #BPM02. They are refused as a missing value would
# be: the default start tempo, and the changes that use them dropped.
digits40=1234567890123456789012345678901234567890
printf '#BPM %s\n#BPM01 %s\n#BPM02 %s\n#00108:0102\n#00103:0000003C\n#00111:01\n#00211:01\n' \
  "$digits40" "$digits40" "$(printf '9%.0s' $(seq 400))" > "$work/song/huge.bms"
check "$work/song/huge.bms" '
e, h = d["entry"], d["header"]
assert e["bpm"] == -130 and h["startTempo"] == 130 and h["tempo"] == 130, (e["bpm"], h)
assert [(t["measure"], t["tick"], t["bpm"]) for t in d["tempo"]] == [(1, 144, 60)], d["tempo"]
n = d["lanes"][0]
assert abs(n[0]["ms"] - 192 * 1000 / 104) < 1e-3 and abs(n[1]["ms"] - (336 / 104 + 48 / 48) * 1000) < 1e-3, n
'

"$bin" --dir "$work" --dump-chart "$work/none.bms" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a missing chart did not end with status 1"
grep -q "cannot read the chart" "$work/err" || fail "missing chart message"
"$bin" --dir "$work" --dump-chart "$work/song/a.bms" --set NOSUCH=1 >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "a bad --set did not end with status 2"
# --set serves any run: a bad one ends it with status 2 before it starts.
echo "100 quit" > "$work/quit.txt"
"$bin" --dir "$work" --script "$work/quit.txt" --set NOSUCH=1 >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "a bad --set for a run did not end with status 2"
grep -q "NOSUCH=1" "$work/err" || fail "the bad --set is not named"
"$bin" --dir "$work" --script "$work/quit.txt" --set STYLE=1 >/dev/null 2>&1 || fail "--set for a run"
grep -q $'^STYLE 0\r$' "$work/QZ.CFG" || fail "an override of one run stayed in QZ.CFG"
echo "dump-chart: ok"
