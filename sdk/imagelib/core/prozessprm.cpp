#include "prozessprm.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

template <class T>
std::unique_ptr<T[]> KopiereFeld(std::int32_t laenge, const T* werte)
{
    if (laenge <= 0)
        return nullptr;
    std::unique_ptr<T[]> feld(new T[static_cast<std::size_t>(laenge)]);
    if (werte)
        std::copy(werte, werte + laenge, feld.get());
    else
        std::fill(feld.get(), feld.get() + laenge, T{});
    return feld;
}

}  // namespace

ProzessPrm::ProzessPrm(const ProzessPrm& other)
{
    SetzeAus(&other);
}

ProzessPrm& ProzessPrm::operator=(const ProzessPrm& other)
{
    SetzeAus(&other);
    return *this;
}

ProzessPrm::~ProzessPrm()
{
    delete[] OPrm;
    delete[] IPrm;
    delete[] DPrm;
}

int ProzessPrm::Setze(std::int32_t oprmLen, const std::int32_t* oprm, std::int32_t iprmLen, const std::int32_t* iprm,
                      std::int32_t dprmLen, const double* dprm, const char* neuerName)
{
    // Copies first, so that a block can be set from its own arrays.
    auto o = KopiereFeld(oprmLen, oprm);
    auto i = KopiereFeld(iprmLen, iprm);
    auto d = KopiereFeld(dprmLen, dprm);
    char kopie[kNameLaenge] = {};
    if (neuerName)
        std::memcpy(kopie, neuerName, strnlen(neuerName, kNameLaenge - 1));
    delete[] OPrm;
    delete[] IPrm;
    delete[] DPrm;
    OPrm = o.release();
    IPrm = i.release();
    DPrm = d.release();
    OPrmLen = std::max(oprmLen, 0);
    IPrmLen = std::max(iprmLen, 0);
    DPrmLen = std::max(dprmLen, 0);
    std::memcpy(name, kopie, kNameLaenge);
    return 0;
}

int ProzessPrm::SetzeAus(const ProzessPrm* other)
{
    return Setze(other->OPrmLen, other->OPrm, other->IPrmLen, other->IPrm, other->DPrmLen, other->DPrm, other->name);
}

int ProzessPrm::Hole(std::int32_t* oprm, std::int32_t* iprm, double* dprm, char* nameBuffer) const
{
    if (oprm && OPrm)
        std::copy(OPrm, OPrm + OPrmLen, oprm);
    if (iprm && IPrm)
        std::copy(IPrm, IPrm + IPrmLen, iprm);
    if (dprm && DPrm)
        std::copy(DPrm, DPrm + DPrmLen, dprm);
    if (nameBuffer)
        std::memcpy(nameBuffer, name, strnlen(name, kNameLaenge - 1) + 1);
    return 0;
}

int ProzessPrm::HoleLaengen(std::int32_t* oprmLen, std::int32_t* iprmLen, std::int32_t* dprmLen) const
{
    *oprmLen = OPrmLen;
    *iprmLen = IPrmLen;
    *dprmLen = DPrmLen;
    return 0;
}

bool ProzessPrm::IstGroesserAls(const ProzessPrm* other) const
{
    const std::int32_t n = std::min(OPrmLen, other->OPrmLen);
    for (std::int32_t k = 0; k < n; ++k)
        if (OPrm[k] != other->OPrm[k])
            return OPrm[k] > other->OPrm[k];
    return false;
}

void ProzessPrm::Leere()
{
    delete[] OPrm;
    delete[] IPrm;
    delete[] DPrm;
    OPrm = IPrm = nullptr;
    DPrm = nullptr;
    OPrmLen = IPrmLen = DPrmLen = 0;
    name[0] = '\0';
}
