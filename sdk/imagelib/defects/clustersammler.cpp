#include "clustersammler.h"

#include "core/blemishsegmentliste.h"
#include "core/cblemishpixel2.h"

#include <algorithm>

ClusterSammler::ClusterSammler() = default;

void ClusterSammler::Beginne(std::uint8_t* marker, std::int32_t stride, std::int32_t margin)
{
    // The slots are made on the first run: every facade and strip copy owns searches that
    // may never run.
    if (boxen.empty()) {
        boxen.resize(kPlaetze);
        index.resize(kPlaetze);
    }
    marker_ = marker;
    stride_ = stride;
    m_ = margin;
    anzahl = 0;
}

bool ClusterSammler::Nachbarschaft(std::int32_t r, std::int32_t c, const CBereich& b) const
{
    if (c + m_ < b.firstColumn || r + m_ < b.firstRow || c - m_ > b.lastColumn || r - m_ > b.lastRow)
        return false;
    const std::int32_t r0 = std::max(b.firstRow, r - m_), r1 = std::min(b.lastRow, r + m_);
    const std::int32_t c0 = std::max(b.firstColumn, c - m_), c1 = std::min(b.lastColumn, c + m_);
    for (std::int32_t y = r0; y <= r1; ++y) {
        const std::uint8_t* z = marker_ + static_cast<std::int64_t>(y) * stride_;
        for (std::int32_t x = c0; x <= c1; ++x)
            if (z[x])
                return true;
    }
    return false;
}

void ClusterSammler::Sammle(std::int32_t r, std::int32_t c)
{
    std::int32_t gefunden = 0;
    for (std::int32_t i = 0; i < anzahl; ++i)
        if (Nachbarschaft(r, c, boxen[static_cast<std::size_t>(i)]))
            index[static_cast<std::size_t>(gefunden++)] = i;
    if (gefunden == 0) {
        if (anzahl < kPlaetze - 1) {
            CBereich& b = boxen[static_cast<std::size_t>(anzahl++)];
            b.firstRow = b.lastRow = r;
            b.firstColumn = b.lastColumn = c;
        }
        return;
    }
    CBereich& erste = boxen[static_cast<std::size_t>(index[0])];
    erste.firstRow = std::min(erste.firstRow, r);
    erste.lastRow = std::max(erste.lastRow, r);
    erste.firstColumn = std::min(erste.firstColumn, c);
    erste.lastColumn = std::max(erste.lastColumn, c);
    for (std::int32_t k = 1; k < gefunden; ++k) {
        const CBereich& b = boxen[static_cast<std::size_t>(index[static_cast<std::size_t>(k)])];
        erste.firstRow = std::min(erste.firstRow, b.firstRow);
        erste.lastRow = std::max(erste.lastRow, b.lastRow);
        erste.firstColumn = std::min(erste.firstColumn, b.firstColumn);
        erste.lastColumn = std::max(erste.lastColumn, b.lastColumn);
    }
    // Highest index first, so the lower indices still name their clusters.
    for (std::int32_t k = gefunden - 1; k >= 1; --k)
        Entferne(index[static_cast<std::size_t>(k)]);
}

std::int32_t ClusterSammler::Entferne(std::int32_t i)
{
    if (i < 0 || i >= anzahl)
        return -1;
    --anzahl;
    if (i != anzahl)
        boxen[static_cast<std::size_t>(i)].Kopiere(&boxen[static_cast<std::size_t>(anzahl)]);
    return anzahl;
}

void ClusterSammler::Schliesse(std::int32_t i, BlemishSegmentListe& liste, std::int32_t offset)
{
    liste.AddSegmentRelativ(&boxen[static_cast<std::size_t>(i)], marker_, stride_, offset, offset);
    Entferne(i);
}

void ClusterSammler::Abschliessen(std::int32_t r, bool mindestensM, BlemishSegmentListe& liste, std::int32_t offset)
{
    std::int32_t i = 0;
    while (i < anzahl) {
        const std::int32_t abstand = r - boxen[static_cast<std::size_t>(i)].lastRow;
        if (mindestensM ? abstand >= m_ : abstand > m_)
            Schliesse(i, liste, offset);  // the last cluster moved here is examined next
        else
            ++i;
    }
}

void ClusterSammler::AlleAbschliessen(BlemishSegmentListe& liste, std::int32_t offset)
{
    for (std::int32_t i = 0; i < anzahl; ++i)
        liste.AddSegmentRelativ(&boxen[static_cast<std::size_t>(i)], marker_, stride_, offset, offset);
    anzahl = 0;
}

void ExtrahiereFormen(CBlemishPixel2& defekte, std::uint8_t* marker, std::int32_t stride, bool doppelSpalten)
{
    BlemishSegmentListe& s = defekte.clusters;
    s.ExtrahierePunktDefekte(&defekte.points, marker, stride);
    s.ExtrahiereSpaltenDefekte(&defekte.columnDefects, marker, stride);
    s.ExtrahiereZeilenDefekte(&defekte.rowDefects, marker, stride);
    if (doppelSpalten)
        s.ExtrahiereDoppelSpaltenDefekte(&defekte.doubleColumns, marker, stride);
}
