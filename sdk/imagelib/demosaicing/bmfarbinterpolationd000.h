#pragma once
// Base of the D demosaicing line: geometry of a run (region, Bayer phase, window, plane
// descriptors), the shrinking-window step protocol, the step log and the progress monitor.
// The window is a whole number of 2x2 blocks whose upper-left sample is red (plane 1);
// planes are addressed in region coordinates with the green plane's row stride.

#include "core/ablaufueberwachung.h"
#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstddef>
#include <cstdint>

class BMFarbinterpolationD000
{
public:
    static constexpr int kMaxIterationen = 40;

    BMFarbinterpolationD000();
    virtual ~BMFarbinterpolationD000();
    BMFarbinterpolationD000(const BMFarbinterpolationD000&) = delete;
    BMFarbinterpolationD000& operator=(const BMFarbinterpolationD000&) = delete;

    // 0 on success, 1 when the planes do not hold the window, 2 without work memory; the
    // monitor's abort leaves as the int it throws.
    virtual int Start(CBereich_Offset* region, I2Matrix* eingabe, I2Matrix* rot, I2Matrix* gruen, I2Matrix* blau) = 0;
    virtual int InitGeometrie();
    virtual int Freigabe();
    // Moves the window inwards by the current iteration's border width. 1.
    virtual int NaechsteIteration();
    // Appends "<name> : rows columns 0 0 " under the next step number. 1.
    virtual int SchrittProtokoll(const char* name);
    virtual int GesamtRandbreite();
    virtual int SetzeAblaufUeberwachung(AblaufUeberwachung* monitor);
    virtual int SetzeBilder(CBereich_Offset* region, I2Matrix* eingabe);
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);
    virtual int HoleBeschreibung(int capacity, int* length, char* text);

    CBereich_Offset* region = nullptr;
    I2Matrix* eingabe = nullptr;
    I2Matrix* rot = nullptr;
    I2Matrix* gruen = nullptr;
    I2Matrix* blau = nullptr;
    std::int32_t iterationen = 0;
    std::int32_t aktuelleIteration = 0;
    std::int32_t randbreite[kMaxIterationen] = {};
    AblaufUeberwachung* ueberwachung = nullptr;
    std::uint32_t teiler[kMaxIterationen] = {};

    // Input as the steps read it (the mosaic, or a plane during the green re-estimation).
    const std::uint16_t* ein = nullptr;
    std::int32_t einZeilen = 0;
    std::int32_t einSpalten = 0;
    // Window: first row and column in input and in plane coordinates, height and width.
    std::int32_t fensterZeile = 0;
    std::int32_t fensterSpalte = 0;
    std::int32_t fensterHoehe = 0;
    std::int32_t fensterBreite = 0;
    std::int32_t ebenenZeile = 0;
    std::int32_t ebenenSpalte = 0;
    std::int32_t ausZeilen = 0;
    std::int32_t ausSpalten = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    std::int32_t schrittNummer = 0;
    CTimeTable* zeitTabelle = nullptr;

protected:
    // Steps 1 to 5 of the geometry.
    void Fenster();
    // Progress steps of `anzahl` iterations from the current window (total / 2 + 1).
    int Fortschrittsschritte(int anzahl) const;
    // Start of step k: current iteration, the monitor's divisor, the window shrink.
    void SchrittBeginn(int k);
    void Melde(std::int32_t n)
    {
        if (ueberwachung)
            ueberwachung->Weiter(n);
    }
    // Clears the log and writes its first entry.
    void ProtokollBeginn();

    // Walks the window's blocks: f(e, p) with the input index and the plane index of the
    // block's upper-left sample; the monitor gets the width after every block row (or
    // nothing when `jeZeile` is false).
    template <class F>
    void Bloecke(F&& f, bool jeZeile = true)
    {
        const std::ptrdiff_t s = einSpalten, N = ausSpalten;
        for (int r = 0; r < fensterHoehe; r += 2) {
            std::ptrdiff_t e = (fensterZeile + static_cast<std::ptrdiff_t>(r)) * s + fensterSpalte;
            std::ptrdiff_t p = (ebenenZeile + static_cast<std::ptrdiff_t>(r)) * N + ebenenSpalte;
            for (int c = 0; c < fensterBreite; c += 2, e += 2, p += 2)
                f(e, p);
            if (jeZeile)
                Melde(fensterBreite);
        }
    }

    // Bloecke in vector lanes (`gruppe` built for the active instruction set) where `spuren`
    // holds, else `block` alone; defined in bloeckespuren.h for the kernel sources.
    template <class G, class F>
    void BloeckeSpuren(const G& gruppe, const F& block, bool spuren = true);

    // Bloecke for steps that read no position they write: each block row goes to `gruppe`
    // (e, p of the first block) in groups of `breite` blocks while a further block follows,
    // the rest to `block` one by one.
    template <int breite, class G, class F>
    [[gnu::always_inline]] void BloeckeInGruppen(G&& gruppe, F&& block)
    {
        const std::ptrdiff_t s = einSpalten, N = ausSpalten;
        int gruppen = 0;
        while (gruppen + 2 * breite < fensterBreite)
            gruppen += 2 * breite;
        for (int r = 0; r < fensterHoehe; r += 2) {
            std::ptrdiff_t e = (fensterZeile + static_cast<std::ptrdiff_t>(r)) * s + fensterSpalte;
            std::ptrdiff_t p = (ebenenZeile + static_cast<std::ptrdiff_t>(r)) * N + ebenenSpalte;
            int c = 0;
            for (; c < gruppen; c += 2 * breite, e += 2 * breite, p += 2 * breite)
                gruppe(e, p);
            for (; c < fensterBreite; c += 2, e += 2, p += 2)
                block(e, p);
            Melde(fensterBreite);
        }
    }
};
