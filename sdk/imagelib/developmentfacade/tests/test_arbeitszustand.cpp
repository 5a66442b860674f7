// The members the stages work with: what the reset frees and clears, and what it keeps.
#include "aufzeichnendefabrik.h"

#include "core/punktdefektliste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace developmentfacade_arbeitszustand {

// Reaches the members as the later stages do.
struct OffeneFassade : BildEntwicklungInterface1
{
    explicit OffeneFassade(Aufzeichnung* a) : BildEntwicklungInterface1(std::make_unique<AufzeichnendeFabrik>(a)) {}
    using BildEntwicklungInterface1::arbeitsbilder;
    using BildEntwicklungInterface1::arbeitsDefektliste;
    using BildEntwicklungInterface1::defektGeometrie;
    using BildEntwicklungInterface1::lichtAuswahl;
    using BildEntwicklungInterface1::luts;
    using BildEntwicklungInterface1::referenzbilder;
    using BildEntwicklungInterface1::streifenPuffer;
};

// Allocates with malloc, to match the std::free by which the reset test gives back the foreign
// buffer. The result belongs to the caller until an owner takes it.
std::uint16_t* Pixel(int anzahl, std::uint16_t wert)
{
    auto* p = static_cast<std::uint16_t*>(std::malloc(anzahl * sizeof(std::uint16_t)));
    for (int i = 0; i < anzahl; ++i)
        p[i] = wert;
    return p;
}

// Fills a reference slot as a 4 by 2 image, so pixel must hold 8 samples. eigeneKopie decides
// whether the facade owns the buffer and frees it. The settings get values other than their
// defaults so that a reset has something to clear.
void Nimm(Referenzbild& r, std::uint16_t* pixel, bool eigeneKopie)
{
    r.breite = 4;
    r.hoehe = 2;
    r.pixel = pixel;
    r.eigeneKopie = eigeneKopie;
    r.einstellungen[2] = 4095;
    r.einstellungenGueltig = true;
}

TEST(Arbeitszustand, FreshFacadeHoldsEmptyImagesAndDefaultLightRecord)
{
    Aufzeichnung a;
    OffeneFassade f(&a);
    for (const Referenzbild& r : f.referenzbilder)
        EXPECT_EQ(r.pixel, nullptr);
    EXPECT_EQ(f.arbeitsbilder.rgbArbeitsbild.planes[0], nullptr);
    EXPECT_EQ(f.streifenPuffer.bereiche[31].lastRow, 0);
    EXPECT_EQ(f.streifenPuffer.bayer[12][31].pixels, nullptr);
    EXPECT_FALSE(f.defektGeometrie.vorbereitet);
    EXPECT_EQ(f.arbeitsDefektliste.capacityHint, 10000);
    EXPECT_EQ(f.luts.lutA.laenge, 0);
    EXPECT_EQ(f.luts.gammaSrgb, -1);
    EXPECT_EQ(f.luts.gammaInvers, -1);
    EXPECT_EQ(f.lichtAuswahl.modus, -3);
    EXPECT_EQ(f.lichtAuswahl.lichtIndex, -1);
    EXPECT_EQ(f.lichtAuswahl.weissRGB[1], 1.0);
    EXPECT_EQ(f.lichtAuswahl.balanceDoubles[3], 1.0);
}

TEST(Arbeitszustand, ResetFreesOwnCopiesAndLeavesCallersPixels)
{
    Aufzeichnung a;
    OffeneFassade f(&a);
    std::uint16_t* fremde = Pixel(8, 77);
    // Slots 0 and 1 differ in ownership: the reset has to free the first buffer and merely let go
    // of the second.
    Nimm(f.referenzbilder[0], Pixel(8, 1), true);
    Nimm(f.referenzbilder[1], fremde, false);
    // 4096 entries cover the indices 0 to 4095; the second value is the last index, not the number
    // of entries.
    f.luts.lutA = {Pixel(4096, 0), 4095};
    // Both sample types are 16 bits wide, so the buffer holds 256 curve entries after the cast.
    f.luts.kurve256 = reinterpret_cast<std::int16_t*>(Pixel(256, 0));
    f.luts.kurveMaximum = 4095;
    f.luts.gammaSrgb = 1;
    f.defektGeometrie.vorbereitet = true;
    PunktDefektListe punkte;
    punkte.Add(3, 4);
    f.arbeitsDefektliste.SetzePunktDefekte(&punkte);
    // Proves that the list is filled beforehand; otherwise the zero expected after the reset would
    // show nothing.
    ASSERT_EQ(f.arbeitsDefektliste.pointCount, 1);
    f.lichtAuswahl.modus = 2;
    ASSERT_EQ(f.arbeitsbilder.rgbArbeitsbild.Create(4, 4), 0);

    f.SetzeStandardWerte();

    for (const Referenzbild& r : f.referenzbilder) {
        EXPECT_EQ(r.pixel, nullptr);
        EXPECT_FALSE(r.eigeneKopie);
        EXPECT_FALSE(r.einstellungenGueltig);
        EXPECT_EQ(r.einstellungen[2], 0);
    }
    // If the reset had freed this buffer, the read here would touch released memory and the free
    // below would release it twice.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fremde[i], 77);  // the caller's pixels stay whole
    std::free(fremde);
    EXPECT_EQ(f.luts.lutA.werte, nullptr);
    EXPECT_EQ(f.luts.kurve256, nullptr);
    EXPECT_EQ(f.luts.gammaSrgb, -1);
    EXPECT_FALSE(f.defektGeometrie.vorbereitet);
    EXPECT_EQ(f.arbeitsDefektliste.pointCount, 0);
    EXPECT_EQ(f.lichtAuswahl.modus, -3);
    // Working images stay sized between runs; the destructor frees them.
    EXPECT_NE(f.arbeitsbilder.rgbArbeitsbild.planes[0], nullptr);
}

TEST(Arbeitszustand, DestructionFreesOwnedImagesAndTables)
{
    // The sanitizer build reports any of these left behind.
    Aufzeichnung a;
    // Held on the heap so that the test can destroy the facade at a chosen point and read the
    // record afterwards.
    auto f = std::make_unique<OffeneFassade>(&a);
    Nimm(f->referenzbilder[3], Pixel(8, 1), true);
    f->luts.ausgabe = {Pixel(256, 0), 255};
    ASSERT_EQ(f->arbeitsbilder.rgbZoomQuelle.Create(2, 2), 0);
    ASSERT_EQ(f->arbeitsbilder.ci1StreifenAusgabe.Create(2, 2, 0), 0);
    f.reset();
    EXPECT_EQ(a.geloescht[4], 1);
}

}  // namespace
