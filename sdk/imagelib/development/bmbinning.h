#pragma once
// Binning of Bayer mosaics whose lines were summed or averaged n at a time on the sensor:
// unmixes the colours that the line binning mixed and takes a block only every n or 2n
// columns, optionally stepping around defective columns by a step table.
//
// Every operation checks the phase (0 to 3) and that each block it reads and each pixel it
// writes lie inside the images; otherwise it writes nothing and returns 1. The plane
// operations take three planes of one size.

#include <cstdint>
#include <vector>

struct I2Matrix;

class BMBinning
{
public:
    static constexpr int TabellenLaenge = 2222;

    BMBinning() = default;
    BMBinning(const BMBinning&) = delete;
    BMBinning& operator=(const BMBinning&) = delete;
    virtual ~BMBinning() = default;

    // aus (packed, ein.columns / sx per row) = every sx-th column of every sy-th row; 1 when
    // both steps are 1 or less.
    virtual int Abtasten(const I2Matrix& ein, I2Matrix& aus, int sx, int sy);
    // Truncated mean of m rows per output row; 1 for an even m or m < 2.
    virtual int ZeilenMittelung(const I2Matrix& ein, I2Matrix& aus, int m);
    // Bayer output by the unmixing mode, one block every 2n columns.
    virtual int EntmischungBayer(const I2Matrix& ein, I2Matrix& aus, int phase);
    // One three-colour value per 2 x 2 output block.
    virtual int BinningRGBBlock(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase);
    // One three-colour value per output pixel from the block at (y, n x); last row copied.
    virtual int BinningRGB(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase);
    virtual int BinningRGBBlockMitSpalten(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot,
                                          int phase);
    virtual int BinningRGBMitSpalten(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase);
    // Bayer output by pair unmixing of adjacent columns every 2n columns.
    virtual int BinningBayer(const I2Matrix& ein, I2Matrix& aus, int phase);
    virtual int BinningBayerMitSpalten(const I2Matrix& ein, I2Matrix& aus, int phase);
    // Full-size three-colour planes; last row and column copied.
    virtual int EntmischungRGB(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase);

    void SetzeBinning(int n);
    int HoleBinning() const { return n_; }
    void SetzeTabellenModus(int modus);
    // Defective columns in ascending order (a double column gives c and c + 1).
    void SetzeSpalten(const std::vector<std::int32_t>& spalten);
    void ErstelleSchrittTabelle(int s);

    // Per column of a 2 x 2 block: (k + 1) t - k u and (k + 1) u - k t, k = n / 2.
    void EntmischePaar(int oben, int unten, std::uint16_t& obenAus, std::uint16_t& untenAus) const;
    // (G_B, blue, red, G_R) -> n times green, blue, red.
    void EntmischeDreiFarben(int a, int b, int c, int d, int& gruen, int& blau, int& rot) const;

    const std::vector<std::int16_t>& Schritttabelle() const { return tabelle_; }

    int entmischungsModus = 3;
    int maximum = 0x3fff;

private:
    struct Spaltenfolge;
    void Neuaufbau();
    int ZweiN() const;
    // Calls lauf with the three-colour kernel of the current n.
    template <class Lauf>
    int MitKern(Lauf lauf) const;
    void WaehleModus(int modus);
    Spaltenfolge Folge(int schritt, bool mitTabelle) const;
    int BayerPaare(const I2Matrix& ein, I2Matrix& aus, int phase, bool mitTabelle);
    int RGBBloecke(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase, bool mitTabelle);
    int RGBPixel(const I2Matrix& ein, I2Matrix& blau, I2Matrix& gruen, I2Matrix& rot, int phase, bool mitTabelle,
                 int schritt);

    int n_ = 5;
    int tabellenModus_ = 1;
    std::vector<std::int16_t> tabelle_;
    std::vector<std::int32_t> spalten_;
    bool spaltenGesetzt_ = false;
};
