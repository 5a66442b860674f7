/*
 * Implements a running median, a binomial smoothing, a box mean and a circular autocorrelation
 * over int arrays. Each Run keeps its working data in locals. The first three read ein again after
 * they have begun to write aus, so the two arrays must not overlap. Bad lengths leave aus
 * untouched, except in the box mean, which throws.
 */
#include "vektorfilter000.h"

#include <algorithm>
#include <vector>

void VektorMeanFilter000::Run(int fenster, int anzahl, const int* ein, int* aus) const
{
    // A window of one would leave the first output nothing to read.
    if (fenster < 2 || anzahl < fenster || !ein || !aus)
        return;
    // For fenster 5 vor is 2 and nach is 3, so output 4 is the median of ein[1] to ein[5]. The
    // first output sees only the first vor values.
    const int vor = fenster / 2;
    const int nach = fenster - vor;
    // One sorted window: output k reads ein[k - nach .. k + vor - 1] (clipped to the array).
    std::vector<int> fensterWerte;
    fensterWerte.reserve(size_t(fenster) + 1);
    fensterWerte.assign(ein, ein + vor);
    std::sort(fensterWerte.begin(), fensterWerte.end());
    for (int k = 0; k < anzahl; ++k) {
        // With an even count this takes the upper of the two middle values: 1 and 5 give 5.
        aus[k] = fensterWerte[fensterWerte.size() / 2];
        if (k + vor < anzahl) {
            const int neu = ein[k + vor];
            // Equal values go before the ones already there.
            fensterWerte.insert(std::lower_bound(fensterWerte.begin(), fensterWerte.end(), neu), neu);
        }
        const int alt = k - nach;
        if (alt >= 0)
            fensterWerte.erase(std::lower_bound(fensterWerte.begin(), fensterWerte.end(), ein[alt]));
    }
}

void VektorGaussFilter000::Run(int ordnung, int anzahl, const int* ein, int* aus) const
{
    const int n = ordnung;
    if (n < 1 || anzahl < n + 2 || !ein || !aus)
        return;
    // Two alternating rows of the cascade: p the previous, q the one written next.
    std::vector<int> zeilen(2 * size_t(2 * n + 1), 0);
    int* p = zeilen.data();
    int* q = p + 2 * n + 1;
    p[0] = ein[0];
    for (int k = 1; k <= n; ++k) {
        q[0] = (ein[k - 1] + ein[k]) >> 1;
        for (int j = 0; j <= 2 * k - 3; ++j)
            q[j + 1] = (q[j] + p[j]) >> 1;
        q[2 * k - 1] = q[2 * k - 2];
        std::swap(p, q);
    }
    aus[0] = q[0];
    // The right end mirrors the inputs without repeating the last one.
    const auto eingabe = [ein, anzahl](int t) { return t < anzahl ? ein[t] : ein[2 * (anzahl - 1) - t]; };
    for (int t = n + 1; t <= anzahl + n - 1; ++t) {
        // Each further entry halves once more, so q[2n - 1] carries 2n halvings. For order 1 and
        // inputs 4, 8, 16 the pair means are 6 and 12, and aus[1] becomes 9, the 1-2-1 mean.
        q[0] = (eingabe(t - 1) + eingabe(t)) >> 1;
        for (int j = 0; j <= 2 * n - 2; ++j)
            q[j + 1] = (q[j] + p[j]) >> 1;
        aus[t - n] = q[2 * n - 1];
        std::swap(p, q);
    }
}

void VektorKastenFilter000::Run(int halbeBreite, int anzahl, const int* ein, int* aus) const
{
    const int n = halbeBreite;
    if (n < 1 || anzahl < 2 * n + 3)
        throw int(kLaengenFehler);
    const auto wert = [ein, anzahl](int i) {
        if (i < 0)
            return ein[-i];
        return i < anzahl ? ein[i] : ein[2 * (anzahl - 1) - i];
    };
    const int breite = 2 * n + 1;
    long long summe = 0;
    for (int i = -n; i <= n; ++i)
        summe += wert(i);
    for (int k = 0; k < anzahl; ++k) {
        // For n = 1 and 3, 6, 9, 12, 15 the first sum is 6 + 3 + 6 = 15, giving 5; then 9 enters,
        // the mirrored 6 leaves, and 18 gives 6.
        aus[k] = int(summe / breite);
        summe += wert(k + n + 1) - wert(k - n);
    }
}

void VektorAutokorrelation000::Run(int anzahl, const int* ein, int* aus) const
{
    if (anzahl < 1 || !ein || !aus)
        return;
    double summe = 0;
    for (int j = 0; j < anzahl; ++j)
        summe += ein[j];
    const double mittel = summe / anzahl;
    std::vector<double> abweichung(static_cast<size_t>(anzahl));
    for (int j = 0; j < anzahl; ++j)
        abweichung[size_t(j)] = ein[j] - mittel;
    const auto korrelation = [&](int i) {
        double c = 0;
        for (int j = 0; j < anzahl; ++j)
            c += abweichung[size_t((j + i) % anzahl)] * abweichung[size_t(j)];
        return c;
    };
    const double c0 = korrelation(0);
    aus[0] = 1000;
    // Constant input has c0 = 0 and reads 1000 at each lag instead of dividing by zero.
    for (int i = 1; i < anzahl; ++i)
        aus[i] = c0 > 0 ? int(korrelation(i) * 1000 / c0) : 1000;
}
