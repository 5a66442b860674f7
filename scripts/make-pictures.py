#!/usr/bin/env python3
"""Draws the program's button, header and status pictures from the symbols in art/symbols.

Every symbol is drawn once as SVG in one colour (currentColor); this script writes each state's
colour into it and renders every PNG in its existing pixel size (each scale variant keeps its own
size), and writes the colour variants of the symbols the program loads as SVG. The wavelength
dialog's spectrum ring is computed from the wavelength colours instead (symbol name "spectrum").
Needs rsvg-convert (Debian package librsvg2-bin). Run from anywhere:
    scripts/make-pictures.py            all pictures
    scripts/make-pictures.py trash      only the families drawn from these symbols
"""
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYMBOLS = os.path.join(ROOT, "art", "symbols")

# The look: light grey on the dark grey panels, white under the mouse, the selection blue when
# active or on, dim grey when deactivated.
NORMAL, HOVER, ACTIVE, DEACTIVE = "#c8c8c8", "#ffffff", "#00b9ee", "#6e6e6e"
STATES = [("deactive", DEACTIVE), ("disabled", DEACTIVE), ("-na", DEACTIVE), ("hover", HOVER),
          ("active", ACTIVE), ("Selected", ACTIVE), ("-on", ACTIVE), ("normal", NORMAL)]
# Second colour of a symbol (the liquid in a pipette) and its values by name.
TONE_SLOT = "#808080"
TONES = {"black": "#000000", "grey": "#808080", "white": "#ffffff"}
SCALES = "100|125|150|175|200|250|300"

COMMON = "app/common/resources/images/"
MAINWINDOW = "app/mainwindow/resources/images/"
WORK = "app/workspace/resources/images/"
GUI = "kernel/gui/resources/images/"
SCENE = "kernel/scene/resources/images/"
BLEND = "plugins/ChannelBlend/resources/"
MORVALE = BLEND + "morvale/"
HUB = "devhub/resources/images/"
RULER = "plugins/RulerKit/resources/images/"
STATE_NAMES = ("normal", "hover", "active", "deactive")
MAGNIFICATIONS = ["1x", "1,25x", "2,5x", "4x", "5x", "6,3x", "10x", "16x", "20x", "25x", "32x", "40x",
                  "50x", "63x", "100x", "150x"]


def states(*bases):
    return [f"{b}-{s}" for b in bases for s in STATE_NAMES]


