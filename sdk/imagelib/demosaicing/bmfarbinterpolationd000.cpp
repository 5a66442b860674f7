/*
 * Computes the window a run works on and keeps it consistent while steps shrink it. Fenster fits
 * the region to the Bayer phase and the input, InitGeometrie checks the planes against the result,
 * and SchrittBeginn moves the borders inwards before a step's loop runs. Fortschrittsschritte
 * replays the same shrinking on copies to predict the progress count.
 */
#include "bmfarbinterpolationd000.h"

#include "beschreibungstext.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

BMFarbinterpolationD000::BMFarbinterpolationD000()
    : zeitTabelle(new CTimeTable)
{
    std::fill(std::begin(teiler), std::end(teiler), 10000u);
}

BMFarbinterpolationD000::~BMFarbinterpolationD000()
{
    delete zeitTabelle;
}

void BMFarbinterpolationD000::Fenster()
{
    ein = eingabe->pixels;
    einZeilen = eingabe->rows;
    einSpalten = eingabe->columns;
    const int x0 = region->firstColumn, y0 = region->firstRow;
    const int x1 = region->lastColumn, y1 = region->lastRow;
    const int p = region->offset;
    // Bit 0 of the offset gives the column phase, bit 1 the row phase. With x0 = 5 and phase 0 the
    // first try is 4, which lies before the region, so the window starts at 6.
    fensterSpalte = x0 - x0 % 2 + (p & 1);
    if (fensterSpalte < x0)
        fensterSpalte += 2;
    fensterZeile = y0 - y0 % 2 + ((p >> 1) & 1);
    if (fensterZeile < y0)
        fensterZeile += 2;
    int h = y1 - y0 + 1, w = x1 - x0 + 1;
    h -= h % 2;
    w -= w % 2;
    while (fensterZeile + h - 1 > y1)
        h -= 2;
    while (fensterSpalte + w - 1 > x1)
        w -= 2;
    // The end is fixed before a negative start is moved, so clipping at the start shortens the
    // window and does not shift it. Steps of 2 keep the phase.
    int letzteZeile = fensterZeile + h - 1, letzteSpalte = fensterSpalte + w - 1;
    while (fensterZeile < 0)
        fensterZeile += 2;
    while (fensterSpalte < 0)
        fensterSpalte += 2;
    // Gives the largest row inside the input with the same parity: with 10 rows, 13 becomes 9 and
    // 12 becomes 8.
    if (letzteZeile >= einZeilen)
        letzteZeile = letzteZeile - 2 * ((letzteZeile - einZeilen) >> 1) - 2;
    if (letzteSpalte >= einSpalten)
        letzteSpalte = letzteSpalte - 2 * ((letzteSpalte - einSpalten) >> 1) - 2;
    fensterHoehe = letzteZeile - fensterZeile + 1;
    fensterBreite = letzteSpalte - fensterSpalte + 1;
    ebenenZeile = fensterZeile - y0;
    ebenenSpalte = fensterSpalte - x0;
}

int BMFarbinterpolationD000::InitGeometrie()
{
    Fenster();
    // gruen is read without a test and must be set; rot and blau are skipped by the check when
    // null.
    ausZeilen = gruen->rows;
    ausSpalten = gruen->columns;
    // Every plane is addressed with the green plane's stride and must hold the window.
    for (const I2Matrix* e : {rot, gruen, blau}) {
        if (!e)
            continue;
        if (e->columns != ausSpalten || ebenenZeile + fensterHoehe > e->rows || ebenenSpalte + fensterBreite > ausSpalten)
            return 1;
    }
    return 0;
}

int BMFarbinterpolationD000::Freigabe()
{
    return 1;
}

int BMFarbinterpolationD000::NaechsteIteration()
{
    // An odd width would move the start from a red to a blue sample.
    const int b = randbreite[aktuelleIteration];
    fensterZeile += b;
    fensterSpalte += b;
    ebenenZeile += b;
    ebenenSpalte += b;
    fensterHoehe -= 2 * b;
    fensterBreite -= 2 * b;
    return 1;
}

void BMFarbinterpolationD000::SchrittBeginn(int k)
{
    // Set first, because NaechsteIteration picks the border by it.
    aktuelleIteration = k;
    if (ueberwachung)
        ueberwachung->SetzeTeiler(static_cast<std::int32_t>(teiler[k]));
    NaechsteIteration();
}

void BMFarbinterpolationD000::ProtokollBeginn()
{
    zeitTabelle->count = 0;
    zeitTabelle->AddEntry(schrittNummer++, "ParameterInitUndCheck");
}

int BMFarbinterpolationD000::SchrittProtokoll(const char* name)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s : %d %d %d %d ", name, ausZeilen, ausSpalten, 0, 0);
    zeitTabelle->AddEntry(schrittNummer++, text);
    return 1;
}

int BMFarbinterpolationD000::GesamtRandbreite()
{
    return 20;
}

int BMFarbinterpolationD000::SetzeAblaufUeberwachung(AblaufUeberwachung* monitor)
{
    ueberwachung = monitor;
    return 1;
}

int BMFarbinterpolationD000::Fortschrittsschritte(int anzahl) const
{
    std::int64_t h = fensterHoehe, w = fensterBreite, rest = 0, summe = 0;
    for (int i = 0; i < anzahl && i < kMaxIterationen; ++i) {
        h -= 2 * randbreite[i];
        w -= 2 * randbreite[i];
        // The remainder is carried over, rescaled to the step's divisor. A 200 x 200 window with
        // border 2 and divisor 10000 gives 38416, so 3 and remainder 8416, then 36864 + 8416, so 4
        // more; the result is 7 / 2 + 1 = 4. The halving fits Bloecke, which reports the width
        // once per two rows.
        const std::int64_t t = static_cast<std::int64_t>(teiler[i]) * rest / teiler[0] + w * h;
        summe += t / teiler[i];
        rest = t % teiler[i];
    }
    return static_cast<int>(summe / 2 + 1);
}

int BMFarbinterpolationD000::SetzeBilder(CBereich_Offset* r, I2Matrix* e)
{
    region = r;
    eingabe = e;
    // Computed here only for the estimate; InitGeometrie sets the window afresh.
    Fenster();
    return Fortschrittsschritte(iterationen);
}

int BMFarbinterpolationD000::SetzeParameter(const int*, const double*)
{
    return 1;
}

int BMFarbinterpolationD000::HoleParameter(int*, double*)
{
    return 1;
}

int BMFarbinterpolationD000::HoleBeschreibung(int capacity, int* length, char* text)
{
    return BeschreibungOhneText("BMFarbinterpolationD000::", capacity, length, text);
}
