/*
 * Fills the fixed logarithm and power tables at load time and hands out power tables for other
 * exponents, sharing a table while somebody still holds it.
 */
#include "tonemappingtabellen.h"

#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

double LogTabelle[kTabellenLaenge];
double PotenzTabelle[kTabellenLaenge];

namespace {

struct TabellenBeimLaden
{
    TabellenBeimLaden()
    {
        // A finite value in place of ln(0): minus infinity times a window mean of 0 would give NaN
        // in the local curve.
        LogTabelle[0] = -12.0;
        PotenzTabelle[0] = 0.001;
        for (int32_t i = 1; i < kTabellenLaenge; ++i) {
            LogTabelle[i] = std::log(static_cast<double>(i));
            PotenzTabelle[i] = static_cast<double>(i);
        }
    }
} tabellenBeimLaden;

} // namespace

namespace {

std::mutex registerSperre;
// Few exponents live at a time: a short list searched under the lock.
std::vector<std::pair<double, std::weak_ptr<const double>>> tabellenRegister;

} // namespace

PotenzTabellenHandle BerechnePotenzTabelle(double exponent)
{
    const double g = exponent > 0.0 ? exponent : 0.0;
    if (g == 1.0)
        return PotenzTabellenHandle(PotenzTabelle, [](const double*) {});
    std::lock_guard<std::mutex> sperre(registerSperre);
    PotenzTabellenHandle gefunden;
    for (auto it = tabellenRegister.begin(); it != tabellenRegister.end();) {
        if (it->second.expired()) {
            it = tabellenRegister.erase(it);
            continue;
        }
        // Handles are released without this lock, so the last one can vanish after the expired()
        // check. lock() then returns null and a new table is built.
        if (it->first == g)
            gefunden = it->second.lock();
        ++it;
    }
    if (gefunden)
        return gefunden;
    // Built under the lock, so a second thread asking for the same exponent waits and then finds
    // it.
    std::shared_ptr<double> tabelle(new double[kTabellenLaenge], std::default_delete<double[]>());
    double* t = tabelle.get();
    t[0] = std::pow(0.001, g);
    for (int32_t i = 1; i < kTabellenLaenge; ++i)
        t[i] = std::pow(static_cast<double>(i), g);
    PotenzTabellenHandle handle(std::move(tabelle));
    // Registered as a weak reference, so the registry itself keeps no table alive.
    tabellenRegister.emplace_back(g, handle);
    return handle;
}

const double* InitialisierePotenzTabelle()
{
    return PotenzTabelle;
}

const double* InitialisiereLogTabelle()
{
    return LogTabelle;
}
