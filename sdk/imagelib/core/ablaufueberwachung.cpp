/*
 * Turns sub-steps into whole steps, carries the remainder in pending and passes progress to the
 * callback that mode selects. Weiter and Fertig update the counters first and report through Melde
 * afterwards, so when Melde throws id the counters already include the step that was being
 * reported.
 */
#include "ablaufueberwachung.h"

#include <algorithm>

int AblaufUeberwachung::Reset()
{
    pending = 0;
    done = 0;
    return 1;
}

int AblaufUeberwachung::Weiter(std::int32_t n)
{
    // A divisor below 1 counts no whole steps rather than dividing by zero.
    const std::int64_t sum = std::int64_t{pending} + n;
    // With divisor 1000, 900 pending and n = 250, the sum 1150 gives one step and leaves 150
    // pending.
    const std::int64_t steps = divisor > 0 ? sum / divisor : 0;
    pending = static_cast<std::int32_t>(divisor > 0 ? sum % divisor : std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    done = static_cast<std::int32_t>(std::min<std::int64_t>(done + steps, total));
    if (mode == 0 || steps == 0)
        return 1;
    Melde();
    return 1;
}

int AblaufUeberwachung::SetzeTeiler(std::int32_t newDivisor)
{
    // Keeps the share of a step already done: 500 pending of 1000 become 100 of 200. The product
    // is formed in 64 bits so that it cannot overflow.
    if (divisor != 0)
        pending = static_cast<std::int32_t>(std::int64_t{newDivisor} * pending / divisor);
    divisor = newDivisor;
    return 1;
}

int AblaufUeberwachung::Fertig()
{
    // A run that Weiter has already brought to total is not reported a second time.
    const bool missing = done < total;
    if (missing)
        done = total;
    if (mode == 0 || !missing)
        return 1;
    Melde();
    return 1;
}

void AblaufUeberwachung::Melde()
{
    // An interval below 1 never matches.
    if (interval < 1 || done % interval != 0)
        return;
    std::int32_t answer = 0;
    switch (mode) {
    case 1:
        answer = callback1 ? callback1(done, total) : 0;
        break;
    case 2:
        answer = callback2 ? callback2(done, total, intArgument) : 0;
        break;
    case 3:
        answer = callback3 ? callback3(done, total, pointerArgument) : 0;
        break;
    default:
        break;
    }
    if (answer != 0)
        throw std::int32_t{id};
}

int AblaufUeberwachung::SetzeRueckruf1(Rueckruf1 callback)
{
    callback1 = callback;
    // Callbacks of the other kinds stay stored but inactive; null switches reporting off,
    // whichever kind was active.
    mode = callback ? 1 : 0;
    return 0;
}

int AblaufUeberwachung::SetzeRueckruf2(Rueckruf2 callback)
{
    callback2 = callback;
    mode = callback ? 2 : 0;
    return 0;
}

int AblaufUeberwachung::SetzeRueckruf3(Rueckruf3 callback)
{
    callback3 = callback;
    mode = callback ? 3 : 0;
    return 0;
}
