#!/bin/sh
# Draws the camera panels' placeholder pictures and DevHub's camera tool icons with ImageMagick,
# each plain and for the scale suffixes, and writes the two resource files.
# Run from the repository root after changing a picture; the results are committed.
set -eu
cam=plugins/common/camerapanels/resources
hub=devhub/resources
mkdir -p $cam/images $hub/images

# picture <folder> <name> <width> <height> <draw arguments...>
picture() {
    local dir=$1 name=$2 w=$3 h=$4 f suffix
    shift 4
    for f in 100 125 150 200 250 300; do
        suffix="-$f"
        [ $f -eq 100 ] && suffix=""
        convert -size $((w * 4))x$((h * 4)) xc:none "$@" -resize "$((w * f / 100))x$((h * f / 100))!" \
            -strip "PNG32:$dir/images/$name$suffix.png"
        echo "$name$suffix.png" >> "$dir/images/.list"
    done
}
rm -f $cam/images/.list $hub/images/.list

picture $cam pipette 20 20 -stroke white -strokewidth 6 -draw "line 4,76 60,20" -draw "circle 66,14 66,4"
for bar in lumidorbar:gray40:gray40 lumidorbar-c-r:cyan:red lumidorbar-m-g:magenta:lime lumidorbar-y-b:yellow:blue; do
    name=${bar%%:*} rest=${bar#*:} left=${rest%%:*} right=${rest#*:}
    picture $cam $name 106 6 -define gradient:direction=east -size 424x24 "gradient:$left-$right" -composite
done
for kind in pipette-grey:gray60 pipette-white:white pipette-black:gray10 reset:gray80; do
    name=${kind%%:*} ink=${kind#*:}
    for state in normal:0 active:1 hover:2 disabled:3; do
        s=${state%%:*} n=${state#*:}
        case $n in 1) back=rgb\(83,164,227\) ;; 2) back=gray30 ;; *) back=none ;; esac
        fill=$ink
        [ $n -eq 3 ] && fill=gray35
        picture $cam $name-$s 24 24 -fill "$back" -draw "rectangle 0,0 95,95" -stroke "$fill" -strokewidth 8 \
            -draw "line 20,76 64,32" -fill "$fill" -draw "circle 70,26 70,14"
    done
done
for tool in camera-exposure camera-color camera-effect; do
    for state in normal:rgb\(200,200,200\) active:rgb\(83,164,227\) deactive:rgb\(110,110,110\) hover:white; do
        s=${state%%:*} ink=${state#*:}
        picture $hub $tool-$s 32 32 -fill none -stroke "$ink" -strokewidth 6 -draw "rectangle 16,36 112,104" \
            -draw "circle 64,70 64,50"
    done
done

# qrc <folder> <file>
qrc() {
    {
        echo '<!DOCTYPE RCC>'
        echo '<RCC version="1.0">'
        echo '<qresource prefix="/morvaleresources">'
        sort "$1/images/.list" | while read -r f; do echo "    <file alias=\"$f\">images/$f</file>"; done
        echo '</qresource>'
        echo '</RCC>'
    } > "$1/$2"
    rm "$1/images/.list"
}
qrc $cam camerapanels.qrc
qrc $hub devhub.qrc

# The button and status symbols are drawn from art/symbols; redraw them over the stand-ins above.
python3 scripts/make-pictures.py
