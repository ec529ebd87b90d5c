#!/usr/bin/env bash
# Real files cut short: a PNG, a JPEG and a BMP made by ImageMagick, a WAV and
# an OGG Vorbis file made by sox, each cut at every byte of its first 96 (the
# headers) and every 8th byte up to 1 KB, loaded by the game's own tools (--convert-image,
# --convert-sound). Every load ends within a second with a picture or sound
# written, or with status 1 and one line saying why: never a hang, a crash or
# decoder chatter.
#   truncated_files_test.sh PULSORIA
set -u
bin=$1
# shellcheck source=/dev/null
source "$(dirname "$0")/../test_lib.sh"
cd "$work"
/usr/bin/convert -size 64x48 plasma:fractal -seed 7 base.ppm 2>/dev/null \
  || /usr/bin/convert -size 64x48 gradient:red-blue base.ppm || fail "ImageMagick cannot draw"
/usr/bin/convert base.ppm whole.png && /usr/bin/convert base.ppm -quality 90 whole.jpg \
  && /usr/bin/convert base.ppm -type truecolor BMP3:whole.bmp || fail "ImageMagick cannot write the pictures"
sox -n -r 22050 -c 1 -b 16 whole.wav synth 0.2 sine 440 && sox -n -r 22050 -c 1 whole.ogg synth 0.2 sine 440 \
  || fail "sox cannot write the sounds"

cuts() {
  seq 0 95
  seq 96 8 1023
}
loads=0
for whole in whole.png whole.jpg whole.bmp whole.wav whole.ogg; do
  size=$(stat -c %s "$whole")
  [ "$size" -gt 1024 ] || fail "$whole is only $size bytes: no cut would keep the end"
  ext=${whole#whole.}
  if [ "$ext" = wav ] || [ "$ext" = ogg ]; then tool=--convert-sound out=out.wav; else tool=--convert-image out=out.png; fi
  for n in $(cuts); do
    head -c "$n" "$whole" >"cut.$ext"
    rm -f "$out"
    timeout 1 "$bin" "$tool" "cut.$ext" "$out" >/dev/null 2>err.txt
    status=$?
    case $status in
      0) [ -s "$out" ] || fail "$whole cut at $n: status 0 but nothing written" ;;
      1) grep -Eq "^pulsoria: cannot load (the picture )?cut\\.$ext: .+" err.txt \
           || fail "$whole cut at $n: no reason given: $(head -c 300 err.txt)" ;;
      124) fail "$whole cut at $n: still loading after a second" ;;
      *) fail "$whole cut at $n: status $status: $(head -c 300 err.txt)" ;;
    esac
    [ "$(wc -l <err.txt)" -le 1 ] || fail "$whole cut at $n: more than one line on stderr: $(head -c 600 err.txt)"
    loads=$((loads + 1))
  done
  echo "$whole ($size bytes): every cut loads or says why"
done
echo "truncated files: $loads loads, ok"
