#pragma once
// Correcting sieve filters: mark the moire area around classified red and blue sites,
// smooth green over it and pull red and blue towards green (002, 003, 005), or rescale
// them so that the luminance is kept (006, 007). Each run binds its per-pixel rules at
// compile time; the slots call the same rules.

#include "rgbmoirefilter001.h"

#include <cstdint>

class RGBMoireFilter002 : public RGBMoireFilter001
{
public:
    RGBMoireFilter002();
    ~RGBMoireFilter002() override;

    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    // Geometry, tables and the zeroed mark plane (2 when it cannot be allocated).
    int InitGeometrie() override;
    int Freigabe() override;
    int Abweichung(const std::uint16_t* p, std::ptrdiff_t d) override;
    virtual int KlassifikationUntenRechts();
    virtual int KlassifikationObenLinks();
    virtual int RotBlauUntenRechts();
    virtual int RotBlauObenLinks();
    virtual int MoireMarkierung(const std::uint16_t* gruen, std::uint16_t* unbenutzt, std::uint16_t* blau,
                                std::uint16_t* rot, std::uint16_t* marke);
    virtual int RotBlauKorrektur(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot,
                                 std::uint16_t* marke);
    virtual int GruenKorrektur(const std::uint16_t* gruenEin, std::uint16_t* gruenAus, std::uint16_t* marke);
    virtual int RotBlauNachbar(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot,
                               std::uint16_t* marke, std::ptrdiff_t d);
    virtual int RotBlauDiagonal(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot,
                                std::uint16_t* marke, std::ptrdiff_t d1, std::ptrdiff_t d2);
    virtual int FarbeAusGruen(const std::uint16_t* gruen, const std::uint16_t* farbe, std::ptrdiff_t g,
                              std::ptrdiff_t x);

    // What a correction does to the done mark of a neighbour.
    enum class Erledigt
    {
        Setzen,
        Lassen,
        Addieren
    };
    // The per-pixel rules of one variant.
    template <class A, bool Flags, bool Mischen, bool Loeschen, bool NurUnter8192, Erledigt Diagonal, Erledigt Kreuz>
    struct Regeln
    {
        using Abw = A;
        static constexpr bool kFlags = Flags, kMischen = Mischen, kLoeschen = Loeschen, kNurUnter8192 = NurUnter8192;
        static constexpr Erledigt kDiagonal = Diagonal, kKreuz = Kreuz;
    };

protected:
    // Opening of a run: log reset, arguments, line 0, geometry, copies, line 1. 0 or the
    // geometry's code (mark plane freed).
    int Eroeffnung(CBereich_Offset* bereich, I2Matrix* const* ebenen, bool mitZahlen);
    void Protokoll(std::int32_t tag, const char* text, bool mitZahlen);

    // Marks around classified pixel m with weight k (flags or k on the cross), blending red
    // and blue towards green when asked.
    template <bool Flags, bool Mischen>
    void Markiere(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m, std::int32_t k) const;
    // Green at a green site from its marked neighbours; returns the new green.
    template <bool Loeschen>
    std::int32_t GruenAusMarken(const std::uint16_t* gi, std::uint16_t* go, std::uint16_t* m) const;
    template <Erledigt Art>
    static void Erledige(std::uint16_t& m);
    template <Erledigt Art>
    void Diagonal(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m, std::ptrdiff_t d1,
                  std::ptrdiff_t d2) const;
    template <Erledigt Art>
    void Nachbar(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m, std::ptrdiff_t d) const;
    template <class R>
    void RotBlau(const std::uint16_t* g, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* m) const;
    // Green at a colour site from the corrected greens around it; red and blue follow the
    // green ratio (005) or keep the luminance (`Luminanz`: 006, 007).
    template <bool Luminanz>
    void FarbpixelGruen(std::uint16_t* go, std::uint16_t* rot, std::uint16_t* blau, std::uint16_t* m) const;
    std::int32_t FarbeAusGruenWert(const std::uint16_t* g, const std::uint16_t* x, std::ptrdiff_t gd,
                                   std::ptrdiff_t xd) const;

