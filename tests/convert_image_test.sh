#!/usr/bin/env bash
# The picture tool on pictures made by another program (ImageMagick, from the
# Debian packages scripts/setup-deps installs): every kind the game reads is
# converted with `pulsoria --convert-image` and compared, pixel by pixel
# within the RGB565 rounding, with what ImageMagick itself makes of the file.
set -u
bin=$1
im=/usr/bin/convert
cmp_im=/usr/bin/compare
[ -x "$im" ] && [ -x "$cmp_im" ] || { echo "FAIL: ImageMagick is missing (scripts/setup-deps installs it)"; exit 1; }
# shellcheck source=/dev/null
source "$(dirname "$0")/test_lib.sh"
cd "$work"

# A picture with a gradient, a white square and a black disc.
"$im" -size 64x48 gradient:'#ff2020'-'#2040ff' -fill white -draw "rectangle 8,8 24,24" \
  -fill black -draw "circle 44,30 50,30" base.png || fail "ImageMagick cannot draw"
make() { "$im" base.png "$@" || fail "ImageMagick: $*"; }
make -type truecolor BMP3:24bit.bmp
make -alpha set -define bmp3:alpha=true BMP3:32bit.bmp
make -colors 200 -type palette -compress none BMP3:8bit.bmp
make -colors 200 -type palette -compress RLE BMP3:8bit-rle.bmp
make -colors 16 -type palette BMP3:4bit.bmp
make -colors 2 -type palette BMP3:1bit.bmp
make -define bmp:subtype=RGB565 BMP:16bit-565.bmp
make -define bmp:subtype=RGB555 BMP:16bit-555.bmp
make -quality 95 photo.jpg
make anim.gif
make targa.tga
make paint.pcx
make same.png
cp same.png title.pic   # a skin name whose file is not in the picture format

# Counts the pixels of two pictures that differ by more than the fuzz.
differ() { "$cmp_im" -metric AE -fuzz "$3" "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1; }

for f in 24bit.bmp 32bit.bmp 8bit.bmp 8bit-rle.bmp 4bit.bmp 1bit.bmp 16bit-565.bmp 16bit-555.bmp \
         photo.jpg anim.gif targa.tga paint.pcx same.png title.pic; do
  "$bin" --convert-image "$f" "out-$f.png" 2>err.txt || fail "$f: $(cat err.txt)"
  # What the game shows: the picture at the top-left of a black 640 x 480 slot.
  "$im" "$f" -auto-orient -background black -alpha remove -alpha off -extent 640x480 "want-$f.png" 2>/dev/null \
    || "$im" "png:$f" -auto-orient -background black -alpha remove -alpha off -extent 640x480 "want-$f.png" \
    || fail "ImageMagick cannot read $f"
  [ "$("$im" "out-$f.png" -format '%wx%h' info:)" = "640x480" ] || fail "$f: not 640 x 480"
  n=$(differ "out-$f.png" "want-$f.png" 4%)
  [ "$n" = "0" ] || fail "$f: $n pixels differ from ImageMagick's reading"
  echo "converted $f"
done

# As a chart image: a 40 x 30 picture is centred in a 256 x 256 black surface,
# a 320 x 240 one grows it to 320 x 256.
"$im" base.png -resize 40x30! BMP3:small.bmp
"$bin" --convert-image small.bmp out-small.png --bga 2>err.txt || fail "--bga small: $(cat err.txt)"
[ "$("$im" out-small.png -format '%wx%h' info:)" = "256x256" ] || fail "--bga small: size"
"$im" small.bmp -background black -gravity north -extent 256x256 want-small.png
n=$(differ out-small.png want-small.png 4%)
[ "$n" = "0" ] || fail "--bga small: $n pixels differ"
"$im" base.png -resize 320x240! wide.png
"$bin" --convert-image wide.png out-wide.png --bga 2>err.txt || fail "--bga wide: $(cat err.txt)"
[ "$("$im" out-wide.png -format '%wx%h' info:)" = "320x256" ] || fail "--bga wide: size"

# Pictures that cannot be loaded: a clear message and a non-zero status.
head -c 30 24bit.bmp > cut.bmp
printf 'just some text\n' > notes.bmp
for f in cut.bmp notes.bmp missing.png; do
  if "$bin" --convert-image "$f" "out-$f.png" 2>err.txt; then fail "$f was converted"; fi
  grep -q "cannot load the picture $f" err.txt || fail "$f: message: $(cat err.txt)"
  [ ! -e "out-$f.png" ] || fail "$f: an output was written"
done
echo "convert-image: ok"
