/*
 * Picks the conversion by the variant's exact type and checks text before building a colour from
 * it.
 */
#include "mvcolorvalue.h"

QColor colorFromVariant(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.userType() == QMetaType::QString) {
        const QString text = value.toString();
        return QColor::isValidColor(text) ? QColor(text) : QColor();
    }
    return QColor();
}
