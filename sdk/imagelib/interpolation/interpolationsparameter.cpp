/*
 * Stores the settings of each family in a fixed array of records and resolves the many public
 * numbers to them through constant tables. Setze and Hole look a number up in kNummern, which
 * gives the family and the slice of ints and doubles, and RecordIndex then finds the record. Names
 * take a stricter path through NamensFamilie, which accepts only whole-block numbers of named
 * families. The version lists are a separate table that does not touch the records.
 */
#include "interpolation/interpolationsparameter.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// The position here is the index into m_bloecke, so BlockFamilie and RecordIndex are inverse to
// each other.
constexpr int kRecordFamilien[kAnzahlBloecke] = {
    1, 251, 501, 4001, 7001, 8001, 2000, 3001, 5001, 19001, 6001,
    11001, 12001, 14001, 13001, 16001, 17001, 1999, 18001, 20001, 23001, 21001};

// Omits 8001, 16001 and 17001, which have records but no entry in kNamen.
constexpr int kBenannt[kAnzahlBenannteFamilien] = {
    1, 251, 501, 2000, 3001, 1999, 4001, 7001, 5001, 6001,
    11001, 12001, 13001, 14001, 18001, 19001, 20001, 23001, 21001};

struct FamilienName {
    int familie;
    const char* name;
};
constexpr FamilienName kNamen[kAnzahlBenannteFamilien] = {
    {1, "ID_BLEMISH_SUCHE_PRM"},
    {251, "ID_BLEMISH_SUCHE_BLK_PRM"},
    {501, "ID_BLEMISH_KORREKTUR_PRM"},
    {1999, "ID_QVZ_ALLGEMEIN_PRM"},
    {2000, "ID_BMINTERPOLATION_PRM"},
    {3001, "ID_HFINTERPOLATION_PRM"},
    {4001, "ID_SIEBMOIREFILTER_PRM"},
    {5001, "ID_BINNING_INTERPOLATION_PRM"},
    {6001, "ID_NOISEFILTER_PRM"},
    {7001, "ID_BPMOIREFILTER_PRM"},
    {11001, "ID_SCHAERFEFILTER_PRM"},
    {12001, "ID_FARBENTSAETTIGUNG_PRM"},
    {13001, "ID_ENTSCHMIERUNG_PRM"},
    {14001, "ID_RGB_DYNAMIK_PRM"},
    {18001, "ID_PROCESSING_PRM"},
    {19001, "ID_VERZEICHNUNG_PRM"},
    {20001, "ID_HDRI_PRM"},
    {21001, "ID_BMINTERPOLATION_PLUS_PRM"},
    {23001, "ID_LNC_PRM"},
};

constexpr ParameterArt B = ParameterArt::Block, T = ParameterArt::Teil, R = ParameterArt::NurLesen;

// Every number that addresses values: {number, block, first int, ints, first double, doubles}.
constexpr ParameterNummer kNummern[] = {
    {1, 1, 0, 5, 0, 11, B, true},        {2, 1, 0, 5, 0, 11, B, true},
    {5, 1, 0, 5, 0, 11, B, true},        {7, 1, 0, 5, 0, 11, B, true},
    {9, 1, 0, 5, 0, 11, B, true},        {10, 1, 0, 5, 0, 11, B, true},
    {251, 251, 0, 25, 0, 3, B, true},    {252, 251, 0, 25, 0, 3, B, true},
    {253, 251, 0, 25, 0, 3, B, true},    {254, 251, 0, 25, 0, 3, B, true},
    {501, 501, 0, 4, 0, 1, B, true},     {503, 501, 0, 4, 0, 1, B, true},
    {504, 501, 0, 4, 0, 1, B, true},     {505, 501, 0, 4, 0, 1, B, true},
    {506, 501, 0, 4, 0, 1, B, true},     {507, 501, 0, 4, 0, 1, B, true},
    {508, 501, 0, 4, 0, 1, B, true},     {509, 501, 0, 4, 0, 1, B, true},
    {1001, 2000, 0, 2, 0, 0, T, false},
    {1999, 1999, 0, 3, 0, 3, B, true},
    {2000, 2000, 0, 10, 0, 1, B, true},
    {2001, 1999, 0, 1, 0, 0, T, true},
    {2015, 2000, 2, 1, 0, 0, R, false},
    {2027, 2000, 0, 0, 0, 1, R, false},
    {2031, 2000, 3, 1, 0, 0, R, false},
    {3001, 3001, 0, 1, 0, 0, B, true},
    {4001, 4001, 0, 8, 0, 0, B, true},
    {4002, 4001, 0, 4, 0, 0, T, false},
    {4008, 4001, 4, 4, 0, 0, T, false},
    {5001, 5001, 0, 6, 0, 0, B, true},   {5003, 5001, 0, 6, 0, 0, B, true},
    {6001, 6001, 0, 40, 0, 6, B, true},
    {7001, 7001, 0, 4, 0, 0, B, true},
    {8001, 8001, 0, 2, 0, 0, B, true},
    {11001, 11001, 0, 14, 0, 0, B, true},
    {12001, 12001, 0, 0, 0, 9, B, true},
    {13001, 13001, 0, 1, 0, 3, B, true},
    {14001, 14001, 0, 0, 0, 5, B, true},
    {16001, 16001, 0, 3, 0, 1, B, true},
    {17001, 17001, 0, 3, 0, 0, B, true},
    {18001, 18001, 0, 18, 0, 0, B, true},
    {19001, 19001, 0, 3, 0, 20, B, true},
    {20001, 20001, 0, 1, 0, 2, B, true},
    {21001, 21001, 0, 6, 0, 12, B, true},
    {23001, 23001, 0, 1, 0, 1, B, true},
};

