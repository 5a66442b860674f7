/*
 * Computes the box mean with running sums in both directions, keeping even and odd rows and
 * columns apart. Horizontal turns an input row into window sums stored in a ring, and ZeileMit
 * adds and subtracts ring rows to update one line of column sums per row parity, which divided by
 * the window area gives an output row. Start fixes the order: Init, 2n rows of run-up, the first
 * output row of each parity, the middle rows, the bottom 2n rows, then the odd edges. The row
 * steps share the input and output cursors, so they depend on that order and on alternating
 * parity.
 */
#include "kastenfilterbm000.h"

#include "core/arbeitsspeicher.h"
#include "core/i2matrix.h"

#include <cstdlib>
#include <cstring>

namespace {

// Sample index t of 0..last reflected about the first and last sample (window fits once).
inline int Spiegel(int t, int last) { return t < 0 ? -t : (t > last ? 2 * last - t : t); }

}  // namespace

KastenFilterBM000::~KastenFilterBM000() { Freigabe(); }

// Can be called repeatedly: the pointers are reset to null, and free accepts null. Init, Start and
// the destructor all use it.
int KastenFilterBM000::Freigabe()
{
    std::free(ring);
    std::free(columnSums);
    ring = nullptr;
    columnSums = nullptr;
    return 1;
}

int KastenFilterBM000::Init(int n, const I2Matrix* ein, I2Matrix* aus)
{
    if (ein->rows != aus->rows || ein->columns != aus->columns)
        return -1;
    if (n < 1)
        return -2;
    // Requiring 4n + 2 even columns and rows leaves at least 2n + 1 samples per parity, so one
    // reflection always lands inside. n = 1 needs 6.
    const int R = ein->rows, C = ein->columns;
    // Rejected in 64 bits so that no n overflows the bound.
    if (n > C - 2 || 4 * static_cast<std::int64_t>(n) + 2 > (C & ~1))
        return -3;
    if (n > R - 2 || 4 * static_cast<std::int64_t>(n) + 2 > (R & ~1))
        return -4;
    // Runs only after all checks, so a rejected call leaves earlier buffers alone. The matrices
    // are kept as plain pointers and must outlive the row steps.
    Freigabe();
    input = ein;
    output = aus;
    rows = R;
    columns = C;
    evenRows = R & ~1;
    evenColumns = C & ~1;
    length = n;
    wide = n > 90;
    inputRow = outputRow = 0;
    const std::size_t element = wide ? sizeof(std::int64_t) : sizeof(std::int32_t);
    const std::size_t ringBytes = 2 * (2 * static_cast<std::size_t>(n) + 2) * static_cast<std::size_t>(evenColumns) * element;
    const std::size_t summenBytes = 2 * static_cast<std::size_t>(evenColumns) * element;
    ring = ArbeitsspeicherHolen(ringBytes);
    columnSums = ring ? ArbeitsspeicherHolen(summenBytes) : nullptr;
    if (!ring || !columnSums) {
        Freigabe();
        return 2;
    }
    // The run-up adds into the column sums, so they must start at zero.
    std::memset(ring, 0, ringBytes);
    std::memset(columnSums, 0, summenBytes);
    return 1;
}

int KastenFilterBM000::Start(int n, const I2Matrix* ein, I2Matrix* aus)
{
    const int rc = Init(n, ein, aus);
    // Init reports success as 1, while Start reports it as 0; other codes are passed on.
    if (rc != 1)
        return rc;
    // With n = 1 and 8 even rows: 2 run-up rows, 2 first rows, 4 middle rows and 2 bottom rows.
    // The first three groups read all 8 input rows, the last three write all 8 output rows.
    for (int y = 0; y < 2 * n; ++y)
        SpaltenSummenVorlauf(y & 1);
    ErsteAusgabeZeile(0);
    ErsteAusgabeZeile(1);
    for (int y = 2 * n + 2; y < evenRows; ++y)
        AusgabeZeile(y & 1);
    for (int y = evenRows - 2 * n; y < evenRows; ++y)
        AusgabeZeileUnten(y & 1);
    if (rows & 1)
        LetzteZeileKopieren();
    if (columns & 1)
        LetzteSpalteKopieren();
    Freigabe();
    return 0;
}

int KastenFilterBM000::SpaltenSummenVorlauf(int p) { return Zeile(p, Art::Vorlauf); }
int KastenFilterBM000::ErsteAusgabeZeile(int p) { return Zeile(p, Art::Erste); }
int KastenFilterBM000::AusgabeZeile(int p) { return Zeile(p, Art::Mitte); }
int KastenFilterBM000::AusgabeZeileUnten(int p) { return Zeile(p, Art::Unten); }

// The element type must match the one Init sized the buffers for, which wide records.
int KastenFilterBM000::Zeile(int p, Art art)
{
    if (wide)
        ZeileMit<std::int64_t>(p & 1, art);
    else
        ZeileMit<std::int32_t>(p & 1, art);
    return 1;
}