# (symbol, family names without scale suffix and extension, options)
# options: rotate (degrees), state (fixed colour), tone (pipette liquid), label (text), ext
TABLE = [
    ("analyse", [COMMON + n for n in ("analyse-normal", "analyse-hover", "analyse-deactive")], {}),
    ("cloud", [COMMON + n for n in ("cloud-normal", "cloud-hover", "cloud-deactive")], {}),
    ("mail", [COMMON + n for n in ("mail-normal", "mail-hover", "mail-deactive")], {}),
    ("printer", [COMMON + n for n in ("printer-normal", "printer-hover", "printer-deactive")], {}),
    ("trash", [COMMON + n for n in ("trash-normal", "trash-hover", "trash-deactive")] + [SCENE + "trash-normal"], {}),
    ("arrow", [COMMON + "arrow-right", GUI + "arrow-right-normal", GUI + "arrow-right-hover"], {}),
    ("arrow", [COMMON + "arrow-down", GUI + "arrow-down-normal", GUI + "arrow-down-hover"], {"rotate": 90}),
    ("arrow", [COMMON + "arrow-left-normal", COMMON + "arrow-left-hover"], {"rotate": 180}),
    ("arrow", [COMMON + "arrow-up", COMMON + "arrow-up-normal", COMMON + "arrow-up-hover"], {"rotate": 270}),
    ("triangle", [GUI + "drop-down", GUI + "drop-down-normal", GUI + "drop-down-hover",
                  BLEND + "arrow-combobox", BLEND + "arrow-down"], {}),
    ("triangle", [GUI + "drop-up-normal", GUI + "drop-up-hover", BLEND + "arrow-up"], {"rotate": 180}),
    ("checkbox-off", [COMMON + "checkboxstandard-off"], {}),
    ("checkbox-on", [COMMON + "checkboxstandard-on"], {}),
    ("check", [GUI + "check-normal"], {}),
    ("radio-off", [GUI + "radio-off"], {"state": NORMAL}),
    ("radio-on", [GUI + "radio-on"], {}),
    ("help", [COMMON + "help-off"], {"state": NORMAL}),
    ("help", [COMMON + "help-on"], {}),
    ("close-circle", [COMMON + "selected_close_normal", COMMON + "selected_close_hover"], {}),
    ("close-square", [COMMON + "comparison_close_normal", COMMON + "comparison_close_hover"], {}),
    ("histogram", states(MAINWINDOW + "histogram"), {}),
    ("panorama", states(MAINWINDOW + "panorama", "plugins/StitchKit/resources/panorama"), {}),
    ("z-stack", states(MAINWINDOW + "z-stacking", "plugins/FocusMerge/resources/z-stacking"), {}),
    ("camera", states(WORK + "single-shot"), {}),
    ("clock", states(WORK + "timelapse"), {}),
    ("film", states(WORK + "video"), {}),
    ("ruler", states(RULER + "tool-measure"), {}),
    ("exposure", states(HUB + "camera-exposure"), {}),
    ("color", states(HUB + "camera-color"), {}),
    ("effect", states(HUB + "camera-effect"), {}),
    ("handle", [COMMON + "video_indicator"], {}),
    ("groove", [COMMON + "video_slider", GUI + "groovebar", "plugins/common/camerapanels/resources/images/lumidorbar",
                MORVALE + "lumidorbar"], {}),
    ("groove", [MORVALE + "lumidorbar-MF"], {"state": ACTIVE}),
    ("groove", [MORVALE + "lumidorbar-MF-na"], {}),
    ("knob", [GUI + "slider", MORVALE + "slider", MORVALE + "slider-na"], {}),
    ("microscope", [WORK + "microscope"], {}),
    ("info", [WORK + "text-status"], {}),
    ("objective", [WORK + "scale-10"], {"label": "10"}),
    ("reset", [GUI + "reset-settings-normal", GUI + "reset-settings-hover"]
     + [MORVALE + f"reset-{s}" for s in ("normal", "hover", "active", "disabled")], {}),
    ("activate", [SCENE + "active-off"], {"state": NORMAL}),
    ("activate", [SCENE + "active-on"], {}),
    ("multiple_distance_line", [RULER + "active-multi-off"], {"state": NORMAL}),
    ("multiple_distance_line", [RULER + "active-multi-on"], {}),
    ("paralell_distance_line", [RULER + "active-parallel-off"], {"state": NORMAL}),
    ("paralell_distance_line", [RULER + "active-parallel-on"], {}),
    ("merge", [BLEND + "border"], {}),
    ("merge", [BLEND + "borderSelected"], {}),
    ("dic", [BLEND + "dic"], {}),
    ("phase", [BLEND + "ph"], {}),
    ("filter", [BLEND + "white"], {}),
    ("rgb", [BLEND + "rgb"], {}),
    ("rgb", [BLEND + "rgb-off"], {"grey": True}),
    ("disk", [BLEND + "disk-on"], {}),
    ("disk", [BLEND + "disk-off"], {"state": DEACTIVE}),
    ("drop", [BLEND + "whiteColor"], {"state": HOVER}),
    ("pipette", [MORVALE + "pipette", "plugins/common/camerapanels/resources/images/pipette"], {"tone": "none"}),
    ("pause", ["plugins/ClipDeck/resources/control-break"], {}),
    ("stop", ["plugins/LiveRelay/resources/stop"], {}),
    ("cursor", ["plugins/MarkupKit/resources/ArrowCursor"], {}),
    ("glass", ["plugins/SetupHardware/resources/glass"], {}),
]
TABLE += [("busy", [GUI + f"indicator{i}"], {"rotate": i * 360 / 13}) for i in range(13)]
TABLE += [("objective", [WORK + f"scale-{m}"], {"label": m}) for m in MAGNIFICATIONS]
TABLE += [("pipette", [MORVALE + f"pipette-{t}-{s}" for s in ("normal", "hover", "active", "disabled")],
           {"tone": TONES[t]}) for t in TONES]
TABLE += [(tool, states(RULER + tool), {"ext": "svg"})
          for tool in ("angle", "out-angle", "diameter", "radius", "freeform", "freeform_line", "measure",
                       "multiple_distance_line", "paralell_distance_line")]