// The named family a number's name and sizes come from; 0 for every other number.
int NamensFamilie(int nummer)
{
    // Several numbers can share a family: 252 gives 251. 4002 gives 0 because it addresses only a
    // part, and 8001 gives 0 because its family has no name of its own.
    const ParameterNummer* n = SucheParameterNummer(nummer);
    if (n == nullptr || n->art != ParameterArt::Block)
        return 0;
    return std::strcmp(StandardName(n->familie), kUnbekannterName) == 0 ? 0 : n->familie;
}

void KopiereName(char* aus, const char* name)
{
    // Cuts the name at 254 characters, so the target needs room for 255 with the terminator.
    // memmove allows source and target to overlap, as when a block's own name is passed back in.
    const std::size_t n = strnlen(name, ParameterBlock::kMaxName);
    std::memmove(aus, name, n);
    aus[n] = '\0';
}

// Both ends are included, so a single version is written with von equal to bis.
struct Bereich {
    int von, bis;
};
struct FamilienVersionen {
    int familie;
    const Bereich* bereiche;
    int anzahl;
};
// Expands to 2, 3, 5, 7, 9, 10, 11; numbers in the gaps are not reported as versions.
constexpr Bereich kV1[] = {{2, 3}, {5, 5}, {7, 7}, {9, 11}};
constexpr Bereich kV251[] = {{252, 254}, {256, 261}};
constexpr Bereich kV501[] = {{503, 509}};
constexpr Bereich kV2000[] = {{2015, 2015}, {2018, 2018}, {2027, 2027}, {2031, 2032}, {2034, 2038},
                              {2041, 2044}, {2105, 2105}, {2109, 2109}, {2113, 2113}, {2116, 2117},
                              {2119, 2120}, {2131, 2133}, {2202, 2205}, {2302, 2305}};
constexpr Bereich kV6001[] = {{6002, 6022}};
constexpr Bereich kV7001[] = {{7002, 7003}};
constexpr Bereich kV11001[] = {{11002, 11015}, {11102, 11102}};
constexpr Bereich kV12001[] = {{12002, 12009}};
constexpr Bereich kV14001[] = {{14002, 14003}};
constexpr Bereich kV17001[] = {{17002, 17007}};
constexpr Bereich kV19001[] = {{19002, 19003}};
constexpr Bereich kV20001[] = {{20002, 20003}};
constexpr Bereich kV21001[] = {{21002, 21008}, {21103, 21111}, {21203, 21211},
                               {21303, 21311}, {21403, 21413}, {21510, 21513}};
// 22001 has versions but no record: VersionsListe answers 22002 while Block(22001) is null.
constexpr Bereich kV22001[] = {{22002, 22002}};
// Builds the array name from the family number and takes the count from the array itself, so a
// range can be added without adjusting a count.
#define KX_VERSIONEN(f) {f, kV##f, static_cast<int>(std::size(kV##f))}
constexpr FamilienVersionen kVersionen[] = {
    KX_VERSIONEN(1),     KX_VERSIONEN(251),   KX_VERSIONEN(501),   KX_VERSIONEN(2000),
    KX_VERSIONEN(6001),  KX_VERSIONEN(7001),  KX_VERSIONEN(11001), KX_VERSIONEN(12001),
    KX_VERSIONEN(14001), KX_VERSIONEN(17001), KX_VERSIONEN(19001), KX_VERSIONEN(20001),
    KX_VERSIONEN(21001), KX_VERSIONEN(22001)};
#undef KX_VERSIONEN

int RecordIndex(int familie)
{
    for (int i = 0; i < kAnzahlBloecke; ++i)
        if (kRecordFamilien[i] == familie)
            return i;
    return -1;
}

} // namespace

