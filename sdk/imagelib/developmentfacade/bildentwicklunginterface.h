#pragma once

class CTimeTable;

// Abstract interface of the development facade.
class BildEntwicklungInterface
{
public:
    virtual ~BildEntwicklungInterface() = default;
    virtual int HoleVersion(int* major, int* minor, int* build) = 0;
    virtual int Init() = 0;
    virtual int SetzeParameter(int id, const int* ints, const double* doubles) = 0;
    virtual int HoleParameter(int id, int* ints, double* doubles) = 0;
    virtual int HoleParameterGroesse(int id, int* ints, int* doubles) = 0;
    virtual int HoleParameterName(int id, char* name) = 0;
    virtual int HoleStandardParameterName(int id, char* name) = 0;
    virtual int SetzeParameterName(int id, const char* name) = 0;
    virtual int HoleParameterId(int* id, const char* name) = 0;
    virtual int HoleFunktionsName(int nummer, char* name) = 0;
    virtual int HoleFunktionsNummer(int* nummer, const char* name) = 0;
    virtual int HoleFunktionsKlasse(int nummer, int* klasse) = 0;
    virtual int HatIsoTabelle(int nummer, int* antwort) = 0;
    virtual CTimeTable* HoleTimeTable() = 0;
};
