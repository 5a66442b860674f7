#pragma once

#include "prozessprmknoten.h"
#include "prozessprmliste.h"

// The one container of parameter blocks: a doubly linked list that owns its nodes.
// It writes and reads the parameter-block text file, parses the same text from memory,
// packs itself into 32-bit words in either byte order, sorts its blocks by their keys and,
// for tables keyed by two numbers, finds the nearest block or interpolates one. It holds
// no lock: concurrent use must be serialised by its users.
class ProzessPrmListe2 : public ProzessPrmListe
{
public:
    ProzessPrmListe2() = default;
    ProzessPrmListe2(const ProzessPrmListe2&) = delete;
    ProzessPrmListe2& operator=(const ProzessPrmListe2&) = delete;
    ~ProzessPrmListe2() override;

    // A new empty list on the heap (null when out of memory).
    static ProzessPrmListe2* Erzeuge();

    int Clear() override;
    // 1 when the list is empty.
    int LoescheErsten() override;
    int FuegeVorneEin(const ProzessPrm* block) override;
    // After the block at the position; at the end past the last, at the front when negative.
    int FuegeEin(std::int32_t position, const ProzessPrm* block) override;
    // The first block with at least keyCount keys whose first keyCount keys match.
    int HoleNachSchluessel(std::int32_t keyCount, const std::int32_t* keys, ProzessPrm* out) override;
    int HoleNachIndex(std::int32_t position, ProzessPrm* out) override;
    int HoleNachName(const char* name, ProzessPrm* out) override;
    int ErsetzeNachIndex(std::int32_t position, const ProzessPrm* block) override;
    int LoescheNachSchluessel(std::int32_t keyCount, const std::int32_t* keys) override;
    int LoescheNachIndex(std::int32_t position) override;
    int LoescheNachName(const char* name) override;
    // Stable ascending sort by keys; 1 for fewer than two blocks.
    int Sortiere() override;
    // Nearest block of a two-key table: 0; -1 empty; -3 no block with two keys.
    int SucheNaechsten(std::int32_t a, std::int32_t b, ProzessPrm* out) override;
    // Sorts, then builds the block for (a, b) from the four surrounding blocks: 0; -1 empty.
    int InterpoliereBlock(std::int32_t a, std::int32_t b, ProzessPrm* out) override;
    // Text file: 0; -1 when it cannot be created.
    int SchreibeDatei(const std::string& directory, const std::string& fileName) override;
    // Reads a text file and adds its blocks at the front: 0; -1 on failure (blocks read so far stay).
    int LeseDatei(const std::string& directory, const std::string& fileName) override;
    // Replaces the content by a word buffer's blocks: the words read, or 1 for an unknown version.
    int LeseBinaer(std::int32_t size, const std::int32_t* words) override;
    // The words written, or minus the words needed (nothing written).
    int SchreibeBinaer(std::int32_t size, std::int32_t* words) override;
    int BinaerGroesse() override;
    // The text form parsed from memory (the length is not consulted): 0; -1 on failure.
    int LeseText(std::int32_t length, const char* text) override;

    // Swaps a node with its successor (which it must have). 0.
    virtual int TauscheMitNachfolger(ProzessPrmKnoten* node);
    // Corner searches of a sorted two-key table: 0 found; 1 empty list; -1 no group of
    // first keys on that side of a; -2 no second key on that side of b in the group.
    virtual int SucheUntenUnten(std::int32_t a, std::int32_t b, ProzessPrm* out);
    virtual int SucheUntenOben(std::int32_t a, std::int32_t b, ProzessPrm* out);
    virtual int SucheObenUnten(std::int32_t a, std::int32_t b, ProzessPrm* out);
    virtual int SucheObenOben(std::int32_t a, std::int32_t b, ProzessPrm* out);
    // End of the next line of a text from start (runs of CR and LF count as one line end,
    // empty lines vanish): 0, or -1 when no line end follows.
    virtual int NaechsteZeile(const char* text, std::int32_t start, std::int32_t* end);

    // Interpolation at x over key j between two blocks of equal lengths: 0; -1 unequal
    // lengths; -2 key index out of range (out unchanged on both).
    int InterpoliereZwischenBloecken(std::int32_t x, std::int32_t j, const ProzessPrm* a, const ProzessPrm* b,
                                     ProzessPrm* out);

    std::int32_t count = 0;
    ProzessPrmKnoten* first = nullptr;

private:
    ProzessPrmKnoten* Knoten(std::int32_t position) const;
    ProzessPrmKnoten* SucheSchluessel(std::int32_t keyCount, const std::int32_t* keys) const;
    ProzessPrmKnoten* SucheName(const char* name) const;
    void Entferne(ProzessPrmKnoten* node);
    int SucheEcke(std::int32_t a, std::int32_t b, bool ersterOben, bool zweiterOben, ProzessPrm* out);
    template <class Zeilen>
    int LeseBloecke(Zeilen& zeilen);
};
