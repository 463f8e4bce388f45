#!/usr/bin/env bash
# Draws the window's artwork with ImageMagick and DejaVu/Liberation fonts (Debian packages
# imagemagick, fonts-dejavu-core, fonts-liberation). Run by hand after changing a picture; the
# outputs are committed, so building needs neither tool.
set -euo pipefail
cd "$(dirname "$0")"

sans_bold=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
sans=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
sky='#87CEEB'
page='#ECF6FF' # the overview page's background, so the drawing has no visible edge

# JPEGs without metadata, so that a rerun gives the same bytes.
jpeg=(-strip -sampling-factor 2x2 -quality 90)

# The pictures with detail are drawn at the pixels they cover in the window at 96 dpi (its
# design of 120 dpi times 0.8), once at a device pixel ratio of 1 and once at 2 (name@2x.jpg),
# so that the window decodes them at full scale and draws them as they are. Each drawing is
# given in its own design pixels; draw() scales it to the size made, strokes and text included.
# The header's one-colour bands are no pictures: the window fills them.
sx=1 sy=1 out=
draw() { printf 'scale %s,%s %s' "$sx" "$sy" "$1"; }
# design width, design height, width and height made at ratio 1, ratio, file name without .jpg
at_size() {
    out=$(($3 * $5))x$(($4 * $5))
    sx=$(awk -v a="$3" -v r="$5" -v d="$1" 'BEGIN { printf "%.6f", a * r / d }')
    sy=$(awk -v a="$4" -v r="$5" -v d="$2" 'BEGIN { printf "%.6f", a * r / d }')
    name=$6
    [[ $5 -eq 1 ]] || name+="@${5}x"
    name+=.jpg
}

# The maker's lettering.
title() {
    at_size 323 75 345 80 "$1" header-title
    convert -size "$out" "xc:$sky" \
        -font "$sans_bold" -pointsize 44 -fill '#0B3D66' -draw "$(draw "text 14,50 'VARNIX'")" \
        -font "$sans" -pointsize 13 -fill white -draw "$(draw "text 200,30 'traffic'")" \
        -draw "$(draw "text 200,46 'awareness'")" -draw "$(draw "text 200,62 'systems'")" \
        -stroke white -strokewidth 2 -draw "$(draw 'line 188,18 188,64')" \
        "${jpeg[@]}" "$name"
}

# A three-bladed propeller seen from the front, on sky blue.
propeller() {
    local blade='ellipse 0,-17 6,17 0,360' tip='rectangle -4,-34 4,-30'
    at_size 112 75 119 80 "$1" header-propeller
    convert -size "$out" "xc:$sky" \
        -fill '#2B2B2B' -stroke '#111111' -strokewidth 1 \
        -draw "$(draw "translate 56,38 rotate 20 $blade")" \
        -draw "$(draw "translate 56,38 rotate 140 $blade")" \
        -draw "$(draw "translate 56,38 rotate 260 $blade")" \
        -fill '#D9D9D9' -stroke '#777777' -draw "$(draw 'circle 56,38 56,45')" \
        -fill white -stroke none -draw "$(draw 'circle 54,36 54,38')" \
        -fill '#FFD23F' -stroke none \
        -draw "$(draw "translate 56,38 rotate 20 $tip")" \
        -draw "$(draw "translate 56,38 rotate 140 $tip")" \
        -draw "$(draw "translate 56,38 rotate 260 $tip")" \
        "${jpeg[@]}" "$name"
}

