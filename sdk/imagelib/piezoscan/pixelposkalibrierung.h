#pragma once
// Pixel-position calibration of a sensor-shift scan: from the commands applied and the positions
// measured (M) and the targets (R), corrected commands are written into R, rounded and limited to
// the actuator's range. Four models: local affine inversion (000), per-row gains (001), cumulative
// per-row stretch (002) and a cumulative 2 x 2 model per row (003).

#include <cstdint>

// One scan position, arrays in raster order (row r, column c at r x nx + c).
struct ScanPosition {
    double StellwertX = 0.0;
    double StellwertY = 0.0;
    double PositionX = 0.0;
    double PositionY = 0.0;
};

class PixelPosKalibrierung000
{
public:
    PixelPosKalibrierung000(double xMin, double xMax, double yMin, double yMax);
    virtual ~PixelPosKalibrierung000() = default;

    // Stores the arguments, corrects R by the model, ends with RundeUndBegrenze. 0; 1 with
    // nothing changed when the model cannot run (000: nx or ny below 2; 002/003: rows not
    // horizontal).
    virtual int Kalibriere(int nx, int ny, const ScanPosition* m, ScanPosition* r);
    // Command of p so that its target is the same combination of a's and b's measured offsets
    // as its command is of theirs; the damping scales the correction. 0.
    virtual int KorrigierePunkt(int p, int a, int b);
    // trunc(min(max(v + 0.5, min), max)) per axis for every record of R. 0.
    virtual int RundeUndBegrenze();

    std::int32_t nx = 0;
    std::int32_t ny = 0;
    const ScanPosition* M = nullptr;
    ScanPosition* R = nullptr;
    double bereichX[2];
    double bereichY[2];
    std::int32_t daempfung = 100;

protected:
    bool Speichere(int nx, int ny, const ScanPosition* m, ScanPosition* r);
    // Rows count as horizontal unless the first row of targets runs more in y than in x.
    bool ZeilenWaagerecht() const;
    // A command that came out infinite or undefined (zero spans) keeps the measured one.
    void Endlich(int k);
};

class PixelPosKalibrierung001 : public PixelPosKalibrierung000
{
public:
    using PixelPosKalibrierung000::PixelPosKalibrierung000;
    int Kalibriere(int nx, int ny, const ScanPosition* m, ScanPosition* r) override;
};

class PixelPosKalibrierung002 : public PixelPosKalibrierung000
{
public:
    using PixelPosKalibrierung000::PixelPosKalibrierung000;
    int Kalibriere(int nx, int ny, const ScanPosition* m, ScanPosition* r) override;
};

class PixelPosKalibrierung003 : public PixelPosKalibrierung000
{
public:
    using PixelPosKalibrierung000::PixelPosKalibrierung000;
    int Kalibriere(int nx, int ny, const ScanPosition* m, ScanPosition* r) override;
};