def state_colour(name):
    for key, colour in STATES:
        if key in name:
            return colour
    return NORMAL


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != PNG_SIGNATURE:
        raise SystemExit(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def variants(family, ext):
    folder, base = os.path.split(os.path.join(ROOT, family))
    pattern = re.compile(re.escape(base) + rf"(-({SCALES}))?\.{ext}$")
    found = sorted(os.path.join(folder, f) for f in os.listdir(folder) if pattern.fullmatch(f))
    if not found:
        raise SystemExit(f"{family}.{ext}: no such picture")
    return found


def colourise(symbol, name, options):
    with open(os.path.join(SYMBOLS, symbol + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    colour = options.get("state") or state_colour(name)
    if options.get("grey"):
        svg = re.sub(r'fill="#[0-9a-f]{6}"', f'fill="{DEACTIVE}"', svg)
        colour = DEACTIVE
    svg = svg.replace("currentColor", colour).replace(TONE_SLOT, options.get("tone", TONE_SLOT))
    label = options.get("label")
    if label is not None:
        svg = svg.replace("@label@", label.replace("x", "\u00d7")).replace("@size@", f"{min(10.0, 36.0 / len(label)):.1f}")
    angle = options.get("rotate")
    if angle:
        box = [float(v) for v in re.search(r'viewBox="([^"]+)"', svg).group(1).split()]
        cx, cy = box[0] + box[2] / 2, box[1] + box[3] / 2
        svg = re.sub(r"(<svg[^>]*>)", rf'\1<g transform="rotate({angle:g} {cx:g} {cy:g})">', svg, count=1)
        svg = svg.replace("</svg>", "</g></svg>")
    return svg


def replace_file(path, data):
    mode = os.stat(path).st_mode & 0o777
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), suffix=".tmp")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.chmod(tmp, mode)
    os.replace(tmp, path)


def render(svg, path):
    width, height = png_size(path)
    png = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                         input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    replace_file(path, png)


# The wavelength dialog's dial (380 to 780 nm) in a frame of 170 px before scaling; the ring
# behind its travel shows each wavelength's colour where the dial points to it.
SPECTRUM = BLEND + "freqColor"
DIAL_FRAME = 170
DIAL_MIN, DIAL_MAX = 380, 780


def wavelength_colour(nm):
    """The dialog's own wavelength colour, as 8-bit red, green, blue."""
    r = g = b = 0.0
    if 380 <= nm < 440:
        r, b = (nm - 440) / -60, 1.0
    elif 440 <= nm < 490:
        g, b = (nm - 440) / 50, 1.0
    elif 490 <= nm < 510:
        g, b = 1.0, (nm - 510) / -20
    elif 510 <= nm < 580:
        r, g = (nm - 510) / 70, 1.0
    elif 580 <= nm < 645:
        r, g = 1.0, (nm - 645) / -65
    elif 645 <= nm <= 780:
        r = 1.0
    if 380 <= nm < 420:
        f = 0.3 + 0.7 * (nm - 380) / 40
    elif 420 <= nm <= 700:
        f = 1.0
    elif 700 < nm <= 780:
        f = 0.3 + 0.7 * (780 - nm) / 80
    else:
        f = 0.0
    return tuple(int((f * c) ** 0.8 * 255) for c in (r, g, b))


def write_png(path, side, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    replace_file(path, png)


def spectrum_ring(path, scale):
    # The dial's travel runs clockwise from 240 degrees (its minimum, lower left) over 300 degrees.
    side = DIAL_FRAME * scale // 100
    centre = side / 2
    outer, inner = side * 0.49, side * 0.41
    rows = []
    for y in range(side):
        row = []
        for x in range(side):
            dx, dy = x + 0.5 - centre, centre - (y + 0.5)
            radius = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(dy, dx))
            if angle <= -120:
                angle += 360
            travel = (240 - angle) / 300
            cover = max(0.0, min(1.0, outer - radius + 0.5, radius - inner + 0.5))
            if not 0 <= travel <= 1 or cover == 0:
                row += (0, 0, 0, 0)
                continue
            nm = DIAL_MIN + travel * (DIAL_MAX - DIAL_MIN)
            row += wavelength_colour(nm) + (int(cover * 255),)
        rows.append(row)
    write_png(path, side, rows)


def main(wanted):
    jobs = []
    for symbol, families, options in TABLE:
        if wanted and symbol not in wanted:
            continue
        ext = options.get("ext", "png")
        for family in families:
            svg = colourise(symbol, os.path.basename(family), options)
            for path in variants(family, ext):
                if ext == "svg":
                    replace_file(path, svg.encode())
                else:
                    jobs.append((svg, path))
    with ThreadPoolExecutor(max_workers=3) as pool:
        list(pool.map(lambda job: render(*job), jobs))
    written = len(jobs)
    if not wanted or "spectrum" in wanted:
        for path in variants(SPECTRUM, "png"):
            scale = re.search(r"-(\d+)\.png$", path)
            spectrum_ring(path, int(scale.group(1)) if scale else 100)
            written += 1
    print(f"pictures written: {written}")


if __name__ == "__main__":
    main(set(sys.argv[1:]))
