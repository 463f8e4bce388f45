#!/usr/bin/env bash
# Draws the application icon for the desktop at the sizes of the hicolor theme, from the same
# shapes as the 32 x 32 one in make-artwork.sh (the propeller in a rounded sky-blue tile): PNGs
# with ImageMagick and a scalable SVG. Run by hand after changing the icon; the outputs are
# committed, so building needs neither tool.
set -euo pipefail
cd "$(dirname "$0")"

sky='#87CEEB'
edge='#2F6F8F'
blade='#2B2B2B'
hub='#D9D9D9'
hub_edge='#555555'

# In the 32-pixel design, coordinates name pixel centres; k scales them to another size.
for size in 48 64 128 256; do
    k=$(awk -v s="$size" 'BEGIN { print s / 32 }')
    o=$(awk -v k="$k" 'BEGIN { print k / 2 - 0.5 }')
    place="translate $o,$o scale $k,$k"
    convert -size "${size}x${size}" xc:none \
        -fill "$sky" -stroke "$edge" -draw "$place roundrectangle 1,1 30,30 6,6" \
        -fill "$blade" -stroke none \
        -draw "$place translate 16,16 rotate 20 ellipse 0,-7 3,7 0,360" \
        -draw "$place translate 16,16 rotate 140 ellipse 0,-7 3,7 0,360" \
        -draw "$place translate 16,16 rotate 260 ellipse 0,-7 3,7 0,360" \
        -fill "$hub" -stroke "$hub_edge" -draw "$place circle 16,16 16,19" \
        -depth 8 -strip -define png:exclude-chunks=date,time "icons/${size}x${size}.png"
done

# SVG coordinates name pixel edges: the design moves by half a pixel.
cat >icons/scalable.svg <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <g transform="translate(0.5 0.5)">
    <rect x="1" y="1" width="29" height="29" rx="6" fill="$sky" stroke="$edge"/>
    <g transform="translate(16 16)" fill="$blade">
      <ellipse cx="0" cy="-7" rx="3" ry="7" transform="rotate(20)"/>
      <ellipse cx="0" cy="-7" rx="3" ry="7" transform="rotate(140)"/>
      <ellipse cx="0" cy="-7" rx="3" ry="7" transform="rotate(260)"/>
    </g>
    <circle cx="16" cy="16" r="3" fill="$hub" stroke="$hub_edge"/>
  </g>
</svg>
SVG
