#include "mvappstyle.h"

QPixmap MvAppStyle::generatedIconPixmap(QIcon::Mode iconMode, const QPixmap& pixmap, const QStyleOption* option) const
{
    if (iconMode == QIcon::Disabled)
        return pixmap;
    return QProxyStyle::generatedIconPixmap(iconMode, pixmap, option);
}
