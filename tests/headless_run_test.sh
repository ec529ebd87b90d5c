#!/usr/bin/env bash
# Whole-program runs of the headless game: exit status, the settings file it
# writes, byte-identical outputs for the same script and seed, bad command
# lines and scripts, a script without its quit, and a program folder that
# cannot be written.
set -u
bin=$1
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
chmod 755 "$work"

cat > "$work/quit.txt" <<'SCRIPT'
# press a key, take a picture, quit at 500 ms
100 press SPACE
400 snap shot.png
500 quit
SCRIPT

echo "500 quit" > "$work/quit-only.txt"

# A song folder with one chart, so a run gets past the song list to the screens.
add_song() {
  mkdir -p "$1/songs/one"
  printf '#TITLE one\r\n#BPM 120\r\n#00111:01\r\n' > "$1/songs/one/one.bms"
}

for g in game1 game2; do
  mkdir -p "$work/$g"
  add_song "$work/$g"
  (cd "$work/$g" && "$bin" --headless --dir "$work/$g" --seed 7 --script "$work/quit.txt" >out.txt 2>err.txt)
  status=$?
  [ "$status" -eq 0 ] || fail "run in $g ended with status $status: $(cat "$work/$g/err.txt")"
  [ -f "$work/$g/QZ.CFG" ] || fail "no QZ.CFG written in $g"
  head -n 1 "$work/$g/QZ.CFG" | grep -q '^- pulsoria ver 1.6 config file -' || fail "QZ.CFG header in $g"
  [ "$(head -c 4 "$work/$g/shot.png" | tail -c 3)" = "PNG" ] || fail "no snapshot in $g"
done
for f in QZ.CFG shot.png out.txt err.txt; do
  cmp -s "$work/game1/$f" "$work/game2/$f" || fail "$f differs between two runs with the same seed"
done

# Settings written by an earlier run are read and written back unchanged.
printf 'style 2\r\nwindow O\r\nLFONT  MS Gothic\r\nPATH /srv/bms\r\n' > "$work/game1/QZ.CFG"
(cd "$work/game1" && "$bin" --headless --dir "$work/game1" --seed 7 --script "$work/quit.txt" >/dev/null 2>&1) \
  || fail "run with hand-written settings"
grep -q $'^STYLE 2\r$' "$work/game1/QZ.CFG" || fail "STYLE not kept"
grep -q $'^WINDOW O\r$' "$work/game1/QZ.CFG" || fail "WINDOW not kept"
grep -q $'^LFONT MS Gothic\r$' "$work/game1/QZ.CFG" || fail "LFONT not kept"
grep -q $'^PATH /srv/bms\r$' "$work/game1/QZ.CFG" || fail "PATH not kept"

# Bad command lines and scripts: a message and status 2, nothing run.
"$bin" --frobnicate >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "unknown option did not give status 2"
grep -q "unknown option '--frobnicate'" "$work/err" || fail "unknown option message"
printf '100 press SPACE\n200 fly away\n' > "$work/bad.txt"
mkdir -p "$work/game3"
"$bin" --headless --dir "$work/game3" --script "$work/bad.txt" >/dev/null 2>"$work/err"
[ $? -eq 2 ] || fail "malformed script did not give status 2"
grep -q "line 2: unknown event 'fly'" "$work/err" || fail "malformed script message: $(cat "$work/err")"
[ ! -e "$work/game3/QZ.CFG" ] || fail "a run with a malformed script started"
"$bin" --headless --dir "$work/nowhere" --script "$work/quit-only.txt" >/dev/null 2>"$work/err"
[ $? -ne 0 ] || fail "a missing program folder did not fail"

