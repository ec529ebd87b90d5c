#!/usr/bin/env bash
# Adversarial pictures, sounds, charts and settings files (made at test time
# by make_adversarial_files.py): each gives a clear message, stays under
# 256 MB of memory and 4 KB of stderr, and ends well within its time guard.
# Prints one line per case: status, peak RSS, wall time, stderr bytes and
# the message.
#   adversarial_files_test.sh PULSORIA
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
[ -x /usr/bin/time ] || { echo "FAIL: /usr/bin/time is missing (scripts/setup-deps installs it)"; exit 1; }
# shellcheck source=/dev/null
source "$(dirname "$0")/../test_lib.sh"
python3 "$here/make_adversarial_files.py" "$work/in" || fail "the generator failed"
cd "$work/in"
echo "500 quit" > quit.txt

# The sanitizer's quarantine keeps up to 256 MB of freed blocks alive, which
# would count as the game's own memory; a small one still catches reuse.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16
max_rss_kb=$((256 * 1024))
max_stderr=4096
# run NAME WANT_STATUS MESSAGE_REGEX ARGS...: runs the game under a time guard
# and /usr/bin/time, then checks status, message ("-": stderr stays empty),
# memory and stderr.
run() {
  local name=$1 want=$2 message=$3
  shift 3
  timeout 30 /usr/bin/time -v -o "$work/rusage" "$bin" "$@" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -ne 124 ] || fail "$name: still running after 30 s"
  local rss seconds bytes
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/rusage")
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/rusage")
  bytes=$(wc -c <"$work/err")
  printf '%-16s status %d  rss %6d KB  %s s  stderr %4d B  %s\n' "$name" "$status" "$rss" "$seconds" "$bytes" \
    "$(head -c 300 "$work/err" | tr '\n' '|')"
  [ "$status" -eq "$want" ] || fail "$name: status $status, not $want: $(cat "$work/err")"
  if [ "$message" = "-" ]; then
    [ "$bytes" -eq 0 ] || fail "$name: a message where none belongs: $(head -c 600 "$work/err")"
  else
    grep -Eq "$message" "$work/err" || fail "$name: no message matching '$message': $(head -c 600 "$work/err")"
  fi
  [ "$rss" -lt "$max_rss_kb" ] || fail "$name: peak RSS $rss KB"
  [ "$bytes" -lt "$max_stderr" ] || fail "$name: $bytes bytes on stderr"
}

# Pictures: cut inside gAMA (41) and cHRM (57, 60..96), huge, or claiming to be.
for f in cut-*.png; do
  run "$f" 1 "^pulsoria: cannot load the picture $f: the PNG data cannot be decoded: the file ends early$" \
    --convert-image "$f" out.png
done
too_big='30000 x 30000 pixels, larger than the game can use'
run big-valid.png 1 "cannot load the picture big-valid.png: the PNG picture is $too_big" \
  --convert-image big-valid.png out.png
run big-header.png 1 "cannot load the picture big-header.png: the PNG picture is $too_big" \
  --convert-image big-header.png out.png
run big-header.jpg 1 "cannot load the picture big-header.jpg: the JPEG picture is $too_big" \
  --convert-image big-header.jpg out.png --bga
run big-grey1.png 1 "cannot load the picture big-grey1.png: the PNG picture is $too_big" \
  --convert-image big-grey1.png out.png --bga
[ ! -e out.png ] || fail "a picture was written for a file that cannot be loaded"
# The largest picture the game takes loads, as a BGA growing its surface to 4096 x 4096.
run largest.png 0 - --convert-image largest.png out.png --bga
[ -s out.png ] || fail "largest.png: no picture written"

# The settings file is a FIFO or a folder: one line at start-up, the game
# runs on the defaults, and at the end the player is told why nothing was saved.
# One chart in a game folder, so a run gets past the song list to the screens.
add_song() {
  mkdir -p "$1/songs/one"
  printf '#TITLE one\r\n#00111:01\r\n' > "$1/songs/one/one.bms"
}
for kind in fifo folder; do
  add_song "$work/in/$kind-game"
  what=$([ $kind = fifo ] && echo "a FIFO \\(named pipe\\)" || echo "a folder")
  run "$kind QZ.CFG" 0 "^pulsoria: QZ.CFG is $what, not a file that can be read; starting with the default settings$" \
    --headless --dir "$work/in/$kind-game" --script quit.txt
  grep -Eq "^pulsoria: The settings could not be saved: QZ.CFG is $what, not a file that can be written$" \
    "$work/err" || fail "$kind QZ.CFG: no message about the settings not saved: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 2 ] || fail "$kind QZ.CFG: more than the two lines: $(cat "$work/err")"
done
[ -p fifo-game/QZ.CFG ] || fail "the FIFO was replaced"
[ -d folder-game/QZ.CFG ] && [ -z "$(ls -A folder-game/QZ.CFG)" ] || fail "the folder was changed"

# A sound that cannot be read: both readers' reasons in words, and the code.
run kick.wav 1 "^pulsoria: cannot load kick.wav: not a RIFF WAVE file, and libsndfile says: .+ \\(failure code 2\\)$" \
  --convert-sound kick.wav out.wav

# A sound whose data chunk claims 256 MB in a file of 52 bytes, read by the
# buffered road: it plays as silence, and costs what the file holds.
add_song "$work/in/wavload-game"
run claims-256mb.wav 0 - --headless --dir "$work/in/wavload-game" --script quit.txt

# A chart of 0 bytes: read as an empty chart (the sanitizer build stops at any
# undefined behaviour on the way).
run empty.bms 0 - --dump-chart empty.bms
grep -q '"fileName":"empty.bms"' "$work/out" || fail "empty.bms: no chart listing"
echo "adversarial files: ok"
