/*
 * Searches a region of three colour planes for pixels that the horizontal and the vertical pass
 * mark alike and for a single colour. Lauf does the work for three entry points, which differ in
 * their output: a count image, a point list or a diagnostic image. It checks the arguments,
 * allocates work images, marks each plane and its mirrored form, combines both results and frees
 * the images again.
 */
#include "blemish4shotblinkersuche000.h"

#include "bildpruefung.h"

#include "core/arbeitsspeicher.h"
#include "core/cbereich.h"
#include "core/cblemishpixel2.h"
#include "core/extremwertmarkierung.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Anlegen(I2Matrix& m, std::int32_t zeilen, std::int32_t spalten, bool nullen)
{
    if (!ArbeitsbildAnlegen(m, zeilen, spalten))
        return false;
    if (nullen && m.pixels)
        std::memset(m.pixels, 0, static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten) * 2);
    return true;
}

// Resetting the whole struct leaves pixels null, so a repeated Freigabe frees nothing twice.
void Frei(I2Matrix& m)
{
    std::free(m.pixels);
    m = I2Matrix{};
}

}  // namespace

Blemish4ShotBlinkerSuche000::~Blemish4ShotBlinkerSuche000()
{
    Freigabe();
}

void Blemish4ShotBlinkerSuche000::Protokoll(const char* label, std::int32_t tag)
{
    char text[CTimeTable::kLabelLaenge * 2];
    std::snprintf(text, sizeof text, "%s : %d %d %d %d ", label, regionZeilen_, regionSpalten_, 0, 0);
    zeitTabelle_.AddEntry(tag, text);
}

bool Blemish4ShotBlinkerSuche000::Initialisierung()
{
    Freigabe();
    // A region equal to the whole image is read in place: kopie_ then stays without pixels, which
    // ArbeitsbildWaehlen takes as the sign to return the plane itself. t_ is not cleared because
    // BildSpiegelung fills it before it is read.
    const bool ganz = region_->firstRow == 0 && region_->firstColumn == 0 && regionZeilen_ == zeilen_
                      && regionSpalten_ == spalten_;
    return Anlegen(h_, regionZeilen_, regionSpalten_, true) && Anlegen(v_, regionSpalten_, regionZeilen_, true)
           && Anlegen(t_, regionSpalten_, regionZeilen_, false)
           && (ganz || Anlegen(kopie_, regionZeilen_, regionSpalten_, false));
}

void Blemish4ShotBlinkerSuche000::Freigabe()
{
    Frei(h_);
    Frei(v_);
    Frei(kopie_);
    Frei(t_);
}

const I2Matrix& Blemish4ShotBlinkerSuche000::ArbeitsbildWaehlen(const I2Matrix& ebene)
{
    if (!kopie_.pixels && std::int64_t{regionZeilen_} * regionSpalten_ > 0)
        return ebene;
    region_->BereichCopyI2(ebene, kopie_);
    return kopie_;
}