# Sound: the title music of QZSOUND.CFG in the headless output (--audio-out),
# the same samples on every run; the sound tool on a real WAV and on a missing file.
if command -v sox >/dev/null; then
  sox -n -r 44100 -c 2 -b 16 "$work/title.wav" synth 0.3 sine 440 vol 0.5 || fail "sox cannot make a WAV"
  # The notice sweeps in (1 s), a key ends it and the wipe follows (1 s):
  # the title and its music come at 2.13 s.
  printf '1100 press SPACE\n3000 quit\n' > "$work/title-music.txt"
  for g in snd1 snd2; do
    mkdir -p "$work/$g"
    add_song "$work/$g"
    cp "$work/title.wav" "$work/$g/title.wav"
    printf 'TITLEMUSIC title.wav\r\n' > "$work/$g/QZSOUND.CFG"
    printf 'SOUND44K 1\r\n' > "$work/$g/QZ.CFG"
    "$bin" --dir "$work/$g" --script "$work/title-music.txt" --audio-out "$work/$g/out.wav" >/dev/null 2>&1 \
      || fail "run with --audio-out in $g"
  done
  cmp -s "$work/snd1/out.wav" "$work/snd2/out.wav" || fail "the sound differs between two runs"
  [ "$(soxi -r "$work/snd1/out.wav")" = 44100 ] || fail "audio output rate"
  [ "$(soxi -s "$work/snd1/out.wav")" = 132300 ] || fail "audio output is not 3 s long: $(soxi -s "$work/snd1/out.wav")"
  rms() { sox "$work/snd1/out.wav" -n trim "$1" "$2" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
  awk -v r="$(rms 0 2.1)" 'BEGIN { exit !(r == 0) }' || fail "sound before the title: $(rms 0 2.1)"
  awk -v r="$(rms 2.15 0.25)" 'BEGIN { exit !(r > 0.3 && r < 0.4) }' || fail "title music level: $(rms 2.15 0.25)"
  awk -v r="$(rms 2.45 0.5)" 'BEGIN { exit !(r == 0) }' || fail "silence after the title music: $(rms 2.45 0.5)"
  "$bin" --convert-sound "$work/snd1/title.wav" "$work/copy.wav" || fail "--convert-sound on a WAV"
  cmp -s "$work/snd1/title.wav" "$work/copy.wav" || fail "--convert-sound changed a plain 16-bit WAV"
fi
"$bin" --convert-sound "$work/none.wav" "$work/none-out.wav" >/dev/null 2>"$work/err"
[ $? -ne 0 ] || fail "--convert-sound on a missing file succeeded"
grep -q "failure code 1" "$work/err" || fail "--convert-sound message: $(cat "$work/err")"
[ ! -e "$work/none-out.wav" ] || fail "--convert-sound wrote a file for a missing input"

# A script without its quit (and no script at all): the run still ends, as a
# quit would end it, half an hour of virtual time after the last event, and
# says so.
mkdir -p "$work/noquit"
add_song "$work/noquit"
echo "100 press SPACE" > "$work/no-quit.txt"
for script in "$work/no-quit.txt" ""; do
  rm -f "$work/noquit/QZ.CFG"
  timeout 120 "$bin" --headless --dir "$work/noquit" ${script:+--script "$script"} --audio-out "$work/noquit.wav" \
    >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "a script without quit (${script:-none}): status $status: $(cat "$work/err")"
  last=$([ -n "$script" ] && echo 0.130 || echo 0.000)
  grep -q "the script's last event was at $last s and the game was still running 1800 s later" "$work/err" \
    || fail "no word of the end after the script: $(cat "$work/err")"
  [ -f "$work/noquit/QZ.CFG" ] || fail "the run ended after its script without writing QZ.CFG"
  awk -v t="$(soxi -D "$work/noquit.wav")" -v a="$last" 'BEGIN { exit !(t >= a + 1800 && t < a + 1800.05) }' \
    || fail "the run went on to $(soxi -D "$work/noquit.wav") s"
done

# A program folder that cannot be written: the game runs and ends normally,
# and nothing is written.
mkdir -p "$work/readonly"
add_song "$work/readonly"
chmod 555 "$work/readonly"
run_readonly=("$bin")
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "setpriv missing: skipping the read-only folder run"; exit 0; }
  run_readonly=(setpriv --reuid=65534 --regid=65534 --clear-groups "$bin")
fi
"${run_readonly[@]}" --headless --dir "$work/readonly" --script "$work/quit-only.txt" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "read-only program folder: status $status: $(cat "$work/err")"
[ "$(ls -A "$work/readonly")" = songs ] || fail "something was written into the read-only folder"
echo "headless runs: ok"
