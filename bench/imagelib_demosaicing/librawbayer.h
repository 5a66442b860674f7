#pragma once

// LibRaw's interpolation of a 12-bit Bayer frame held in memory (open_bayer), on the calling
// thread: raw colours, no white balance, no brightening, linear, the result scaled back to the
// frame's own maximum so that it compares with the chart's truth.
#include <cstdint>
#include <memory>
#include <vector>

class LibRaw;

class LibRawBayer
{
public:
    enum class Verfahren { AHD, DHT, PPG };

    LibRawBayer(const std::vector<std::uint16_t>& mosaik, int zeilen, int spalten, int phase, Verfahren verfahren);
    ~LibRawBayer();
    LibRawBayer(const LibRawBayer&) = delete;
    LibRawBayer& operator=(const LibRawBayer&) = delete;

    // The whole processing, with or without its interpolation stage; 0 or LibRaw's error.
    int Entwickle(bool mitInterpolation = true);
    // The last development's planes, at the frame's maximum.
    const std::uint16_t* const* Kanaele();

private:
    std::vector<std::uint16_t> roh;
    std::unique_ptr<LibRaw> raw;
    int qualitaet;
    int zeilen, spalten;
    std::vector<std::uint16_t> ebene[3];
    const std::uint16_t* zeiger[3] = {};
};
