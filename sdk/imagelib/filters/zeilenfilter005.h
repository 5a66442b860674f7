#pragma once
// Weighted row and column window mean: the window sum of weight x sample divided by a
// normaliser image (rounded half up; the input sample where the normaliser is 0).

#include "zeilenfilter000.h"

class ZeilenFilter005 : public ZeilenFilter000
{
public:
    // Without normaliser and weights there is nothing to filter: both throw the int 8.
    int StartZeilen(int n, const I2Matrix* ein, I2Matrix* aus) override;
    int StartSpalten(int n, const I2Matrix* ein, I2Matrix* aus) override;
    int FilterZeile() override;
    int FilterSpalte() override;
    // Normaliser and weights must have the input's size (not checked). 1.
    virtual int StartZeilenGewichtet(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* normierer,
                                     const I2Matrix* gewichte);
    virtual int StartSpaltenGewichtet(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* normierer,
                                      const I2Matrix* gewichte);

    const I2Matrix* normiererBild = nullptr;
    const I2Matrix* gewichtsBild = nullptr;
    const std::uint16_t* normiererZeile = nullptr;
    const std::uint16_t* normiererSpalte = nullptr;
    const std::uint16_t* gewichtZeile = nullptr;
    const std::uint16_t* gewichtSpalte = nullptr;

private:
    void GewichteteLinie(const std::uint16_t* ein, std::uint16_t* aus, const std::uint16_t* normierer,
                         const std::uint16_t* gewichte, std::int64_t schritt, int laenge) const;
    void Vorbereiten(int n, const I2Matrix* ein, I2Matrix* aus, const I2Matrix* normierer, const I2Matrix* gewichte);
};
