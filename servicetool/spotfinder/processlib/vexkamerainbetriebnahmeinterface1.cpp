#include "vexkamerainbetriebnahmeinterface1.h"

#include "core/cblemishpixel2.h"
#include "core/ctimetable.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "vektormatrixalgorithmeninterface1.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaximalwert = 0x3fff;
constexpr int kDefektKapazitaet = 10000;
constexpr int kArten = 4;
constexpr int kFpnArt = 3;
// The interpolation facade's blocks behind kinds 0 to 2.
constexpr int kArtBloecke[3] = {1, 18001, 1999};
const char* const kUnbekannt = "IDVKIB_UNBEKANNT_PRM";
const char* const kStandardUnbekannt = "IDILNG_UNBEKANNT_PRM";
const char* const kFpnStandardName = "IDVKIB_FPN_KALIBRIERUNG_PRM";

void KopiereName(const char* quelle, char* ziel)
{
    if (ziel)
        std::strcpy(ziel, quelle);
}

} // namespace

VexKameraInbetriebnahmeInterface1::VexKameraInbetriebnahmeInterface1()
    : m_bildAlgorithmen(std::make_unique<BildAlgorithmenInterface1>()),
      m_vektor(std::make_unique<VektorMatrixAlgorithmenInterface1>()),
      m_interpolation(ErzeugeQuirmInterpolationsInterface1(kMaximalwert)),
      m_timeTable(std::make_unique<CTimeTable>())
{
    m_bildAlgorithmen->SetzeMaxWert(kMaximalwert);
}

VexKameraInbetriebnahmeInterface1::~VexKameraInbetriebnahmeInterface1() = default;

