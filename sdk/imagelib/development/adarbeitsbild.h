#pragma once
// Work image of the anisotropic diffusion with its 16-bit and double buffers, the diffusion
// half-steps in three arithmetics (double, 16-bit integer, flux table) and two layouts (a
// plain plane; the two green phases of a mosaic interleaved in one image), and the builder
// of the flux tables.

#include <cstdint>
#include <vector>

struct ADArbeitsbild
{
    ADArbeitsbild() = default;
    ADArbeitsbild(const ADArbeitsbild&) = delete;
    ADArbeitsbild& operator=(const ADArbeitsbild&) = delete;

    // Keeps everything when both buffers exist with the same sizes; else new buffers (the
    // 16-bit one cleared) when mitPuffern.
    void Erzeuge(int spalten, int zeilen, int zeilenabstand, bool mitPuffern);
    void Belege16();
    void BelegeDouble();
    void Freigabe16();
    void FreigabeDouble();
    void Zerstoere();
    void KopiereEin(const std::uint16_t* quelle);
    // Nothing when a buffer is missing. To 16 bits: 0 below 0, else min(m, v) + 0.5 truncated.
    void NachDouble();
    void Nach16(int maximum);

    // Plane: first half-step over eight neighbours at distance c, second over the four
    // diagonal ones at distance 1. Gruen: the interleaved green image (columns 2c apart in
    // the first half-step); the second half-step by the green at origin (1 or 0).
    static void Halbschritt1(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt1Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt1Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c);
    static void Halbschritt2(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c);
    static void Halbschritt1Gruen(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt1GruenGanzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt1GruenTabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c);
    static void Halbschritt2Gruen1(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Gruen1Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Gruen1Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c);
    static void Halbschritt2Gruen0(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Gruen0Ganzzahl(const ADArbeitsbild& q, ADArbeitsbild& z, double lambda, double b, int c);
    static void Halbschritt2Gruen0Tabelle(const ADArbeitsbild& q, ADArbeitsbild& z, const std::vector<int>& t, int c);

    bool extern_ = false;
    int spalten = 1;
    int zeilen = 1;
    int erzeugt = 1;
    int zeilenabstand = 1;
    std::uint16_t* p16 = nullptr;
    double* pd = nullptr;
    int anzahl = 1;

private:
    std::vector<std::uint16_t> eigen16_;
    std::vector<double> eigenDouble_;
};

// Mode 0: edge table of distance c s and diagonal table of distance c s sqrt 2, weight
// lambda / 2 (131072 entries); mode 2: one table of distance c s sqrt 2, weight lambda; mode
// 1: one table of distance c s, weight lambda. Entry k holds the flux of the difference k
// mod 65536, in units of 1/65536. A table of the right size is refilled in place.
void ErzeugeFlussTabelle(std::vector<int>& tabelle, double lambda, double kappa, int modus, int c, double s);
