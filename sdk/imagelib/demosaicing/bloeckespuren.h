#pragma once
// The D line's block walk in vector lanes (see zeilenspuren.h): groups of eight blocks,
// built for AVX2 where that set is active, the rest of each block row one by one.

#include "bmfarbinterpolationd000.h"
#include "core/zeilenspuren.h"

template <class G, class F>
void BMFarbinterpolationD000::BloeckeSpuren(const G& gruppe, const F& block, bool spuren)
{
    if (!spuren || !spuren::Aktiv()) {
        Bloecke(block);
        return;
    }
    spuren::MitBefehlssatz([&]() __attribute__((always_inline)) { BloeckeInGruppen<spuren::kSpuren>(gruppe, block); });
}
