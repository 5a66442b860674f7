#pragma once
// Result records of the region measures: plain data, polymorphic only through the
// destructor. The operations write the listed outputs; exponent and distance are inputs.

class CBildInfo
{
public:
    virtual ~CBildInfo() = default;
    // Back to the values of a new record.
    void Reset();
    void SetzeWerte(int anzahl, double mittelwert, double standardabweichung, int minimum, int minimumSpalte,
                    int minimumZeile, int maximum, int maximumSpalte, int maximumZeile);
    // Pools the other record's samples into this one: counts add, mean and (n - 1) deviation
    // follow from both, each extreme with its position comes from the record that holds it
    // (this one on a tie).
    void Vereinige(const CBildInfo& andere);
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
