#!/usr/bin/env bash
# Results and rankings of whole headless runs (--play, --result) of a small
# chart: a perfect play entered as ACE1 is the record's first entry and the
# new DEFNAME; a worse play ranks second; the quit message or SIGKILL during
# the name entry leaves the record as it was and nothing a later run trips on;
# a failed play, a chart without a record name and a folder that takes no
# files write nothing; Tab and F11 play again, F12 leaves; snapshots of the
# result and the name entry for one and two players (kept in the folder given
# as the third argument, for looking at).
set -u
[ -n "${RESULT_TEST_KEEP:-}" ] && set -x
bin=$1
game=$2
shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
chmod 755 "$work"

# The program folder holds the default skin's pictures the screens use.
mkdir -p "$work/dir" "$work/song"
cp "$game"/font.pic "$game"/font2.pic "$game"/result.pic "$game"/screen-b.pic "$game"/screen-7.pic "$game"/screen-m.pic \
  "$game"/listen.pic "$game"/backgr.bmp "$work/dir/" || fail "no skin in $game"
python3 - "$work/song/click.wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
w.writeframes(struct.pack("<400h", *([3000] * 400)))
PY
# Seven notes for one player, at 240 BPM (a measure a second).
cat > "$work/song/small.bms" <<'BMS'
#PLAYER 1
#TITLE small
#BPM 240
#WAV01 click.wav
#00111:01000100
#00112:00010001
#00213:0101
#00216:01
BMS
# Two players, five notes each.
cat > "$work/song/couple.bms" <<'BMS'
#PLAYER 2
#TITLE couple
#BPM 240
#WAV01 click.wav
#00111:01010000
#00112:00000101
#00216:01
#00121:01000100
#00122:00010001
#00226:01
BMS

run() {  # script chart [options]: a headless --play, its report in $work/r.json
  local script=$1 chart=$2
  shift 2
  timeout 120 "$bin" --headless --dir "$work/dir" --seed 1 --script "$script" --play "$chart" \
    --result "$work/r.json" "$@" >/dev/null 2>"$work/err"
}
report() { python3 -c "import json,sys; r=json.load(open('$work/r.json')); $1" || fail "report: $2"; }
checksum() { "$bin" --dir "$work/dir" --dump-chart "$1" | python3 -c "import json,sys; print(json.load(sys.stdin)['entry']['checksum'])"; }
decode() { python3 "$here/screens/record.py" "$1" "$2"; }
defname() { grep -a '^DEFNAME ' "$1/QZ.CFG" | tr -d '\r' | cut -c9-; }
no_temporaries() { [ -z "$(find "$work" -name '*.new')" ] || fail "temporary files left: $(find "$work" -name '*.new')"; }

# Where measure 0 falls, from an untouched play (the quit ends its result screen).
echo "30000 quit" > "$work/quit.txt"
run "$work/quit.txt" "$work/song/small.bms" || fail "untouched play: $(cat "$work/err")"
cp "$work/r.json" "$work/base.json"
for c in small couple; do
  "$bin" --dir "$work/dir" --dump-chart "$work/song/$c.bms" > "$work/$c.json" || fail "--dump-chart $c"
done

# Scripts: every note pressed 0.3 ms early but the ones left out, then the
# lines given (the play ends at 7 s, the wipe and the fly-in take 3.3 s more).
script() {  # out chart skip-list lines...
  local out=$1 chart=$2 skip=$3
  shift 3
  python3 - "$work" "$chart" "$skip" "$out" "$@" <<'PY' || fail "script $out"
import json, sys
work, chart, skip, out = sys.argv[1:5]
m0 = json.load(open(work + "/base.json"))["measure0Ms"]
dump = json.load(open("%s/%s.json" % (work, chart)))
# KEYCODE slots of five keys: 1..5 and 8 (scratch) for player 1, 12..16 and 17 for player 2.
keys = {0: 90, 1: 83, 2: 88, 3: 68, 4: 67, 5: 32, 9: 77, 10: 75, 11: 188, 12: 76, 13: 46, 14: 37}
skip = {int(x) for x in skip.split(",") if x}
lines, n = [], 0
for lane, notes in enumerate(dump["lanes"]):
    for note in notes:
        n += 1
        if n in skip:
            continue
        t = m0 + note["ms"] - 0.3
        lines += [(t, "%.3f down VK%d" % (t, keys[lane])), (t + 8, "%.3f up VK%d" % (t + 8, keys[lane]))]
lines.sort()
text = "\n".join(l for _, l in lines) + "\n" + "\n".join(sys.argv[5:]) + "\n"
open(work + "/" + out, "w").write(text.replace("@", work + "/"))
PY
}
sum_small=$(checksum "$work/song/small.bms")
sum_couple=$(checksum "$work/song/couple.bms")

