#pragma once
// The abstract bases of the five development-chain lines. A chain lives for one call: built,
// given parameters and images, run, its step log read, destroyed.
#include "entwicklungsbilder.h"

#include <cstdint>
#include <memory>

class CTimeTable;
class C3I1Matrix;
class C3I2Matrizen;
struct I2Matrix;

class BMBildEntwicklungBasis
{
public:
    BMBildEntwicklungBasis();
    BMBildEntwicklungBasis(const BMBildEntwicklungBasis&) = delete;
    BMBildEntwicklungBasis& operator=(const BMBildEntwicklungBasis&) = delete;
    virtual ~BMBildEntwicklungBasis();

    virtual int SetzeBilder(const EntwicklungsBilder& bilder) = 0;
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles) = 0;
    virtual int HoleBilder(EntwicklungsBilder& bilder) const = 0;
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const = 0;
    virtual int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const = 0;
    virtual CTimeTable* HoleTimeTable();
    virtual int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const = 0;

protected:
    // "Basisklasse der BildEntwicklung [name]" and "Algorithmenbeschreibung nicht vorhanden beschrieben".
    static int BasisBeschreibung(const char* name, std::int32_t capacity, std::int32_t* length, char* text);

    std::unique_ptr<CTimeTable> log_;
};

// Line A: its 16-bit run is Start; the 8-bit run is the variants' StartRGB888.
class BMBildEntwicklungA000 : public BMBildEntwicklungBasis
{
public:
    virtual int Start(const I2Matrix& ein, C3I2Matrizen& aus) = 0;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
};

class BMBildEntwicklungB000 : public BMBildEntwicklungBasis
{
public:
    virtual int Start(const I2Matrix& ein, C3I1Matrix& aus) = 0;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
};

class BMBildEntwicklungC000 : public BMBildEntwicklungBasis
{
public:
    virtual int Start(const I2Matrix& ein, C3I1Matrix& aus) = 0;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
};

class BMBildEntwicklungD000 : public BMBildEntwicklungBasis
{
public:
    virtual int Start(const I2Matrix& ein, C3I1Matrix& aus) = 0;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
};

class BMBildEntwicklungE000 : public BMBildEntwicklungBasis
{
public:
    virtual int Start(const I2Matrix& ein, C3I1Matrix& aus) = 0;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;
};