int Blemish4ShotBlinkerSuche000::Lauf(Ziel ziel, const char* startLabel, const CBereich* region, const I2Matrix* rot,
                                     const I2Matrix* gruen, const I2Matrix* blau, I2Matrix* bild,
                                     CBlemishPixel2* liste)
{
    if (!region || !rot || !gruen || !blau || !GleicheEbenen(*rot, *gruen, *blau))
        return 8;
    // Both ends are inclusive: rows 10 to 19 make 10 rows, and an image of 100 rows allows lastRow
    // up to 99.
    if (region->firstRow < 0 || region->firstColumn < 0 || region->lastRow < region->firstRow
        || region->lastColumn < region->firstColumn || region->lastRow >= rot->rows || region->lastColumn >= rot->columns)
        return 8;
    const std::int32_t rz = region->lastRow - region->firstRow + 1, rs = region->lastColumn - region->firstColumn + 1;
    // An output image must have the size of the region, not of the planes.
    if (ziel == Ziel::Liste ? !liste : (!BildGueltig(bild) || bild->rows != rz || bild->columns != rs))
        return 8;

    zeitTabelle_.Clear();
    Protokoll(startLabel, 0);  // still the previous run's sizes
    region_ = region;
    zeilen_ = rot->rows;
    spalten_ = rot->columns;
    regionZeilen_ = rz;
    regionSpalten_ = rs;
    // Some work images may already exist when a later one fails.
    if (!Initialisierung()) {
        Freigabe();
        return 2;
    }
    static const char* const kLabels[3][3] = {{"Rot-Waagerecht", "Rot-Spiegel", "Rot-Senkrecht"},
                                              {"Gruen-Waagerechtrecht", "Gruen-Spiegel", "Gruen-Senkrecht"},
                                              {"Blau-Waagerecht", "Blau-Spiegel", "Blau-Senkrecht"}};
    const I2Matrix* ebenen[3] = {rot, gruen, blau};
    // h_ and v_ are cleared once and pass through all three colours, so the weights keep these
    // apart: 1 + 4 = 5 is rejected below.
    const int gewichte[3] = {1, 4, 16};
    for (int k = 0; k < 3; ++k) {
        const I2Matrix& ein = ArbeitsbildWaehlen(*ebenen[k]);
        ExtremwertMarkierungZeile(gewichte[k], faktor, shift, ein, h_);
        Protokoll(kLabels[k][0], 3 * k + 1);
        // A region of 10 x 30 needs a 30 x 10 mirror, on which the row marking works along the
        // region's columns.
        t_.rows = rs;
        t_.columns = rz;
        ein.BildSpiegelung(t_);
        Protokoll(kLabels[k][1], 3 * k + 2);
        ExtremwertMarkierungZeile(gewichte[k], faktor, shift, t_, v_);
        Protokoll(kLabels[k][2], 3 * k + 3);
    }
    // The vertical counts back in the region's orientation.
    t_.rows = rz;
    t_.columns = rs;
    v_.BildSpiegelung(t_);
    // The list is emptied for each run, and its points count from the region's first row and
    // column, not the image's.
    if (ziel == Ziel::Liste) {
        liste->Zeilenanzahl = rz;
        liste->Spaltenanzahl = rs;
        liste->points.Leere();
    }
    // A negative inkrement wraps and still counts down: -1 becomes 65535, and 5 + 65535 is stored
    // as 4.
    const auto zusatz = static_cast<std::uint16_t>(inkrement);
    for (std::int32_t r = 0; r < rz; ++r)
        for (std::int32_t c = 0; c < rs; ++c) {
            const std::int64_t i = std::int64_t{r} * rs + c;
            const std::uint16_t h = h_.pixels[i], t = t_.pixels[i];
            if (ziel == Ziel::Diagnose) {
                // Overwrites the image: 4 in both passes gives 12, a vertical 4 alone gives 8.
                bild->pixels[i] = static_cast<std::uint16_t>(h + 2 * t);
                continue;
            }
            // 4 in both passes is accepted; 4 against 1, or 5 in both, is not.
            if (h == 0 || h != t || (h != 1 && h != 4 && h != 16))
                continue;
            // The count image is added to and not cleared here, so counts build up over runs from
            // the caller's starting values.
            if (ziel == Ziel::Zaehlbild)
                bild->pixels[i] = static_cast<std::uint16_t>(bild->pixels[i] + zusatz);
            else
                liste->points.Add(r, c);
        }
    if (ziel == Ziel::Liste)
        liste->pointCount = liste->points.count;
    Protokoll("Extraktion", 10);
    Freigabe();
    return 0;
}

int Blemish4ShotBlinkerSuche000::Start(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen,
                                      const I2Matrix* blau, I2Matrix* zaehlbild)
{
    return Lauf(Ziel::Zaehlbild, "Start Suche", region, rot, gruen, blau, zaehlbild, nullptr);
}

int Blemish4ShotBlinkerSuche000::StartMitListe(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen,
                                              const I2Matrix* blau, CBlemishPixel2* liste)
{
    return Lauf(Ziel::Liste, "Start", region, rot, gruen, blau, nullptr, liste);
}

int Blemish4ShotBlinkerSuche000::Diagnosebild(const CBereich* region, const I2Matrix* rot, const I2Matrix* gruen,
                                             const I2Matrix* blau, I2Matrix* aus)
{
    return Lauf(Ziel::Diagnose, "Start Suche", region, rot, gruen, blau, aus, nullptr);
}

// block must hold at least 21 values. Null leaves the parameters as they are, and the result is 1
// either way.
int Blemish4ShotBlinkerSuche000::SetzeParameter(const std::int32_t* block)
{
    if (block) {
        faktor = block[18];
        // A larger shift count is undefined in C++.
        shift = std::clamp(block[19], 0, 30);
        inkrement = block[20];
    }
    return 1;
}

// Gives back the limited shift: a 40 passed to SetzeParameter returns as 30.
int Blemish4ShotBlinkerSuche000::HoleParameter(std::int32_t* block) const
{
    if (block) {
        block[18] = faktor;
        block[19] = shift;
        block[20] = inkrement;
    }
    return 1;
}
