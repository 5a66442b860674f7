/*
 * Hides a concrete scan facade behind an abstract interface, so that callers compile without its
 * type. A call on PiezoScanZugang is dispatched virtually to PiezoScanAdapter, which hands the
 * arguments on unchanged to the facade member of the same name and returns that member's result.
 * The adapter holds no state but the facade pointer, whose object it owns from construction to
 * destruction.
 */
#pragma once

// Forward declarations are enough, as these types pass through here by pointer alone.
class CBereich;
class ProzessPrmListe2;
struct I2Matrix;

// The development facade's access to the piezo-scan facade's parameter blocks and to the
// scan operations of its scan stages. The
// facade's type stays out of the development facade: the factory wraps it in the adapter
// below, so routing function 35 needs nothing but this interface.
class PiezoScanZugang
{
public:
    // Virtual, so deleting an adapter through this interface also runs its destructor and frees
    // the facade.
    virtual ~PiezoScanZugang() = default;
    virtual int SetzeParameter(int block, const int* ints, const double* doubles) = 0;
    virtual int HoleParameter(int block, int* ints, double* doubles) = 0;
    // Setting and reading parameters carry no array lengths; this call reports the counts a caller
    // needs to size the buffers.
    virtual int HoleParameterGroesse(int block, int* ints, int* doubles) = 0;
    virtual int HoleParameterName(int block, char* name) = 0;
    virtual int SetzeParameterName(int block, const char* name) = 0;
    virtual int SpeichereParameterInListe(int block, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LadeParameterAusListe(int block, int satz, ProzessPrmListe2* liste) = 0;
    virtual int LoescheParameterAusListe(int block, int satz, ProzessPrmListe2* liste) = 0;
    virtual int HoleParameterSaetze(int block, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) = 0;
    // Four-plane scan image: red, green, second green, blue.
    virtual int SetzeScanBildEin(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* r,
                                 I2Matrix* gr, I2Matrix* gb, I2Matrix* b) = 0;
    virtual int VervollstaendigeScan(int version, int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                     I2Matrix* b) = 0;
    virtual int GleicheScanAus(int version, const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr,
                               I2Matrix* gb, I2Matrix* b) = 0;
    virtual int ErzeugeScanRGB(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                               I2Matrix* gb, I2Matrix* b) = 0;
};

// Owns a piezo-scan facade and forwards to its operations of the same names.
template <class Fassade>
class PiezoScanAdapter : public PiezoScanZugang
{
public:
    // Takes ownership: f must come from new and must not be deleted elsewhere. The explicit
    // keyword keeps a raw pointer from turning into an owner unnoticed.
    explicit PiezoScanAdapter(Fassade* f) : fassade(f) {}
    // A copy would hold the same pointer and delete the facade twice. With copying deleted, no
    // implicit move exists either.
    PiezoScanAdapter(const PiezoScanAdapter&) = delete;
    PiezoScanAdapter& operator=(const PiezoScanAdapter&) = delete;
    // Deleting null does nothing, but the forwarding methods need a real facade.
    ~PiezoScanAdapter() override { delete fassade; }

    // Fassade needs no common base, just callable members with these names and fitting arguments;
    // a missing one stops compilation when the adapter is instantiated.
    int SetzeParameter(int block, const int* ints, const double* doubles) override
    {
        return fassade->SetzeParameter(block, ints, doubles);
    }
    int HoleParameter(int block, int* ints, double* doubles) override
    {
        return fassade->HoleParameter(block, ints, doubles);
    }
    int HoleParameterGroesse(int block, int* ints, int* doubles) override
    {
        return fassade->HoleParameterGroesse(block, ints, doubles);
    }
    int HoleParameterName(int block, char* name) override { return fassade->HoleParameterName(block, name); }
    int SetzeParameterName(int block, const char* name) override
    {
        return fassade->SetzeParameterName(block, name);
    }
    int SpeichereParameterInListe(int block, int satz, ProzessPrmListe2* liste) override
    {
        return fassade->SpeichereParameterInListe(block, satz, liste);
    }
    int LadeParameterAusListe(int block, int satz, ProzessPrmListe2* liste) override
    {
        return fassade->LadeParameterAusListe(block, satz, liste);
    }
    int LoescheParameterAusListe(int block, int satz, ProzessPrmListe2* liste) override
    {
        return fassade->LoescheParameterAusListe(block, satz, liste);
    }
    int HoleParameterSaetze(int block, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste) override
    {
        return fassade->HoleParameterSaetze(block, kapazitaet, anzahl, saetze, liste);
    }
    // The order r, gr, gb, b must match between declaration and forwarded call: all four share one
    // type, so a swap would compile silently.
    int SetzeScanBildEin(int version, int typ, const int* position, const I2Matrix* bild, I2Matrix* r, I2Matrix* gr,
                         I2Matrix* gb, I2Matrix* b) override
    {
        return fassade->SetzeScanBildEin(version, typ, position, bild, r, gr, gb, b);
    }
    int VervollstaendigeScan(int version, int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                             I2Matrix* b) override
    {
        return fassade->VervollstaendigeScan(version, typ, raster, r, gr, gb, b);
    }
    int GleicheScanAus(int version, const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr,
                       I2Matrix* gb, I2Matrix* b) override
    {
        return fassade->GleicheScanAus(version, raster, schwarz, maximum, r, gr, gb, b);
    }
    int ErzeugeScanRGB(int version, const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                       I2Matrix* b) override
    {
        return fassade->ErzeugeScanRGB(version, bereich, maximum, r, gr, gb, b);
    }

    // Public, so the concrete facade can be reached directly; the pointer stays valid as long as
    // the adapter lives.
    Fassade* fassade;
};