# 1. A perfect play: the display ended with Enter, ACE1 typed and entered.
script first.txt small "" "10500 snap @fly-1p.png" "11000 snap @result-1p.png" "11500 press ENTER" \
  "12000 press A" "12200 press C" "12400 snap @name-1p.png" "12600 press E" "12800 press 1" "13000 press ENTER"
run "$work/first.txt" "$work/song/small.bms" || fail "first play: $(cat "$work/err")"
report 'p=r["players"][0]; assert p["score"] == 200000 and p["cool"] == 7 and p["grade"] == 0, p' "perfect play"
[ -f "$work/song/small.QZR" ] || fail "no record after a ranked play"
grep -v snap "$work/first.txt" > "$work/first-unseen.txt"  # for the runs below, which take no pictures
decode "$work/song/small.QZR" "$sum_small" > "$work/rec1.json"
python3 - "$work/rec1.json" <<'PY' || fail "first record: $(cat "$work/rec1.json")"
import json, sys
r = json.load(open(sys.argv[1]))
assert r["valid"] and r["someScore"], r
e = r["entries"][0]
assert e == {"name": "ACE1", "style": 0, "score": 200000, "exScore": 14, "grade": 0, "object": 0, "speed": 0,
             "view": 0, "great": 0, "good": 0, "cool": 7, "bad": 0, "miss": 0}, e
assert r["entries"][1:] == [None] * 4, r
PY
[ "$(defname "$work/dir")" = "ACE1" ] || fail "DEFNAME is '$(defname "$work/dir")', not ACE1"
cp "$work/song/small.QZR" "$work/rec1.bin"
no_temporaries

# 2. A worse play (two notes missed, 142857) ranks second: in a copy of the
# song folder and the program folder, the name BOB entered over ACE1.
script worse.txt small "2,5" "11500 press ENTER" "12000 press BACKSPACE" "12100 press BACKSPACE" \
  "12200 press BACKSPACE" "12300 press BACKSPACE" "12400 press B" "12500 press O" "12600 press B" "12700 snap @name-entry.png"
cp "$work/worse.txt" "$work/worse-entered.txt"
echo "13000 press ENTER" >> "$work/worse-entered.txt"
cp -r "$work/song" "$work/song-b"
cp -r "$work/dir" "$work/dir-b"
timeout 120 "$bin" --headless --dir "$work/dir-b" --seed 1 --script "$work/worse-entered.txt" \
  --play "$work/song-b/small.bms" >/dev/null 2>"$work/err" || fail "worse play: $(cat "$work/err")"
decode "$work/song-b/small.QZR" "$sum_small" | python3 -c '
import json, sys
r = json.load(sys.stdin)
names = [e and (e["name"], e["score"], e["miss"]) for e in r["entries"]]
assert names == [("ACE1", 200000, 0), ("BOB ", 142857, 2), None, None, None], names' || fail "the worse play did not rank second"
[ "$(defname "$work/dir-b")" = "BOB " ] || fail "DEFNAME after BOB: '$(defname "$work/dir-b")'"

# 3. The same play ended by the quit message during the name entry: the
# record keeps its bytes, the run ends normally, DEFNAME stays.
cp "$work/worse.txt" "$work/worse-quit.txt"
echo "12900 quit" >> "$work/worse-quit.txt"
run "$work/worse-quit.txt" "$work/song/small.bms" || fail "quit during the name entry: status $?: $(cat "$work/err")"
cmp -s "$work/song/small.QZR" "$work/rec1.bin" || fail "the quit during the name entry changed the record"
[ "$(defname "$work/dir")" = "ACE1" ] || fail "DEFNAME changed by an abandoned name entry"
no_temporaries

# 4. Killed (SIGKILL) during the name entry: the record keeps its bytes; the
# snapshot taken in the name entry tells when to kill.
cp "$work/worse.txt" "$work/worse-kill.txt"
echo "12900 snap $work/in-entry.png" >> "$work/worse-kill.txt"
"$bin" --headless --dir "$work/dir" --seed 1 --script "$work/worse-kill.txt" --play "$work/song/small.bms" \
  >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  [ -s "$work/in-entry.png" ] && break
  sleep 0.1
done
[ -s "$work/in-entry.png" ] || { kill -9 $pid; fail "the killed run never reached the name entry"; }
kill -9 $pid
wait $pid 2>/dev/null
cmp -s "$work/song/small.QZR" "$work/rec1.bin" || fail "SIGKILL during the name entry changed the record"
no_temporaries
# ... and the next run ranks and writes as usual.
run "$work/worse-entered.txt" "$work/song/small.bms" || fail "the run after the kill: $(cat "$work/err")"
cmp -s "$work/song/small.QZR" "$work/song-b/small.QZR" || fail "the run after the kill wrote another record"

# 5. A failed play (GROOVE below 70) writes no record, whatever is typed.
mkdir -p "$work/song-f"
cp "$work/song/small.bms" "$work/song/click.wav" "$work/song-f/"
script failed.txt small "1,2,3,4,5,6" "11000 snap @failed.png" "11500 press ENTER" "12000 press Z" "12500 press ENTER" \
  "30000 quit"
