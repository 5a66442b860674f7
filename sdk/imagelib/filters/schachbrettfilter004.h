#pragma once
// SchachbrettFilter002 with kernel set B written out tap by tap (valid with set B only).

#include "schachbrettfilter002.h"

class SchachbrettFilter004 : public SchachbrettFilter002
{
public:
    // Set A, then set B, then the pointer table.
    SchachbrettFilter004();

    int KernFarbe(const std::uint16_t* p) override;
    int KernGegenfarbe(const std::uint16_t* p) override;
    int KernGruenHorizontal(const std::uint16_t* p) override;
    int KernGruenVertikal(const std::uint16_t* p) override;
    int FilterFarbzeile(const std::uint16_t* ein, std::uint16_t* aus) override;
    int FilterGegenfarbzeile(const std::uint16_t* ein, std::uint16_t* aus) override;
    // Points into the linear offsets: colour kernel 0-3 and 5-8, opposite 0-3, horizontal
    // green 0-5, vertical green 0-5. 0.
    virtual int InitZeiger();

private:
    const std::int32_t* zeiger[24] = {};
};
