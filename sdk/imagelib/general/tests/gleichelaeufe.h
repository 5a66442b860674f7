#pragma once
// Runs of a kernel held against its reference: each instruction set against the scalar choice,
// and four workers against one.

#include "core/befehlssatz.h"
#include "general/tests/vierarbeiter.h"

#include <gtest/gtest.h>

#include <string>

namespace testhilfe
{

// lauf(satz) with each vector set the processor runs equals lauf(Befehlssatz::Skalar); melde()
// names the case in a failure. The best set again after.
template <class Lauf, class Melde>
void WieSkalar(const Lauf& lauf, const Melde& melde)
{
    SetzeBefehlssatz(Befehlssatz::Skalar);
    const auto skalar = lauf(Befehlssatz::Skalar);
    for (Befehlssatz satz : {Befehlssatz::Sse2, Befehlssatz::Avx2})
    {
        if (SetzeBefehlssatz(satz) != satz)
            continue;
        EXPECT_TRUE(lauf(satz) == skalar) << melde() << " instruction set " << static_cast<int>(satz);
    }
    SetzeBefehlssatz(BesterBefehlssatz());
}

// lauf(satz) on four workers with each set, the scalar choice included, equals lauf on one
// worker with the scalar choice.
template <class Lauf, class Melde>
void VierArbeiterWieEiner(const Lauf& lauf, const Melde& melde)
{
    SetzeBefehlssatz(Befehlssatz::Skalar);
    auto referenz = [&] {
        const EinArbeiter einer;
        return lauf(Befehlssatz::Skalar);
    }();
    const VierArbeiter vier;
    for (Befehlssatz satz : {Befehlssatz::Skalar, Befehlssatz::Sse2, Befehlssatz::Avx2})
    {
        if (SetzeBefehlssatz(satz) != satz)
            continue;
        EXPECT_TRUE(lauf(satz) == referenz) << melde() << " instruction set " << static_cast<int>(satz);
    }
    SetzeBefehlssatz(BesterBefehlssatz());
}

}  // namespace testhilfe
