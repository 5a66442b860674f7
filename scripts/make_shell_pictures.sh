#!/bin/sh
# Draws the placeholder pictures of the title bar, the header, the about box and the window icon
# into app/mainwindow/resources/images, and the time-lapse play panel's into
# app/common/resources/images, with ImageMagick. Each picture is drawn once at four times its
# plain size and scaled down for the plain form and every scale suffix the shell asks for.
# Run from the repository root after changing a picture; the results are committed.
set -eu
out=app/mainwindow/resources/images
common=app/common/resources/images
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

glyph=rgb\(225,225,225\)
dim=rgb\(110,110,110\)
# The title bar is a light gradient: its glyphs are dark until hovered.
dark=rgb\(50,50,50\)

# picture <name> <width> <height> <background> <draw arguments...>: master at 4x, then every size.
picture() {
    name=$1 w=$2 h=$3 bg=$4
    shift 4
    convert -size $((w * 4))x$((h * 4)) "xc:$bg" "$@" "$tmp/$name.png"
    for f in 100 125 150 200 250 300; do
        suffix=""
        [ $f -ne 100 ] && suffix="-$f"
        convert "$tmp/$name.png" -resize "$((w * f / 100))x$((h * f / 100))!" -strip "PNG32:$out/$name$suffix.png"
    done
}

# Title bar buttons: the glyph on a transparent ground, the hover form on a lit one.
titlebar() {
    state=$1 bg=$2 ink=$3
    picture titlebar-minimize-$state 20 16 "$bg" -fill none -stroke "$ink" -strokewidth 6 -draw "line 24,48 56,48"
    picture titlebar-maximize-$state 20 16 "$bg" -fill none -stroke "$ink" -strokewidth 5 -draw "rectangle 22,12 58,52"
    picture titlebar-maximize-restore-$state 20 16 "$bg" -fill none -stroke "$ink" -strokewidth 5 \
        -draw "rectangle 30,10 60,38" -draw "rectangle 20,22 50,54"
}
titlebar normal none "$dark"
titlebar hover rgb\(150,150,150\) white
picture titlebar-close-normal 32 16 none -fill none -stroke "$dark" -strokewidth 6 -draw "line 50,12 78,52" -draw "line 78,12 50,52"
picture titlebar-close-hover 32 16 rgb\(200,40,40\) -fill none -stroke white -strokewidth 6 -draw "line 50,12 78,52" -draw "line 78,12 50,52"
picture Logo_Veltrona 24 16 none -fill rgb\(30,90,170\) -draw "roundrectangle 4,4 92,60 12,12" \
    -fill none -stroke white -strokewidth 6 -draw "circle 48,32 48,14"

# Header buttons: each glyph in its own colour, the disabled form in grey.
header() {
    name=$1 colour=$2
    shift 2
    picture "$name" 36 24 none -fill none -stroke "$colour" -strokewidth 6 "$@"
}
magnifier() { header "$1" "$2" -draw "circle 64,42 64,22" -draw "line 78,56 96,74"; }
pointer() { header "$1" "$2" -fill "$2" -draw "polygon 58,18 58,76 72,62 84,82 92,78 80,58 98,56"; }
rec() { header "$1" "$2" -fill "$2" -draw "circle 72,48 72,26"; }
stop() { header "$1" "$2" -fill "$2" -draw "rectangle 52,28 92,68"; }
live() { header "$1" "$2" -fill "$2" -draw "polygon 56,24 56,72 94,48"; }
onetoone() { header "$1" "$2" -draw "line 50,26 50,70" -draw "line 94,26 94,70" -fill "$2" -draw "circle 72,38 72,42" -draw "circle 72,60 72,64"; }
fit() { header "$1" "$2" -draw "polyline 44,36 44,20 60,20" -draw "polyline 84,20 100,20 100,36" \
    -draw "polyline 100,60 100,76 84,76" -draw "polyline 60,76 44,76 44,60"; }
magnifier glass-on "$glyph"; magnifier glass-disabled "$dim"
header scroll "$glyph" -draw "roundrectangle 52,40 92,82 10,10" -draw "line 56,40 56,20" -draw "line 66,40 66,14" \
    -draw "line 76,40 76,14" -draw "line 86,40 86,20"
pointer pointer "$glyph"; pointer pointer-disabled "$dim"
rec rec rgb\(220,40,40\); rec rec-disabled "$dim"
stop stop "$glyph"; stop stop-disabled "$dim"
live live rgb\(60,200,90\); live live-disabled "$dim"
onetoone 1-1 "$glyph"; onetoone 1-1-disabled "$dim"
fit fit-to-screen "$glyph"; fit fit-to-screen-disabled "$dim"

# The about box's picture (plain only) and the window icon in the sizes window managers ask for.
convert -size 256x256 xc:none -fill rgb\(30,90,170\) -draw "roundrectangle 8,8 248,248 40,40" \
    -fill none -stroke white -strokewidth 20 -draw "circle 128,128 128,56" "$tmp/app.png"
convert "$tmp/app.png" -resize 64x64 -strip "PNG32:$out/about.png"
for s in 16 24 32 48 64 128 256; do
    convert "$tmp/app.png" -resize ${s}x${s} -strip "PNG32:$out/AppIcon-$s.png"
done

# The time-lapse play panel: its background strip and the step, play and pause glyphs.
playout() {
    name=$1
    shift
    convert -size 84x80 xc:none -fill rgb\(60,60,60\) "$@" "$tmp/$name.png"
    convert "$tmp/$name.png" -resize 21x20 -strip "PNG32:$common/$name.png"
}
playout control-image-back -draw "polygon 60,16 60,64 24,40" -draw "rectangle 14,16 22,64"
playout control-image-forward -draw "polygon 24,16 24,64 60,40" -draw "rectangle 62,16 70,64"
playout control-play -draw "polygon 26,12 26,68 66,40"
playout control-break -draw "rectangle 22,14 36,66" -draw "rectangle 48,14 62,66"
convert -size 350x28 gradient:rgb\(235,235,235\)-rgb\(190,190,190\) -fill none -stroke rgb\(150,150,150\) \
    -draw "roundrectangle 0,0 349,27 6,6" -strip "PNG32:$common/video_playout.png"

# The button and status symbols are drawn from art/symbols; redraw them over the stand-ins above.
python3 scripts/make-pictures.py