const ParameterNummer* SucheParameterNummer(int nummer)
{
    for (const ParameterNummer& n : kNummern)
        if (n.nummer == nummer)
            return &n;
    return nullptr;
}

// The index is not checked and must lie between 0 and kAnzahlBloecke - 1.
int BlockFamilie(int index) { return kRecordFamilien[index]; }

const char* StandardName(int familie)
{
    for (const FamilienName& n : kNamen)
        if (n.familie == familie)
            return n.name;
    return kUnbekannterName;
}

const int* BenannteFamilien() { return kBenannt; }

// Values and flags start at zero from the member initialisers; families without a name of their
// own receive kUnbekannterName.
InterpolationsParameterBloecke::InterpolationsParameterBloecke()
{
    for (int i = 0; i < kAnzahlBloecke; ++i)
        KopiereName(m_bloecke[i].name, StandardName(kRecordFamilien[i]));
}

namespace {

// The ints may start inside the block, while the doubles always start at index 0.
struct FesteVorgabe {
    int familie;
    int intStart;
    std::initializer_list<int> ints;
    std::initializer_list<double> doubles;
};

} // namespace

void InterpolationsParameterBloecke::SetzeFesteVorgaben(int maximalwert)
{
    // The entry for 251 starts at int 15 and its ten values fill 15 to 24, the end of that block's
    // 25 ints; ints 0 to 14 stay as they were. maximalwert becomes the first int of 1999.
    const FesteVorgabe vorgaben[] = {
        // Flicker search: the values no search object carries; 18-20 are the four-shot
        // search's own defaults, without which it cannot run.
        {251, 15, {2, 8, 8, 20, 4, 2, 259, 509, 1000, 1}, {0.5, 0.5, 0.5}},
        {2000, 0, {0, 0, 2000, 100, 2, 1, 100, 1, 0, 2}, {0.8}},
        {3001, 0, {1}, {}},
        {7001, 0, {1, 20, 50, 400}, {}},
        {11001, 0, {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 256, 256, 6, 6}, {}},
        {12001, 0, {}, {10, 10, 10, 0.5, 2.0, 0.0, 2.0, 0.5, 3.0}},
        {14001, 0, {}, {0.125, 0.5, 0.2989, 0.5866, 0.1145}},
        {13001, 0, {7}, {100.0, 197.5, 42.0}},
        {16001, 0, {576, 40, 3}, {2.6}},
        {17001, 0, {1, 1, 1}, {}},
        {1999, 0, {maximalwert, 0, 0}, {1.0, 1.0, 1.0}},
        {18001, 0, {2133, 6009, 11013, 7003, 14003, 12009, 259, 509, 19003, 17006, 20002, 262, 22002, 22002, 22002,
                 21404, 11, 23002}, {}},
        {20001, 0, {3}, {0.4, 0.2}},
        {23001, 0, {1}, {0.125}},
    };
    // Writes to the blocks directly rather than through Setze, so no changed flag is raised as a
    // side effect. Every family listed above has a record, which is why the pointer is used
    // without a check.
    for (const FesteVorgabe& v : vorgaben) {
        ParameterBlock* b = Block(v.familie);
        std::copy(v.ints.begin(), v.ints.end(), b->ints + v.intStart);
        std::copy(v.doubles.begin(), v.doubles.end(), b->doubles);
    }
    // Only these two ints of 21001 are set here; its other values are left alone.
    ParameterBlock* ketten = Block(21001);
    ketten->ints[4] = ketten->ints[5] = 0;
    // This list differs from the one above: 6001 and 21001 are flagged without an entry there,
    // while 251, 7001, 16001, 17001, 20001 and 23001 receive values but keep their flag.
    for (int f : {2000, 3001, 6001, 11001, 12001, 13001, 14001, 1999, 18001, 21001})
        Block(f)->geaendert = true;
    Block(19001)->geaendert = false;
}

// Null for a family without a record. The pointer refers into this object and is valid only as
// long as it lives.
ParameterBlock* InterpolationsParameterBloecke::Block(int familie)
{
    const int i = RecordIndex(familie);
    return i < 0 ? nullptr : &m_bloecke[i];
}

const ParameterBlock* InterpolationsParameterBloecke::Block(int familie) const
{
    const int i = RecordIndex(familie);
    return i < 0 ? nullptr : &m_bloecke[i];
}