int VexKameraInbetriebnahmeInterface1::HoleVersion(int* version, int* unterversion, int* revision)
{
    if (version)
        *version = 1;
    if (unterversion)
        *unterversion = 1;
    if (revision)
        *revision = 0;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::Init()
{
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SetzePrm(int id, const int* ints, const double*)
{
    if (id != kFpnBlock || !ints)
        return 1;
    std::copy(ints, ints + kFpnWerte, m_fpn);
    m_fpnGeaendert = true;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HolePrm(int id, int* ints, double*)
{
    if (id != kFpnBlock || !ints)
        return 1;
    std::copy(m_fpn, m_fpn + kFpnWerte, ints);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::PrmGroesse(int, int* ints, int* doubles)
{
    if (ints)
        *ints = kFpnWerte;
    if (doubles)
        *doubles = 0;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HolePrmName(int id, char* name)
{
    KopiereName(id == kFpnBlock ? m_fpnName.c_str() : kUnbekannt, name);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::StandardPrmName(int id, char* name)
{
    KopiereName(id == kFpnBlock ? kFpnStandardName : kStandardUnbekannt, name);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::SetzePrmName(int id, const char* name)
{
    if (id != kFpnBlock)
        return 1;
    // Names are kept as long as a parameter block's name can be.
    m_fpnName = name ? std::string(name).substr(0, ProzessPrm::kNameLaenge - 1) : kFpnStandardName;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::PrmIdAusName(int* id, const char* name)
{
    if (!id)
        return 1;
    *id = name && std::strcmp(name, kFpnStandardName) == 0 ? kFpnBlock : -1;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::PrmIdListe(int kapazitaet, int* anzahl, int* ids)
{
    if (kapazitaet < 1 || !ids) {
        if (anzahl)
            *anzahl = 0;
        return 0;
    }
    ids[0] = kFpnBlock;
    if (anzahl)
        *anzahl = 1;
    return kapazitaet == 1 ? 1 : 0;
}

int VexKameraInbetriebnahmeInterface1::SpeicherePrmInListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste || id != kFpnBlock)
        return 1;
    const int32_t schluessel[3] = {kFacadeKind, id, satz};
    ProzessPrm block;
    block.Setze(3, schluessel, kFpnWerte, m_fpn, 0, nullptr, m_fpnName.c_str());
    liste->LoescheNachSchluessel(3, schluessel);
    return liste->FuegeEin(liste->count, &block);
}

int VexKameraInbetriebnahmeInterface1::SpeicherePrm(int id, int satz)
{
    return SpeicherePrmInListe(id, satz, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::LadePrmAusListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste || id != kFpnBlock)
        return 1;
    const int32_t schluessel[3] = {kFacadeKind, id, satz};
    ProzessPrm block;
    if (liste->HoleNachSchluessel(3, schluessel, &block) != 0)
        return 1;
    // Values the entry holds replace the current ones; the rest stay.
    std::copy(block.IPrm, block.IPrm + std::min(block.IPrmLen, kFpnWerte), m_fpn);
    m_fpnName = block.name;
    m_fpnGeaendert = true;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::LadePrm(int id, int satz)
{
    return LadePrmAusListe(id, satz, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::LoeschePrmInListe(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste)
        return 1;
    const int32_t schluessel[3] = {kFacadeKind, id, satz};
    return liste->LoescheNachSchluessel(3, schluessel);
}

int VexKameraInbetriebnahmeInterface1::LoeschePrm(int id, int satz)
{
    return id == kFpnBlock ? LoeschePrmInListe(id, satz, m_prmListe) : 1;
}

int VexKameraInbetriebnahmeInterface1::HoleSatzIndizesAusListe(int id, int kapazitaet, int* anzahl, int* saetze,
                                                               ProzessPrmListe2* liste)
{
    int gefunden = 0;
    if (liste && saetze) {
        ProzessPrm block;
        for (int i = 0; i < liste->count && gefunden < kapazitaet; ++i) {
            if (liste->HoleNachIndex(i, &block) != 0)
                continue;
            if (block.OPrmLen >= 3 && block.OPrm[0] == kFacadeKind && block.OPrm[1] == id)
                saetze[gefunden++] = block.OPrm[2];
        }
    }
    if (anzahl)
        *anzahl = gefunden;
    return 0;
}

int VexKameraInbetriebnahmeInterface1::HoleSatzIndizes(int id, int kapazitaet, int* anzahl, int* saetze)
{
    return HoleSatzIndizesAusListe(id, kapazitaet, anzahl, saetze, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::SetzePrmListe(ProzessPrmListe2* liste)
{
    m_prmListe = liste;
    for (int art = 0; art < kArten; ++art)
        LadeArt(art, 0);
    return 0;
}

ProzessPrmListe2* VexKameraInbetriebnahmeInterface1::HolePrmListe()
{
    return m_prmListe;
}

int VexKameraInbetriebnahmeInterface1::ArtBlock(int art) const
{
    return art >= 0 && art < kFpnArt ? kArtBloecke[art] : -1;
}

int VexKameraInbetriebnahmeInterface1::SpeichereArt(int art, int satz)
{
    if (art == kFpnArt)
        return SpeicherePrmInListe(kFpnBlock, satz, m_prmListe);
    const int block = ArtBlock(art);
    return block < 0 || !m_prmListe ? 1 : m_interpolation->SpeichereParameterInListe(block, satz, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::LadeArt(int art, int satz)
{
    if (art < 0 || art >= kArten)
        return 1;
    m_artSatz[art] = satz;
    if (art == kFpnArt)
        return LadePrmAusListe(kFpnBlock, satz, m_prmListe);
    return m_prmListe ? m_interpolation->LadeParameterAusListe(ArtBlock(art), satz, m_prmListe) : 1;
}

int VexKameraInbetriebnahmeInterface1::LoescheArt(int art, int satz)
{
    if (art == kFpnArt)
        return LoeschePrmInListe(kFpnBlock, satz, m_prmListe);
    const int block = ArtBlock(art);
    return block < 0 || !m_prmListe ? 1 : m_interpolation->LoescheParameterInListe(block, satz, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::SetzeArtPrm(int art, int* ints, double* doubles)
{
    if (art == kFpnArt)
        return SetzePrm(kFpnBlock, ints, doubles);
    const int block = ArtBlock(art);
    return block < 0 ? 1 : m_interpolation->SetzeParameter(block, ints, doubles);
}

int VexKameraInbetriebnahmeInterface1::HoleArtPrm(int art, int* ints, double* doubles)
{
    if (art == kFpnArt)
        return HolePrm(kFpnBlock, ints, doubles);
    const int block = ArtBlock(art);
    return block < 0 ? 1 : m_interpolation->HoleParameter(block, ints, doubles);
}

int VexKameraInbetriebnahmeInterface1::ArtPrmGroesse(int art, int* ints, int* doubles)
{
    if (art == kFpnArt)
        return PrmGroesse(kFpnBlock, ints, doubles);
    const int block = ArtBlock(art);
    return m_interpolation->HoleParameterGroesse(block < 0 ? kArtBloecke[0] : block, ints, doubles);
}

int VexKameraInbetriebnahmeInterface1::HoleArtSatz(int art)
{
    return art >= 0 && art < kArten ? m_artSatz[art] : -1;
}

int VexKameraInbetriebnahmeInterface1::LadeArtSatz(int art, int satz)
{
    return LadeArt(art, satz);
}

int VexKameraInbetriebnahmeInterface1::HoleArtName(int art, char* name)
{
    if (art == kFpnArt)
        return HolePrmName(kFpnBlock, name);
    const int block = ArtBlock(art);
    if (block < 0) {
        KopiereName(kUnbekannt, name);
        return 0;
    }
    return m_interpolation->HoleParameterName(block, name);
}

int VexKameraInbetriebnahmeInterface1::SetzeArtName(int art, const char* name)
{
    if (art == kFpnArt)
        return SetzePrmName(kFpnBlock, name);
    const int block = ArtBlock(art);
    return block < 0 ? 1 : m_interpolation->SetzeParameterName(block, name);
}

int VexKameraInbetriebnahmeInterface1::HoleArtSatzIndizes(int art, int kapazitaet, int* anzahl, int* saetze)
{
    if (art == kFpnArt)
        return HoleSatzIndizes(kFpnBlock, kapazitaet, anzahl, saetze);
    const int block = ArtBlock(art);
    if (block < 0 || !m_prmListe) {
        if (anzahl)
            *anzahl = 0;
        return 1;
    }
    return m_interpolation->HoleSatzNummernAusListe(block, kapazitaet, anzahl, saetze, m_prmListe);
}

int VexKameraInbetriebnahmeInterface1::SetzeBlemishListe(CBlemishPixel2* liste)
{
    m_blemishListe = liste;
    return 0;
}

CBlemishPixel2* VexKameraInbetriebnahmeInterface1::HoleBlemishListe()
{
    return m_blemishListe;
}

int VexKameraInbetriebnahmeInterface1::Mittelung(int n, I2Matrix* const* bilder, EigenesBild& mittel)
{
    const I2Matrix* erstes = bilder[0];
    mittel.Erzeuge(erstes->rows, erstes->columns);
    m_bildAlgorithmen->BildCopy(erstes, &mittel.kopf);
    // average = (frame i + i * average + (i + 1) / 2) / (i + 1); frames of another size are skipped.
    for (int i = 1; i < n; ++i) {
        const I2Matrix* bild = bilder[i];
        if (bild && bild->pixels && bild->rows == erstes->rows && bild->columns == erstes->columns)
            m_bildAlgorithmen->BildMittelung(1, i, bild, &mittel.kopf);
    }
    return 0;
}

int VexKameraInbetriebnahmeInterface1::DunkelBlemishSuche(int n, I2Matrix* const* bilder)
{
    if (n < 1 || !bilder || !bilder[0] || !bilder[0]->pixels || bilder[0]->rows <= 0 || bilder[0]->columns <= 0)
        return 4;
    EigenesBild mittel;
    Mittelung(n, bilder, mittel);
    auto neu = std::make_unique<CBlemishPixel2>(kDefektKapazitaet);
    if (m_interpolation->BlemishSuchen(-1, &mittel.kopf, neu.get()) != 0)
        return 4;
    if (!m_blemishListe)
        return 3;
    if (m_blemishListe->Spaltenanzahl == 0)
        m_blemishListe->Spaltenanzahl = neu->Spaltenanzahl;
    if (m_blemishListe->Zeilenanzahl == 0)
        m_blemishListe->Zeilenanzahl = neu->Zeilenanzahl;
    return m_blemishListe->VereinigeUeberSuche(neu.get()) == 0 ? 0 : 3;
}

int VexKameraInbetriebnahmeInterface1::ClusterSuche(bool variante2b, int n, I2Matrix* const* bilder, I2Matrix* aus1,
                                                    I2Matrix* aus2, I2Matrix* aus3)
{
    if (n < 1 || !bilder || !bilder[0] || !bilder[0]->pixels)
        return 0;
    EigenesBild mittel;
    Mittelung(n, bilder, mittel);
    if (variante2b)
        m_interpolation->FuehreClusterSuche2bAus(-1, &mittel.kopf, aus1, aus2, aus3);
    else
        m_interpolation->FuehreClusterSuche2aAus(-1, &mittel.kopf, aus1, aus2, aus3);
    return 0;
}

int VexKameraInbetriebnahmeInterface1::ClusterSucheB(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2,
                                                     I2Matrix* aus3)
{
    return ClusterSuche(true, n, bilder, aus1, aus2, aus3);
}

int VexKameraInbetriebnahmeInterface1::ClusterSucheA(int n, I2Matrix* const* bilder, I2Matrix* aus1, I2Matrix* aus2,
                                                     I2Matrix* aus3)
{
    return ClusterSuche(false, n, bilder, aus1, aus2, aus3);
}

CTimeTable* VexKameraInbetriebnahmeInterface1::HoleTimeTable()
{
    return m_timeTable.get();
}
