#pragma once

#include <cstdint>
#include <string>

class ProzessPrm;

// The parameter-block list as the facades see it. Positions are 0-based in list order;
// lookups, replacements and deletions answer 1 for a missing block or a position out of
// range and change nothing.
class ProzessPrmListe
{
public:
    virtual ~ProzessPrmListe();

    virtual int Clear() = 0;
    virtual int LoescheErsten() = 0;
    virtual int FuegeVorneEin(const ProzessPrm* block) = 0;
    virtual int FuegeEin(std::int32_t position, const ProzessPrm* block) = 0;
    virtual int HoleNachSchluessel(std::int32_t keyCount, const std::int32_t* keys, ProzessPrm* out) = 0;
    virtual int HoleNachIndex(std::int32_t position, ProzessPrm* out) = 0;
    virtual int HoleNachName(const char* name, ProzessPrm* out) = 0;
    virtual int ErsetzeNachIndex(std::int32_t position, const ProzessPrm* block) = 0;
    virtual int LoescheNachSchluessel(std::int32_t keyCount, const std::int32_t* keys) = 0;
    virtual int LoescheNachIndex(std::int32_t position) = 0;
    virtual int LoescheNachName(const char* name) = 0;
    virtual int Sortiere() = 0;
    virtual int SucheNaechsten(std::int32_t a, std::int32_t b, ProzessPrm* out) = 0;
    virtual int InterpoliereBlock(std::int32_t a, std::int32_t b, ProzessPrm* out) = 0;
    virtual int SchreibeDatei(const std::string& directory, const std::string& fileName) = 0;
    virtual int LeseDatei(const std::string& directory, const std::string& fileName) = 0;
    virtual int LeseBinaer(std::int32_t size, const std::int32_t* words) = 0;
    virtual int SchreibeBinaer(std::int32_t size, std::int32_t* words) = 0;
    virtual int BinaerGroesse() = 0;
    virtual int LeseText(std::int32_t length, const char* text) = 0;
};
