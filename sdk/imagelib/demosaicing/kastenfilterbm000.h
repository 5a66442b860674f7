#pragma once
// Box mean over each of the four Bayer positions: every pixel becomes the mean of the
// (2n + 1)^2 samples of its own position around it (samples two pixels apart), reflected at the
// borders without repeating the edge sample. Running sums: the cost per pixel does not depend
// on n.
#include <cstdint>

struct I2Matrix;

class KastenFilterBM000
{
public:
    KastenFilterBM000() = default;
    virtual ~KastenFilterBM000();
    KastenFilterBM000(const KastenFilterBM000&) = delete;
    KastenFilterBM000& operator=(const KastenFilterBM000&) = delete;

    // 0 done; -1 sizes differ, -2 n < 1, -3 the window does not fit the even columns
    // (4n + 2 > even columns), -4 the even rows; 2 no memory. Nothing written on any nonzero
    // result; odd last rows and columns are copies of the input.
    virtual int Start(int n, const I2Matrix* eingabe, I2Matrix* ausgabe);
    // Checks (codes of Start) and zero-filled buffers; 1 ready, 2 no memory (nothing held).
    virtual int Init(int n, const I2Matrix* eingabe, I2Matrix* ausgabe);
    virtual int Freigabe();
    // The row operations take the next input row and/or write the next output row; the parity
    // picks the column sums of the even (0) or odd (1) rows.
    // Horizontal sums of the input row into the ring, added into the column sums.
    virtual int SpaltenSummenVorlauf(int paritaet);
    // The same, then the window mirrored about the parity's first row: the first output row.
    virtual int ErsteAusgabeZeile(int paritaet);
    // An entering input row against the row leaving the window.
    virtual int AusgabeZeile(int paritaet);
    // Near the bottom: the entering row is the reflection of a row already in the ring.
    virtual int AusgabeZeileUnten(int paritaet);
    virtual int LetzteZeileKopieren();
    virtual int LetzteSpalteKopieren();

private:
    enum class Art { Vorlauf, Erste, Mitte, Unten };
    int Zeile(int paritaet, Art art);
    template <class T>
    void ZeileMit(int paritaet, Art art);
    template <class T>
    void Horizontal(const std::uint16_t* zeile, T* summen) const;

    const I2Matrix* input = nullptr;
    I2Matrix* output = nullptr;
    std::int32_t rows = 0, columns = 0, evenRows = 0, evenColumns = 0;
    std::int32_t length = 0;
    // Beyond n = 90 a window sum of 65535s no longer fits 32 bits: the sums are 64-bit.
    bool wide = false;
    // Per parity 2n + 2 rows of horizontal sums (one per even-part column), then the column sums.
    void* ring = nullptr;
    void* columnSums = nullptr;
    std::int32_t inputRow = 0, outputRow = 0;  // next input row to take, next output row to write
};
