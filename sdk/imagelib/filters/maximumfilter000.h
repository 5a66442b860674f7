#pragma once
// Maximum (or minimum) of the (2n + 1) x (2n + 1) window, separable: a row pass and a column
// pass, each folding the shifted lines in along whole rows. Near the border the window shrinks
// symmetrically to the widest one that fits: r = min(n, x, L - 1 - x). Einfuegen and Entfernen
// keep the sorted window of the single-line form.

#include "core/i2matrix.h"

#include <cstdint>

class MaximumFilter000
{
public:
    MaximumFilter000() = default;
    MaximumFilter000(const MaximumFilter000&) = delete;
    MaximumFilter000& operator=(const MaximumFilter000&) = delete;
    virtual ~MaximumFilter000();

    // 0. Throw Init's int (8 sizes differ, 7 n < 1 or 2n + 1 > columns - 2 or > rows - 2,
    // 2 no memory for the window or the temporary image) before writing anything.
    virtual int StartMaximum(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int StartMaximumSpalten(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int StartMaximumZeilen(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int StartMinimum(int n, const I2Matrix& ein, I2Matrix& aus);
    virtual int Init();
    virtual int Freigabe();
    // Keeps the window ascending. 0.
    virtual int Einfuegen(std::uint16_t wert);
    // 0 when removed, 1 when the value is not in the window.
    virtual int Entfernen(std::uint16_t wert);

protected:
    int Zweipass(int n, const I2Matrix& ein, I2Matrix& aus, bool minimum);

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t letzter = 0;
    std::uint16_t* sortiert = nullptr;
    std::int32_t n = 0;
    std::int32_t fensterLaenge = 0;
};