int KastenFilterBM000::LetzteZeileKopieren()
{
    const std::size_t zeile = static_cast<std::size_t>(columns);
    std::memcpy(output->pixels + (rows - 1) * zeile, input->pixels + (rows - 1) * zeile, zeile * sizeof(std::uint16_t));
    return 1;
}

int KastenFilterBM000::LetzteSpalteKopieren()
{
    const std::size_t zeile = static_cast<std::size_t>(columns);
    for (int y = 0; y < rows; ++y)
        output->pixels[y * zeile + columns - 1] = input->pixels[y * zeile + columns - 1];
    return 1;
}

// Running sum per column parity: the first window reflected about the row's first sample, then
// one entering and one leaving sample per step (reflected about the last sample at the end).
template <class T>
void KastenFilterBM000::Horizontal(const std::uint16_t* z, T* h) const
{
    const int n = length, last = evenColumns / 2 - 1;
    for (int px = 0; px < 2; ++px) {
        const std::uint16_t* a = z + px;
        // This is the window centred on sample 0 with its left half mirrored. For n = 1 and
        // samples 10, 20, 30 it gives 10 + 2 * 20 = 50; the next step adds 30 and drops the
        // mirrored 20, giving 60.
        T s = a[0];
        for (int k = 1; k <= n; ++k)
            s += 2 * static_cast<T>(a[2 * k]);
        h[px] = s;
        int j = 1;
        // Interior: neither sample reflected.
        for (; j <= last && j - n - 1 < 0; ++j) {
            s += static_cast<T>(a[2 * Spiegel(j + n, last)]) - static_cast<T>(a[2 * Spiegel(j - n - 1, last)]);
            h[2 * j + px] = s;
        }
        // Both indices are inside the row here, so no reflection is needed; the loops before and
        // after handle the two borders.
        for (; j + n <= last; ++j) {
            s += static_cast<T>(a[2 * (j + n)]) - static_cast<T>(a[2 * (j - n - 1)]);
            h[2 * j + px] = s;
        }
        for (; j <= last; ++j) {
            s += static_cast<T>(a[2 * Spiegel(j + n, last)]) - static_cast<T>(a[2 * Spiegel(j - n - 1, last)]);
            h[2 * j + px] = s;
        }
    }
}

// One row of parity p: sample row s of that parity lives in ring row s % (2n + 2).
template <class T>
void KastenFilterBM000::ZeileMit(int p, Art art)
{
    // K = 2n + 2 rows are just enough: an output row s needs everything from the leaving row s - n
    // - 1 to the entering row s + n.
    const int n = length, C = evenColumns, K = 2 * n + 2, last = evenRows / 2 - 1;
    const std::size_t stride = static_cast<std::size_t>(columns);
    T* const r = static_cast<T*>(ring) + static_cast<std::size_t>(p) * K * C;
    T* const v = static_cast<T*>(columnSums) + static_cast<std::size_t>(p) * C;
    const auto ringZeile = [&](int s) { return r + static_cast<std::size_t>(s % K) * C; };
    // At the bottom all input rows have been taken already, so only the output cursor moves.
    if (art != Art::Unten) {
        const int s = inputRow / 2;
        Horizontal(input->pixels + static_cast<std::size_t>(inputRow) * stride, ringZeile(s));
        ++inputRow;
    }
    const int s = outputRow / 2;
    switch (art) {
    case Art::Vorlauf: {
        // inputRow was already advanced above, hence the - 1. The run-up writes no output and
        // returns before the output cursor moves.
        const T* h = ringZeile((inputRow - 1) / 2);
        for (int x = 0; x < C; ++x)
            v[x] += h[x];
        return;
    }
    // The column sums hold rows 0..n - 1 here. Adding row n, doubling and subtracting row 0 counts
    // row 0 once and the others twice, as the mirrored window does: for n = 1, sums 10 and 4 give
    // 2 * 14 - 10 = 18.
    case Art::Erste: {
        const T* h = ringZeile(n);
        const T* erste = ringZeile(0);
        for (int x = 0; x < C; ++x)
            v[x] = 2 * (v[x] + h[x]) - erste[x];
        break;
    }
    case Art::Mitte:
    case Art::Unten: {
        // Past the last row the entering row is a mirrored one, and near the top the leaving row
        // is. Both are still in the ring.
        const T* rein = ringZeile(Spiegel(s + n, last));
        const T* raus = ringZeile(Spiegel(s - n - 1, last));
        for (int x = 0; x < C; ++x)
            v[x] += rein[x] - raus[x];
        break;
    }
    }
    const T divisor = static_cast<T>(2 * n + 1) * static_cast<T>(2 * n + 1);
    std::uint16_t* o = output->pixels + static_cast<std::size_t>(outputRow) * stride;
    // Integer division truncates the mean.
    for (int x = 0; x < C; ++x)
        o[x] = static_cast<std::uint16_t>(v[x] / divisor);
    ++outputRow;
}