# The device's front panel: housing, a ring of direction lights around the status lights,
# the push button, the card slot and the antenna sockets.
overview() {
    local leds=() i angle x y colour
    at_size 380 360 304 288 "$1" overview
    for i in $(seq 0 11); do
        angle=$((i * 30))
        x=$(awk -v a="$angle" 'BEGIN { printf "%d", 190 + 78 * sin(a * 3.14159265 / 180) }')
        y=$(awk -v a="$angle" 'BEGIN { printf "%d", 170 - 78 * cos(a * 3.14159265 / 180) }')
        colour='#3A8F3A'
        [[ $i -eq 0 || $i -eq 1 ]] && colour='#E23B2E'
        leds+=(-fill "$colour" -stroke '#1A1A1A' -draw "$(draw "circle $x,$y $((x + 7)),$y")")
    done
    convert -size "$out" "xc:$page" \
        -fill '#B8C4CE' -stroke none -draw "$(draw 'roundrectangle 26,26 358,342 26,26')" \
        -fill '#2F3337' -stroke '#15181A' -strokewidth 2 \
        -draw "$(draw 'roundrectangle 20,20 352,336 24,24')" \
        -fill '#3C4146' -stroke none -draw "$(draw 'roundrectangle 34,34 338,322 16,16')" \
        -fill '#25282B' -draw "$(draw 'circle 190,170 190,70')" \
        -fill none -stroke '#55606A' -strokewidth 3 -draw "$(draw 'circle 190,170 190,72')" \
        -strokewidth 1 "${leds[@]}" \
        -fill '#15181A' -stroke '#6B757E' -draw "$(draw 'circle 190,170 190,138')" \
        -fill '#F2F2F2' -stroke none -font "$sans_bold" -pointsize 12 -gravity none \
        -draw "$(draw "text 165,175 'STATUS'")" \
        -fill '#3A8F3A' -stroke '#1A1A1A' -draw "$(draw 'circle 172,190 176,190')" \
        -fill '#E2A12E' -draw "$(draw 'circle 190,190 194,190')" \
        -fill '#E23B2E' -draw "$(draw 'circle 208,190 212,190')" \
        -fill '#1F2225' -stroke '#6B757E' -draw "$(draw 'roundrectangle 60,272 172,300 6,6')" \
        -fill '#0D0F10' -stroke none -draw "$(draw 'rectangle 72,283 160,289')" \
        -fill '#C9CED3' -stroke '#6B757E' -draw "$(draw 'circle 300,286 300,270')" \
        -fill '#A9AFB5' -stroke none -draw "$(draw 'circle 300,286 300,276')" \
        -fill '#D4AF37' -stroke '#8A6D16' -draw "$(draw 'circle 62,62 62,50')" \
        -draw "$(draw 'circle 318,62 318,50')" \
        -fill '#5C4A10' -stroke none -draw "$(draw 'circle 62,62 62,56')" \
        -draw "$(draw 'circle 318,62 318,56')" \
        -fill '#F2F2F2' -font "$sans_bold" -pointsize 22 -draw "$(draw "text 140,64 'VARNIX'")" \
        -font "$sans" -pointsize 11 -fill '#C9CED3' \
        -draw "$(draw "text 78,318 'SD CARD'")" -draw "$(draw "text 284,318 'BUTTON'")" \
        -draw "$(draw "text 44,86 'ANT 1'")" -draw "$(draw "text 301,86 'ANT 2'")" \
        "${jpeg[@]}" "$name"
}

for ratio in 1 2; do
    title "$ratio"
    propeller "$ratio"
    overview "$ratio"
done

# Button glyphs: sixteen colours; the bottom-left pixel's colour (olive) is drawn transparent,
# so it must be the background's: no smoothing (+antialias before drawing), which would blend
# the outline into the background and the bottom-left pixel with it.
glyph=(-type Palette -colors 16 -define bmp:format=bmp3)
convert -size 16x16 xc:'#808000' +antialias \
    -fill '#C0A000' -stroke '#000000' -strokewidth 1 \
    -draw 'polygon 0,3 5,3 6,4 12,4 12,14 0,14' \
    -fill '#FFFF00' -draw 'polygon 3,7 15,7 12,14 0,14' \
    "${glyph[@]}" BMP3:glyph-open.bmp
convert -size 17x16 xc:'#808000' +antialias \
    -fill '#000080' -stroke '#000000' -strokewidth 1 -draw 'rectangle 1,0 15,15' \
    -fill '#FFFFFF' -stroke none -draw 'rectangle 4,1 12,7' \
    -fill '#C0C0C0' -draw 'rectangle 4,10 12,15' \
    -fill '#000080' -draw 'rectangle 9,11 10,14' \
    -fill '#808080' -draw 'line 5,3 11,3' -draw 'line 5,5 11,5' \
    "${glyph[@]}" BMP3:glyph-save.bmp

# Application icon: the propeller in a rounded sky-blue tile.
convert -size 32x32 xc:none \
    -fill "$sky" -stroke '#2F6F8F' -draw 'roundrectangle 1,1 30,30 6,6' \
    -fill '#2B2B2B' -stroke none \
    -draw 'translate 16,16 rotate 20 ellipse 0,-7 3,7 0,360' \
    -draw 'translate 16,16 rotate 140 ellipse 0,-7 3,7 0,360' \
    -draw 'translate 16,16 rotate 260 ellipse 0,-7 3,7 0,360' \
    -fill '#D9D9D9' -stroke '#555555' -draw 'circle 16,16 16,19' \
    -depth 8 -strip -define png:exclude-chunks=date,time varnix-tool.png
