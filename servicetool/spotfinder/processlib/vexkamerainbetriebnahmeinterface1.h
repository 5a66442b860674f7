/*
 * Declares the calls that build, read and apply an FPN calibration, together with parameter and
 * blemish list access, and holds the calibration state. Columns and rows go through the same
 * private steps: the public Spalten and Zeilen methods pass m_spalten or m_zeilen to them as a
 * Richtung. The current frame sits in m_bild and is reduced to one profile per direction. The
 * profiles collected over several frames then yield a gain and an offset for each position.
 * StarteFpnKalibrierung has to come first, because AddiereKalibrierBild refuses frames until a
 * target count of at least 1 is set.
 */
#pragma once

#include "core/i2matrix.h"
#include "vexkamerainbetriebnahmeinterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because the class holds these types only through
// unique_ptr.
class BildAlgorithmenInterface1;
class QuirmInterpolationsInterface1;
class VektorMatrixAlgorithmenInterface1;

// The commissioning facade over the general, vector and interpolation facades.
class VexKameraInbetriebnahmeInterface1 : public VexKameraInbetriebnahmeInterface
{
public:
    static constexpr int kFacadeKind = 1007;
    static constexpr int kFpnBlock = 1000;
    // Length of m_fpn. It has to stay one more than the last index in the Fpn enum of the FPN
    // source, which is 8.
    static constexpr int kFpnWerte = 9;

    VexKameraInbetriebnahmeInterface1();
    // Has to be defined where the forward-declared types are complete, since destroying the
    // unique_ptr members deletes those objects.
    ~VexKameraInbetriebnahmeInterface1() override;
    // A memberwise copy is impossible with the unique_ptr members, and each image header points
    // into the pixel buffer of its own object.
    VexKameraInbetriebnahmeInterface1(const VexKameraInbetriebnahmeInterface1&) = delete;
    VexKameraInbetriebnahmeInterface1& operator=(const VexKameraInbetriebnahmeInterface1&) = delete;

