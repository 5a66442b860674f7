/*
 * Turns the three balance values into gains in block 4000, using the limits read from block 4001,
 * and skips the work while neither the balances nor the brightness flag have changed since the
 * last call.
 */
#include "processing/filter/filtercolorbalance.h"

#include "processing/processingparametervalues.h"

#include <cmath>

namespace {

// The balance of one colour as a gain: d is the limit factor for the balance's sign.
double gainOf(double balance, double limit)
{
    if (balance == 0.0)
        return 1.0;
    // Balance 1 with limit 3 gives t = 0.5 and gain 3, balance -1 gives 1/3. The absolute value
    // makes a limit of 1/3 act like 3.
    const double t = std::fabs((limit - 1.0) / (limit + 1.0)) * balance;
    return (1.0 + t) / (1.0 - t);
}

} // namespace

FilterColorBalance::FilterColorBalance(ImageProcessingInterface* adapter) : ProcessingFilter("ColorBalance", adapter)
{
}

int32_t FilterColorBalance::detect(int32_t&)
{
    return 0;
}

int32_t FilterColorBalance::apply(const ProcessingParameterValues& values, int32_t, InternImage*)
{
    const double* balance = values.state.colorBalance;
    const bool keep = values.state.colorBalKeepBrightness;
    if (m_lastValid && balance[0] == m_lastBalance[0] && balance[1] == m_lastBalance[1]
        && balance[2] == m_lastBalance[2] && keep == m_lastKeepBrightness)
        return 0;
    Parameters limits;
    if (read(Target::Block, 4001, limits)) {
        edit(Target::Block, 4000, [&](Parameters& block) {
            for (int i = 0; i < 3; ++i) {
                // Limits lie in pairs per colour, the negative side first.
                const double limit = balance[i] < 0 ? limits.doubles[2 * i] : limits.doubles[2 * i + 1];
                block.doubles[7 + i] = gainOf(balance[i], limit);
            }
            block.ints[14] = keep ? 0 : 1;
        });
    }
    for (int i = 0; i < 3; ++i)
        m_lastBalance[i] = balance[i];
    m_lastKeepBrightness = keep;
    m_lastValid = true;
    return 0;
}