    // Pass 1 (classify and mark at top left and bottom right) with `zeile` after each row pair.
    template <class R, class Zeile>
    void Markierungslauf(Zeile&& zeile);
    // Green at the green sites (pass after the marking; without the luminance rescale).
    template <bool Loeschen>
    void Gruenlauf();
    // Green at the colour sites, `zeile` after each row pair.
    template <bool Luminanz, class Zeile>
    void Farbpixellauf(Zeile&& zeile);
    // Red and blue from green around the marked colour sites.
    template <class R>
    void RotBlauLauf();
    // Three passes of 002 and 003.
    template <class R>
    int Lauf(CBereich_Offset* bereich, I2Matrix* const* ebenen);

    std::int32_t eingabeSchritt1 = 0;
    std::int32_t ausgabeSchritt1 = 0;
    std::int32_t minErgebnis = 1;
    std::int32_t mischSumme = 128;
    std::int32_t mischShift = 7;
    std::int32_t achsSumme = 4096;
    std::int32_t achsShift = 12;
    std::int32_t erledigt = 8192;
    std::int32_t farbSumme = 0;
    std::int32_t farbShift = 0;
};

class RGBMoireFilter003 : public RGBMoireFilter002
{
public:
    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    int Abweichung(const std::uint16_t* p, std::ptrdiff_t d) override;
    int RotBlauKorrektur(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot,
                         std::uint16_t* marke) override;
    int RotBlauDiagonal(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* marke,
                        std::ptrdiff_t d1, std::ptrdiff_t d2) override;
};

class RGBMoireFilter005 : public RGBMoireFilter003
{
public:
    RGBMoireFilter005();
    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    int MoireMarkierung(const std::uint16_t* gruen, std::uint16_t* unbenutzt, std::uint16_t* blau, std::uint16_t* rot,
                        std::uint16_t* marke) override;
    int RotBlauKorrektur(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot,
                         std::uint16_t* marke) override;
    int GruenKorrektur(const std::uint16_t* gruenEin, std::uint16_t* gruenAus, std::uint16_t* marke) override;
    int RotBlauNachbar(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* marke,
                       std::ptrdiff_t d) override;
    int RotBlauDiagonal(const std::uint16_t* gruen, std::uint16_t* blau, std::uint16_t* rot, std::uint16_t* marke,
                        std::ptrdiff_t d1, std::ptrdiff_t d2) override;
    virtual int GruenKorrekturFarbpixel(std::uint16_t* gruen, std::uint16_t* gruenAus, std::uint16_t* marke,
                                        std::uint16_t* blau, std::uint16_t* rot);

};

class RGBMoireFilter006 : public RGBMoireFilter002
{
public:
    RGBMoireFilter006();
    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    int Abweichung(const std::uint16_t* p, std::ptrdiff_t d) override;
    virtual int Markierung(std::uint16_t* marke);
    virtual int GruenKorrekturGruenpixel(const std::uint16_t* gruenEin, std::uint16_t* rot, std::uint16_t* gruenAus,
                                         std::uint16_t* blau, std::uint16_t* marke);
    virtual int GruenKorrekturFarbpixel(std::uint16_t* gruenAus, std::uint16_t* rot, std::uint16_t* gruenAus2,
                                        std::uint16_t* blau, std::uint16_t* marke);

protected:
    // Green site: green from the marks and red and blue rescaled to keep the luminance.
    void GruenpixelLuminanz(const std::uint16_t* gi, std::uint16_t* rot, std::uint16_t* go, std::uint16_t* blau,
                            std::uint16_t* m) const;
    template <class A>
    int Lauf006(CBereich_Offset* bereich, I2Matrix* const* ebenen);
};

class RGBMoireFilter007 : public RGBMoireFilter006
{
public:
    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    int Abweichung(const std::uint16_t* p, std::ptrdiff_t d) override;
    int SetzeParameter(const std::int32_t* record) override;
    int HoleParameter(std::int32_t* record) override;
};