run "$work/failed.txt" "$work/song-f/small.bms" || fail "failed play: $(cat "$work/err")"
report 'p=r["players"][0]; assert not p["cleared"] and p["grade"] == 6 and p["gauge"] < 70, p' "failed play"
[ "$(ls "$work/song-f")" = "$(printf 'click.wav\nsmall.bms')" ] || fail "a failed play wrote: $(ls "$work/song-f")"

# 6. A chart whose name takes no record: never ranked, nothing written (its
# own file least of all).
cp "$work/song-f/small.bms" "$work/song-f/small.txt"
name_before=$(defname "$work/dir")
run "$work/first-unseen.txt" "$work/song-f/small.txt" || fail "a .txt chart: $(cat "$work/err")"
report 'p=r["players"][0]; assert p["score"] == 200000, p' "the .txt chart was not played"
cmp -s "$work/song-f/small.txt" "$work/song-f/small.bms" || fail "the chart without a record name was written"
[ "$(ls "$work/song-f")" = "$(printf 'click.wav\nsmall.bms\nsmall.txt')" ] || fail "a .txt chart wrote: $(ls "$work/song-f")"
[ "$(defname "$work/dir")" = "$name_before" ] || fail "DEFNAME changed by a result that did not rank"

# 7. A song folder that takes no files (as another user when we are root):
# not ranked, nothing written, a normal end.
mkdir -p "$work/song-ro" "$work/dir-ro"
cp "$work/song-f/small.bms" "$work/song-f/click.wav" "$work/song-ro/"
cp "$work/dir/"*.pic "$work/dir/"*.bmp "$work/dir-ro/"
chmod 555 "$work/song-ro"
chmod 777 "$work/dir-ro"
as_other=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null && as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
if [ "$(id -u)" -ne 0 ] || [ ${#as_other[@]} -gt 0 ]; then
  "${as_other[@]}" timeout 120 "$bin" --headless --dir "$work/dir-ro" --seed 1 --script "$work/first-unseen.txt" \
    --play "$work/song-ro/small.bms" >/dev/null 2>"$work/err" || fail "read-only song folder: $(cat "$work/err")"
  [ "$(ls "$work/song-ro")" = "$(printf 'click.wav\nsmall.bms')" ] || fail "written into a read-only folder"
  [ "$(defname "$work/dir-ro")" = "...." ] || fail "DEFNAME changed by a result that could not be recorded"
else
  echo "setpriv missing: skipping the read-only song folder"
fi

# 8. Tab on the result plays again (RANKING 0: nothing ranks); F11 in the
# play plays again without a result; F12 leaves, and the run ends by itself.
script again.txt small "" "11000 press TAB" "40000 quit"
run "$work/again.txt" "$work/song-f/small.bms" --set RANKING=0 || fail "Tab: $(cat "$work/err")"
report 'assert r["measure0Ms"] > 13000 and r["loopResult"] == 0, r["measure0Ms"]' "Tab did not play again"
printf '3000 press F11\n9000 press F12\n' > "$work/f11.txt"
run "$work/f11.txt" "$work/song-f/small.bms" || fail "F11 and F12: $(cat "$work/err")"
report 'assert r["measure0Ms"] > 5000 and r["loopResult"] == 2, r' "F11 did not play again or F12 did not leave"

# 9. Two players: the second one misses a note; player 1's score ranks.
script couple.txt couple "9" "11000 snap @result-2p.png" "11500 press ENTER" "12000 press P" \
  "12200 press U" "12400 press L" "12500 snap @name-2p.png" "13000 press ENTER"
mkdir -p "$work/dir2p"
cp "$work/dir/"*.pic "$work/dir2p/"
timeout 120 "$bin" --headless --dir "$work/dir2p" --seed 1 --script "$work/couple.txt" --play "$work/song/couple.bms" \
  --result "$work/r.json" >/dev/null 2>"$work/err" || fail "two players: $(cat "$work/err")"
report 'a, b = r["players"]; assert a["score"] == 200000 and b["miss"] == 1 and b["grade"] == 2, (a, b)' "two players"
decode "$work/song/couple.QZR" "$sum_couple" | python3 -c '
import json, sys
e = json.load(sys.stdin)["entries"][0]
assert e["name"] == "PUL " and e["score"] == 200000 and e["cool"] == 5, e' || fail "two-player record"

for shot in fly-1p result-1p name-1p result-2p name-2p failed; do
  [ "$(head -c 4 "$work/$shot.png" | tail -c 3)" = "PNG" ] || fail "no snapshot $shot"
done
cmp -s "$work/result-1p.png" "$work/name-1p.png" && fail "the name entry looks like the result"
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  for shot in fly-1p result-1p name-1p result-2p name-2p failed; do cp "$work/$shot.png" "$shots/"; done
fi
echo "result tests passed"
