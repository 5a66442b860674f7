#include "mvpixelratio.h"

void registerPixelAspectType()
{
    // Qt's own registration of the template also registers the pair-variant conversion.
    static const int id = qRegisterMetaType<QPair<int, int>>("QPair<int,int>");
    (void)id;
}

QPair<int, int> pixelAspectFrom(const QVariant& value)
{
    registerPixelAspectType();
    if (value.canConvert<QPair<int, int>>())
        return value.value<QPair<int, int>>();
    const QVariantList list = value.toList();
    if (list.size() == 2)
        return qMakePair(list[0].toInt(), list[1].toInt());
    return qMakePair(0, 0);
}
