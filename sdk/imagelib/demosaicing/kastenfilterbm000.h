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
    virtual int Freigabe();

private:
    template <class T>
    void Filtern(const I2Matrix& ein, I2Matrix& aus);

    std::int32_t rows = 0, columns = 0, evenRows = 0, evenColumns = 0;
    std::int32_t length = 0;
    void* ring = nullptr;
    void* columnSums = nullptr;
};
