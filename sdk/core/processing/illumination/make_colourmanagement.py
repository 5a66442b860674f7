#!/usr/bin/env python3
"""Writes colourmanagement.txt, the built-in colour-management data set of the development.

Not run at build time: the text is committed and embedded as it stands. Run it again only to
change the data (python3 make_colourmanagement.py > colourmanagement.txt).

The CIE data are the published tables: the 1931 2-degree colour-matching functions, and D50
from the daylight components S0, S1, S2 (read from the colour library's own copy) with
M1 = -1.040 and M2 = 0.367. The measured blocks describe the synthetic camera: a 14 x 10 chart of
smooth reflectance spectra, smooth sensor sensitivities, and the patches' XYZ and camera RGB
computed from them under D50 the way the colour-management facade computes them, so that a
calibration from a spectrum yields a plausible matrix.
"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
NORMTABELLEN = os.path.join(HERE, "..", "..", "..", "imagelib", "colour", "normtabellen.cpp")

# CIE 1931 2-degree observer, 360 to 790 nm in 10 nm steps (zero below 360 nm).
CMF = [
    (0.0001299, 0.000003917, 0.0006061), (0.0004149, 0.00001239, 0.001946),
    (0.001368, 0.000039, 0.00645), (0.004243, 0.00012, 0.02005), (0.01431, 0.000396, 0.06785),
    (0.04351, 0.00121, 0.2074), (0.13438, 0.004, 0.6456), (0.2839, 0.0116, 1.3856),
    (0.34828, 0.023, 1.74706), (0.3362, 0.038, 1.77211), (0.2908, 0.06, 1.6692),
    (0.19536, 0.09098, 1.28764), (0.09564, 0.13902, 0.81295), (0.03201, 0.20802, 0.46518),
    (0.0049, 0.323, 0.272), (0.0093, 0.503, 0.1582), (0.06327, 0.71, 0.07825),
    (0.1655, 0.862, 0.04216), (0.2904, 0.954, 0.0203), (0.43345, 0.99495, 0.00875),
    (0.5945, 0.995, 0.0039), (0.7621, 0.952, 0.0021), (0.9163, 0.87, 0.00165),
    (1.0263, 0.757, 0.0011), (1.0622, 0.631, 0.0008), (1.0026, 0.503, 0.00034),
    (0.85445, 0.381, 0.00019), (0.6424, 0.265, 0.00005), (0.4479, 0.175, 0.00002),
    (0.2835, 0.107, 0.0), (0.1649, 0.061, 0.0), (0.0874, 0.032, 0.0), (0.04677, 0.017, 0.0),
    (0.0227, 0.00821, 0.0), (0.011359, 0.004102, 0.0), (0.00579, 0.002091, 0.0),
    (0.002899, 0.001047, 0.0), (0.00144, 0.00052, 0.0), (0.00069, 0.000249, 0.0),
    (0.000332, 0.00012, 0.0), (0.000166, 0.00006, 0.0), (0.000083, 0.00003, 0.0),
    (0.0000417, 0.00001499, 0.0), (0.00002073, 0.000007485, 0.0),
]
OBSERVER = [(0.0, 0.0, 0.0)] * 6 + CMF  # 300 .. 790 nm

CHART_ROWS, CHART_COLUMNS = 14, 10
PATCHES = CHART_ROWS * CHART_COLUMNS
REFERENCE_PATCH = 44
CHART_WAVELENGTHS = [380 + 10 * k for k in range(36)]
MAXIMUM = 16383.0
CAMERA = "SynthCam_SynthSensor"


def daylight_components():
    text = open(NORMTABELLEN).read()
    tables = []
    for name in ("kS0", "kS1", "kS2"):
        body = re.search(name + r"\[54\] = \{(.*?)\};", text, re.S).group(1)
        tables.append([float(v) for v in body.replace("\n", " ").split(",") if v.strip()])
    return tables


def d50():
    s0, s1, s2 = daylight_components()
    values = []
    for k in range(107):
        def five(t):
            return t[k // 2] if k % 2 == 0 else (t[k // 2] + t[k // 2 + 1]) / 2.0
        values.append(five(s0) - 1.040 * five(s1) + 0.367 * five(s2))
    return values


def sample(start, step, values, wavelength):
    """Linear between samples; the facade samples its spectra the same way."""
    x = (wavelength - start) / step
    k = max(0, min(int(math.floor(x)), len(values) - 2))
    f = x - k
    if isinstance(values[0], tuple):
        return tuple(a + f * (b - a) for a, b in zip(values[k], values[k + 1]))
    return values[k] + f * (values[k + 1] - values[k])


def gauss(x, centre, width):
    return math.exp(-0.5 * ((x - centre) / width) ** 2)


def sensitivities():
    out = []
    for w in range(390, 771, 10):
        r = gauss(w, 600, 35) + 0.08 * gauss(w, 450, 30)
        g = gauss(w, 535, 40)
        b = gauss(w, 460, 30) + 0.03 * gauss(w, 560, 40)
        out.append((r, g, b))
    return out


def chart():
    """Smooth reflectances: a neutral ramp on the border, hues of varied chroma inside."""
    patches = []
    for p in range(PATCHES):
        row, column = divmod(p, CHART_COLUMNS)
        border = row in (0, CHART_ROWS - 1) or column in (0, CHART_COLUMNS - 1)
        if p == REFERENCE_PATCH:
            spectrum = [0.9] * len(CHART_WAVELENGTHS)
        elif border:
            level = 0.05 + 0.85 * ((p * 7) % 23) / 22.0
            spectrum = [level] * len(CHART_WAVELENGTHS)
        else:
            centre = 400 + (p * 37) % 320
            width = 30 + (p * 13) % 70
            base = 0.04 + 0.3 * ((p * 5) % 11) / 10.0
            peak = 0.85 - base
            spectrum = [base + peak * gauss(w, centre, width) for w in CHART_WAVELENGTHS]
        patches.append([min(0.99, max(0.01, v)) for v in spectrum])
    return patches


def fmt(v):
    return "%.6f" % v


def block(index, name, key, ints, doubles):
    lines = ["ProzessPrm \t %d" % index, "Name \t %s" % name, "OPrmLen \t 3",
             "OPrm \t 10 \t %d \t 0" % key, "IPrmLen \t %d" % len(ints)]
    lines.append("IPrm" + "".join(" \t %d" % v for v in ints))
    lines.append("DPrmLen \t %d" % len(doubles))
    lines.append("DPrm" + "".join(" \t " + fmt(v) for v in doubles))
    return lines


def main():
    light = d50()
    sensor = sensitivities()
    reflectance = chart()
    # The chart's wavelength row in tenths of a nanometre; two entries sit just below their step.
    columns = [w * 10 for w in CHART_WAVELENGTHS]
    columns[columns.index(5700)] = 5699
    columns[columns.index(6900)] = 6899
    rows = [[float(c) for c in columns]]
    rows += [[float(int(v * 10000)) for v in spectrum] for spectrum in reflectance]

    xyz, rgb = [], []
    for spectrum in rows[1:]:
        sx = sy = sz = sr = sg = sb = 0.0
        for i, column in enumerate(columns):
            w = column // 10
            rho = spectrum[i] * 0.0001
            l = sample(300, 5, light, w)
            o = sample(300, 10, OBSERVER, w)
            e = sample(390, 10, sensor, w)
            sx, sy, sz = sx + rho * l * o[0], sy + rho * l * o[1], sz + rho * l * o[2]
            sr, sg, sb = sr + rho * l * e[0], sg + rho * l * e[1], sb + rho * l * e[2]
        xyz.append((sx, sy, sz))
        rgb.append((sr, sg, sb))
    scale = MAXIMUM / max(max(t) for t in rgb)
    rgb = [tuple(v * scale for v in t) for t in rgb]

    flags = [1 if (p // CHART_COLUMNS in (0, CHART_ROWS - 1) or p % CHART_COLUMNS in (0, CHART_COLUMNS - 1))
             else 0 for p in range(PATCHES)]
    blocks = [
        (10, "CC140-ohneRand", [PATCHES] + [-842150451] * 9 + flags, []),
        (5, "ColorCheckerSG210906_weiss", [36, PATCHES + 1, REFERENCE_PATCH, CHART_COLUMNS],
         [v for row in rows for v in row]),
        (3, "D50", [300, 830, 5], light),
        (2, CAMERA, [390, 770, 10], [v for t in sensor for v in t]),
        (4, "Homogen", [370, 1200, 5], [1.0] * 167),
        (7, "P1_G", [1, 0], [0.9642, 1.0, 0.8249, 5000.0, 0.0, 0.0, 0.0]),
        (8, "SP-XYZ-10nm_D50", [PATCHES, REFERENCE_PATCH, CHART_COLUMNS, 0], [v for t in xyz for v in t]),
        (9, CAMERA + "_Mikroskop", [PATCHES], [v for t in rgb for v in t]),
        (1, "SP-XYZ-10nm", [300, 790, 10], [v for t in OBSERVER for v in t]),
        (0, "IDFM_SPEKTREN_AUSWAHL_PRM", [0] * 5, []),
        (6, "IDFM_KALIBRATION_AUSWAHL_PRM", [0] * 4, []),
    ]
    lines = ["Log", "Log \t Erzeugungszeit (GM) : Mon Dec 14 12:00:00 2026", "Log",
             "Anzahl \t ProzessPrm : %d" % len(blocks), "Log"]
    for index, (key, name, ints, doubles) in enumerate(blocks):
        lines += block(2 * index, name, key, ints, doubles)
    lines.append("Log")
    os.sys.stdout.buffer.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
