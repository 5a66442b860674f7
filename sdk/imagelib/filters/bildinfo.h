#pragma once
// Result records of the region measures: plain data, polymorphic only through the
// destructor. The operations write the listed outputs; exponent and distance are inputs.

class CBildInfo
{
public:
    virtual ~CBildInfo() = default;
    double mittelwert = 0;
    double standardabweichung = 0;
    int minimum = 65535;
    int minimumSpalte = 0;
    int minimumZeile = 0;
    int maximum = 0;
    int maximumSpalte = 0;
    int maximumZeile = 0;
    int anzahl = 0;
};

class CBildInfoMomente
{
public:
    virtual ~CBildInfoMomente() = default;
    double mittelX = 0;
    double mittelY = 0;
    double mittelXX = 0;
    double mittelXY = 0;
    double mittelYY = 0;
    double gewicht = 0;
};

class CBildInfoSumme
{
public:
    virtual ~CBildInfoSumme() = default;
    int anzahl = 0;
    double summe = 0;
};

class CBildInfoPotenzmittel
{
public:
    virtual ~CBildInfoPotenzmittel() = default;
    int anzahl = 0;
    double ergebnis = 0;
    double exponent = 1;
};

class CBildInfoGradient
{
public:
    virtual ~CBildInfoGradient() = default;
    int abstand = 1;
    int anzahl = 0;
    double summeGx = 0;
    double summeGx2 = 0;
    double summeGy = 0;
    double summeGy2 = 0;
    double summePhi = 0;
    double summePhi2 = 0;
};
