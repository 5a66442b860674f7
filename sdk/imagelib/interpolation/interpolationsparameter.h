#pragma once
// The numbered parameter blocks of the interpolation facade: one record per family, the
// per-number facts in one constant table, and the plain store/read/size/name operations.
// Effects on algorithm objects belong to the facade, which calls these first.
#include <cstddef>

// One family's settings: counted ints and doubles, changed flag, current name.
struct ParameterBlock {
    static constexpr int kMaxInts = 40;
    static constexpr int kMaxDoubles = 30;
    static constexpr int kMaxName = 254;
    int ints[kMaxInts] = {};
    double doubles[kMaxDoubles] = {};
    bool geaendert = false;
    char name[kMaxName + 1] = {};
};

// How a number reaches its block.
enum class ParameterArt {
    Block,     // the whole block: set raises its changed flag
    Teil,      // a part of a block: no flag unless the number says so
    NurLesen,  // read-only part
};

struct ParameterNummer {
    int nummer;
    int familie;     // the block it addresses
    int intStart;    // first int of the part
    int ints;        // counted ints
    int doubleStart;
    int doubles;     // counted doubles
    ParameterArt art;
    bool setztFlag;  // parts that raise the block's flag anyway (2001)
};

constexpr int kAnzahlBloecke = 22;
constexpr int kAnzahlBenannteFamilien = 19;
constexpr char kUnbekannterName[] = "ID_UNBEKANNT_PRM";

// The number's row of the constant table, null when the number addresses no block.
const ParameterNummer* SucheParameterNummer(int nummer);
// Families in record order; the default name of a family (kUnbekannterName for one without).
int BlockFamilie(int index);
const char* StandardName(int familie);
// The nineteen named families in the order the id search compares them.
const int* BenannteFamilien();

class InterpolationsParameterBloecke {
public:
    InterpolationsParameterBloecke();

    // The blocks whose start values are constants rather than read from an algorithm object,
    // and the changed flags a new facade raises (19001's cleared).
    void SetzeFesteVorgaben(int maximalwert);

    ParameterBlock* Block(int familie);
    const ParameterBlock* Block(int familie) const;

    // Copies the counted values in; answers the number's row (null: nothing done).
    const ParameterNummer* Setze(int nummer, const int* ints, const double* doubles);
    const ParameterNummer* Hole(int nummer, int* ints, double* doubles) const;

    static void Groesse(int nummer, int* ints, int* doubles);
    void Name(int nummer, char* aus) const;
    static void StandardNameVon(int nummer, char* aus);
    void SetzeName(int nummer, const char* name);
    static int IdVonStandardName(const char* name);
    static int FamilienListe(int kapazitaet, int* anzahl, int* familien);
    static void VersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen);

private:
    ParameterBlock m_bloecke[kAnzahlBloecke];
};
