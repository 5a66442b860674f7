/*
 * Maps the active instruction set to a row-kernel table; AVX-512 shares the AVX2 one, and null
 * means none applies.
 */
#include "zeilenkerne.h"

#include "befehlssatz.h"

extern const ZeilenKerne kZeilenKerneSse2;
extern const ZeilenKerne kZeilenKerneAvx2;

const ZeilenKerne* SchnelleZeilenKerne()
{
    switch (AktiverBefehlssatz())
    {
    case Befehlssatz::Avx512:
    case Befehlssatz::Avx2: return &kZeilenKerneAvx2;
    case Befehlssatz::Sse2: return &kZeilenKerneSse2;
    default: return nullptr;
    }
}
