#!/bin/sh
# Draws the multi-fluorescence plug-in's remaining placeholder pictures with ImageMagick: the
# preview placeholder, the camera button, trash and tool icons, and the scroll arrows (SVG).
# Run from the repository root after changing a picture; the results are committed.
set -eu
out=plugins/ChannelBlend/resources
mor=$out/morvale

# picture <file stem> <width> <height> <plain suffix> <draw arguments...>: every scale suffix,
# the plain form written as "<stem><plain suffix>.png".
picture() {
    stem=$1 w=$2 h=$3 plain=$4
    shift 4
    for f in 100 125 150 200 250 300; do
        suffix="-$f"
        [ $f -eq 100 ] && suffix="$plain"
        convert -size $((w * 4))x$((h * 4)) xc:none "$@" -resize "$((w * f / 100))x$((h * f / 100))!" \
            -strip "PNG32:$stem$suffix.png"
    done
}

picture $out/preview 156 117 -100 -fill rgb\(49,49,49\) -draw "rectangle 0,0 623,467" \
    -fill none -stroke rgb\(83,164,227\) -strokewidth 8 -draw "rectangle 40,40 583,427"
for state in normal:rgb\(229,229,229\) deactive:rgb\(110,110,110\) hover:white; do
    name=${state%%:*} ink=${state#*:}
    picture $mor/trash-$name 18 18 -100 -fill none -stroke "$ink" -strokewidth 6 \
        -draw "line 12,16 60,16" -draw "rectangle 18,22 54,66"
done
for icon in rec:rgb\(220,20,60\) stop:rgb\(229,229,229\) live:rgb\(60,200,90\); do
    name=${icon%%:*} ink=${icon#*:}
    case $name in
        rec) shape="circle 72,48 72,24" ;;
        stop) shape="rectangle 52,28 92,68" ;;
        *) shape="polygon 56,24 56,72 96,48" ;;
    esac
    convert -size 144x96 xc:none -fill "$ink" -draw "$shape" -resize 36x24! -strip "PNG32:$mor/$name-100.png"
    convert -size 144x96 xc:none -fill rgb\(110,110,110\) -draw "$shape" -resize 36x24! -strip \
        "PNG32:$mor/$name-disabled-100.png"
done
for state in normal:rgb\(200,200,200\) active:rgb\(83,164,227\) deactive:rgb\(110,110,110\) hover:white; do
    name=${state%%:*} ink=${state#*:}
    picture $mor/multifluorescense-$name 32 32 "" -fill none -stroke "$ink" -strokewidth 6 \
        -draw "circle 48,52 48,24" -draw "circle 80,52 80,24" -draw "circle 64,80 64,52"
done

# arrow <name> <colour> <points>: a 16 x 8 chevron.
arrow() {
    cat > "$mor/$1.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8" viewBox="0 0 16 8">
  <polyline points="$3" fill="none" stroke="$2" stroke-width="1.5"/>
</svg>
SVG
}
arrow arrow-up "#c8c8c8" "2,7 8,1 14,7"
arrow arrow-up-hover "#53a4e3" "2,7 8,1 14,7"
arrow arrow-down "#c8c8c8" "2,1 8,7 14,1"
arrow arrow-down-hover "#53a4e3" "2,1 8,7 14,1"

# The button and status symbols are drawn from art/symbols; redraw them over the stand-ins above.
python3 scripts/make-pictures.py
