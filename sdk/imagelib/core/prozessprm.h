#pragma once

#include <cstdint>

// One named parameter block: keys (OPrm), integer values (IPrm) and double values (DPrm).
// Facade blocks are keyed {facade kind, block id, set index}. A copy always duplicates the
// arrays; blocks never share them.
class ProzessPrm
{
public:
    static constexpr std::int32_t kNameLaenge = 256;

    ProzessPrm() = default;
    ProzessPrm(const ProzessPrm& other);
    ProzessPrm& operator=(const ProzessPrm& other);
    virtual ~ProzessPrm();

    // Replaces the content (negative counts count as 0; the name is cut to 255 characters). 0.
    int Setze(std::int32_t oprmLen, const std::int32_t* oprm, std::int32_t iprmLen, const std::int32_t* iprm,
              std::int32_t dprmLen, const double* dprm, const char* name);
    // Setze with the other block's content. 0.
    int SetzeAus(const ProzessPrm* other);
    // Copies the content into caller buffers of sufficient size (any may be null). 0.
    int Hole(std::int32_t* oprm, std::int32_t* iprm, double* dprm, char* name) const;
    int HoleLaengen(std::int32_t* oprmLen, std::int32_t* iprmLen, std::int32_t* dprmLen) const;
    // True when the first differing key (over the shorter key count) is greater here.
    bool IstGroesserAls(const ProzessPrm* other) const;
    // Frees the arrays; lengths 0 and empty name.
    void Leere();

    char name[kNameLaenge] = {};
    std::int32_t OPrmLen = 0;
    std::int32_t IPrmLen = 0;
    std::int32_t DPrmLen = 0;
    std::int32_t* OPrm = nullptr;
    std::int32_t* IPrm = nullptr;
    double* DPrm = nullptr;
};