// Read-only numbers are refused like unknown ones. The caller's arrays hold just the part,
// starting at their index 0: number 4008 copies four values into ints 4 to 7 of block 4001. A null
// array leaves that kind of value unchanged.
const ParameterNummer* InterpolationsParameterBloecke::Setze(int nummer, const int* ints, const double* doubles)
{
    const ParameterNummer* n = SucheParameterNummer(nummer);
    if (n == nullptr || n->art == ParameterArt::NurLesen)
        return nullptr;
    // Never null, since each family named in kNummern also appears in kRecordFamilien.
    ParameterBlock* b = Block(n->familie);
    if (ints != nullptr)
        std::copy(ints, ints + n->ints, b->ints + n->intStart);
    if (doubles != nullptr)
        std::copy(doubles, doubles + n->doubles, b->doubles + n->doubleStart);
    // Raised without comparing old and new values, even when both arrays are null. Number 2001
    // flags block 1999 although it sets only its first int.
    if (n->setztFlag)
        b->geaendert = true;
    return n;
}

// Also serves the read-only numbers: 2015 delivers int 2 of block 2000 and no doubles. The target
// arrays must have room for the counts in the number's row; the changed flag stays as it is.
const ParameterNummer* InterpolationsParameterBloecke::Hole(int nummer, int* ints, double* doubles) const
{
    const ParameterNummer* n = SucheParameterNummer(nummer);
    if (n == nullptr)
        return nullptr;
    const ParameterBlock* b = Block(n->familie);
    if (ints != nullptr)
        std::copy(b->ints + n->intStart, b->ints + n->intStart + n->ints, ints);
    if (doubles != nullptr)
        std::copy(b->doubles + n->doubleStart, b->doubles + n->doubleStart + n->doubles, doubles);
    return n;
}

void InterpolationsParameterBloecke::Groesse(int nummer, int* ints, int* doubles)
{
    // Numbers without a named family get 40 and 20, which are also the largest counts in kNummern,
    // so arrays of that size hold any part. 4001 answers 8 and 0, whereas 4002 and 8001 get the
    // fallback.
    const ParameterNummer* n = NamensFamilie(nummer) != 0 ? SucheParameterNummer(nummer) : nullptr;
    *ints = n != nullptr ? n->ints : ParameterBlock::kMaxInts;
    *doubles = n != nullptr ? n->doubles : 20;
}

// Gives the current name, which all whole-block numbers of a family share; the target needs room
// for 255 characters.
void InterpolationsParameterBloecke::Name(int nummer, char* aus) const
{
    const int f = NamensFamilie(nummer);
    KopiereName(aus, f != 0 ? Block(f)->name : kUnbekannterName);
}

void InterpolationsParameterBloecke::StandardNameVon(int nummer, char* aus)
{
    KopiereName(aus, StandardName(NamensFamilie(nummer)));
}

// Renames the whole family: a name set through 503 is also returned for 501. A null name restores
// the default, and numbers without a named family are ignored.
void InterpolationsParameterBloecke::SetzeName(int nummer, const char* name)
{
    const int f = NamensFamilie(nummer);
    if (f != 0)
        KopiereName(Block(f)->name, name != nullptr ? name : StandardName(f));
}

// Compares with the default names only, so a name given through SetzeName is not found. The match
// is exact, including case.
int InterpolationsParameterBloecke::IdVonStandardName(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int f : kBenannt)
        if (std::strcmp(StandardName(f), name) == 0)
            return f;
    return -1;
}

int InterpolationsParameterBloecke::FamilienListe(int kapazitaet, int* anzahl, int* familien)
{
    // The family list writes 21001 before 23001, unlike the id search.
    static constexpr int kListe[kAnzahlBenannteFamilien] = {
        1, 251, 501, 2000, 3001, 1999, 4001, 7001, 5001, 6001,
        11001, 12001, 13001, 14001, 18001, 19001, 20001, 21001, 23001};
    int n = 0;
    while (n < kapazitaet && n < kAnzahlBenannteFamilien) {
        familien[n] = kListe[n];
        ++n;
    }
    *anzahl = n;
    // 1 means the list filled the capacity exactly: capacity 10 gives ten families and 1, 19 gives
    // all nineteen and 1, 20 gives nineteen and 0.
    return n == kapazitaet ? 1 : 0;
}

// Writes the ranges out as single numbers, 7002 and 7003 for family 7001. A list longer than the
// capacity is cut without notice, and an unknown family yields a count of 0.
void InterpolationsParameterBloecke::VersionsListe(int familie, int kapazitaet, int* anzahl, int* versionen)
{
    int n = 0;
    for (const FamilienVersionen& f : kVersionen) {
        if (f.familie != familie)
            continue;
        for (int b = 0; b < f.anzahl; ++b)
            for (int v = f.bereiche[b].von; v <= f.bereiche[b].bis && n < kapazitaet; ++v)
                versionen[n++] = v;
    }
    *anzahl = n;
}