    int HoleVersion(int* version, int* unterversion, int* revision) override;
    int Init() override;
    int SetzePrm(int id, const int* ints, const double* doubles) override;
    int HolePrm(int id, int* ints, double* doubles) override;
    int PrmGroesse(int id, int* ints, int* doubles) override;
    int HolePrmName(int id, char* name) override;
    int StandardPrmName(int id, char* name) override;
    int SetzePrmName(int id, const char* name) override;
    int PrmIdAusName(int* id, const char* name) override;
    int PrmIdListe(int kapazitaet, int* anzahl, int* ids) override;
    int SpeicherePrmInListe(int id, int satz, ProzessPrmListe2* liste) override;
    int SpeicherePrm(int id, int satz) override;
    int LadePrmAusListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LadePrm(int id, int satz) override;
    int LoeschePrmInListe(int id, int satz, ProzessPrmListe2* liste) override;
    int LoeschePrm(int id, int satz) override;
    int HoleSatzIndizesAusListe(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override;
    int HoleSatzIndizes(int id, int kapazitaet, int* anzahl, int* saetze) override;
    int SetzePrmListe(ProzessPrmListe2* liste) override;
    ProzessPrmListe2* HolePrmListe() override;
    int SpeichereArt(int art, int satz) override;
    int LadeArt(int art, int satz) override;
    int LoescheArt(int art, int satz) override;
    int SetzeArtPrm(int art, int* ints, double* doubles) override;
    int HoleArtPrm(int art, int* ints, double* doubles) override;
    int ArtPrmGroesse(int art, int* ints, int* doubles) override;
    int HoleArtSatz(int art) override;
    int LadeArtSatz(int art, int satz) override;
    int HoleArtName(int art, char* name) override;
    int SetzeArtName(int art, const char* name) override;
    int HoleArtSatzIndizes(int art, int kapazitaet, int* anzahl, int* saetze) override;
    int SetzeBlemishListe(CBlemishPixel2* liste) override;
    CBlemishPixel2* HoleBlemishListe() override;

    int DunkelBlemishSuche(int n, I2Matrix* const* bilder) override;
    int StarteFpnKalibrierung(int n) override;
    int AddiereKalibrierBild(int bayer, const I2Matrix* bild) override;
    int MittleKalibrierBild(const I2Matrix* bild) override;
    int SpaltenRauschStatistik(const I2Matrix* bild, CBildInfo* info) override;
    int SpaltenProfil() override;
    int SpaltenProfilGlaettung() override;
    int SpaltenRegression(int mitOffset) override;
    int SpaltenGainNormierung() override;
    int ZeilenRauschStatistik(const I2Matrix* bild, CBildInfo* info) override;
    int ZeilenProfil() override;
    int ZeilenProfilGlaettung() override;
    int ZeilenRegression(int mitOffset) override;
    int ZeilenGainNormierung() override;
    int ClusterSucheB(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int ClusterSucheA(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3) override;
    int BildGroesse(int* zeilen, int* spalten) override;
    int HoleBild(I2Matrix* ziel) override;
    int SpaltenTabellenKodierung() override;
    int SpaltenBildGroesse(int* zeilen, int* spalten) override;
    int HoleSpaltenBild(I2Matrix* ziel) override;
    int HoleSpaltenGlattBild(I2Matrix* ziel) override;
    int SpaltenDifferenzBild(I2Matrix* aus) override;
    int SpaltenKorrekturBild(I2Matrix* aus) override;
    int SpaltenGainBild(I2Matrix* aus) override;
    int ZeilenTabellenKodierung() override;
    int ZeilenBildGroesse(int* zeilen, int* spalten) override;
    int HoleZeilenBild(I2Matrix* ziel) override;
    int HoleZeilenGlattBild(I2Matrix* ziel) override;
    int ZeilenDifferenzBild(I2Matrix* aus) override;
    int ZeilenKorrekturBild(I2Matrix* aus) override;
    int SpaltenKorrektur(I2Matrix* bild) override;
    int SpaltenKorrekturFix(I2Matrix* bild) override;
    int ZeilenKorrektur(I2Matrix* bild) override;
    int ZeilenKorrekturFix(I2Matrix* bild) override;
    int HoleSpaltenGainCodes(int kapazitaet, int* anzahl, int* werte) override;
    int HoleZeilenGainCodes(int kapazitaet, int* anzahl, int* werte) override;
    CTimeTable* HoleTimeTable() override;

    // Both profiles minus their running medians, pooled into one statistics record.
    int ProfilStatistik(int anzahl, int* profilA, int* profilB, CBildInfo* info);

    // An image this facade owns: its pixels and the header over them.
    struct EigenesBild
    {
        // Owns the memory that kopf.pixels points to. Resizing it anywhere but in Erzeuge could
        // leave that pointer dangling.
        std::vector<uint16_t> pixel;
        I2Matrix kopf;
        void Erzeuge(int zeilen, int spalten);
        void Freigeben();
        // Serves as the test for "no data yet" in the calibration steps, which then return 1.
        bool leer() const { return pixel.empty(); }
        // Row-major access without a bounds check. With 100 columns, row 2 and column 5 give index
        // 205. The casts to size_t keep the product from overflowing int.
        uint16_t& at(int zeile, int spalte) { return pixel[size_t(zeile) * size_t(kopf.columns) + size_t(spalte)]; }
    };

    // One direction of the FPN calibration. Frames run along the profile images' rows (columns)
    // or their columns (rows); positions along the other axis.
    struct Richtung
    {
        // Chooses the layout: true stores frame j as row j of the profile images, false stores it
        // as column j. The shared steps use profilWert and glattWert so that they need not care
        // which one applies.
        bool spalten;
        EigenesBild profil;
        EigenesBild glatt;
        // One entry per column or row of the frame, sized when the first frame arrives. An empty
        // vector makes the later steps return 1.
        std::vector<double> gain;
        std::vector<double> offset;
        uint16_t& profilWert(int bild, int position)
        {
            // Frame 2 at position 7 is pixel (2, 7) for columns but (7, 2) for rows.
            return spalten ? profil.at(bild, position) : profil.at(position, bild);
        }
        uint16_t& glattWert(int bild, int position)
        {
            return spalten ? glatt.at(bild, position) : glatt.at(position, bild);
        }
        void Freigeben();
    };

private:
    int ArtBlock(int art) const;
    int Mittelung(int n, I2Matrix* const* bilder, EigenesBild& mittel);
    int Profil(Richtung& r);
    int Glaettung(Richtung& r);
    int Regression(Richtung& r, int mitOffset);
    int Normierung(Richtung& r, int von, int bis);
    int Kodierung(Richtung& r);
    int HoleProfilBild(EigenesBild& quelle, I2Matrix* ziel);
    int DifferenzBild(Richtung& r, I2Matrix* aus);
    int KorrekturBild(Richtung& r, I2Matrix* aus, bool mitOffset);
    int Korrektur(Richtung& r, I2Matrix* bild, bool fix);
    int GainCodes(Richtung& r, int kapazitaet, int* anzahl, int* werte);
    int RauschStatistik(bool spalten, const I2Matrix* bild, CBildInfo* info);
    int ClusterSuche(bool variante2b, int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);

    std::unique_ptr<BildAlgorithmenInterface1> m_bildAlgorithmen;
    std::unique_ptr<VektorMatrixAlgorithmenInterface1> m_vektor;
    std::unique_ptr<QuirmInterpolationsInterface1> m_interpolation;
    ProzessPrmListe2* m_prmListe = nullptr;
    CBlemishPixel2* m_blemishListe = nullptr;
    EigenesBild m_bild;
    // The first initialiser is the direction flag and must remain true here and false for
    // m_zeilen, or the profile images would be indexed along the wrong axis.
    Richtung m_spalten{true, {}, {}, {}, {}};
    Richtung m_zeilen{false, {}, {}, {}, {}};
    // Number of frames the profile images have room for. The two slots behind them, at this index
    // and the next, take the encoded gain and offset tables.
    int m_zielAnzahl = 0;
    // Frames started so far, capped at m_zielAnzahl. The current frame's profile slot is this
    // count minus 1.
    int m_bildAnzahl = 0;
    // Number of exposures already merged into m_bild: 1 after AddiereKalibrierBild, then one more
    // for each successful MittleKalibrierBild.
    int m_mittelungsIndex = 0;
    // Taken from the first frame of a calibration, which later frames must match. The noise
    // statistics use it too, to find the green pixels.
    int m_bayer = 0;
    int m_artSatz[4] = {0, 0, 0, 0};
    std::unique_ptr<CTimeTable> m_timeTable;
    // Indexed by the Fpn enum. The defaults give a gain scale of 2 to the power 20, a median
    // window of 11, an output offset of 4096 and a gain limit of 255. The gain row is off, and
    // four rows at the top and four at the bottom are left out when the largest row gain is
    // sought.
    int m_fpn[kFpnWerte] = {20, 1, 20, 11, 4096, 0, 4, 255, 4};
    bool m_fpnGeaendert = false;
    std::string m_fpnName = "IDVKIB_FPN_KALIBRIERUNG_PRM";
};
