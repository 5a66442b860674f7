#include "mvsvgtoolicon.h"

#include "mvscale.h"

#include <QPixmap>

QIcon buildSvgIcon(double factor, const QString& id, int width, const QList<MvSvgIconPart>& parts)
{
    return buildSvgIconFrom(QStringLiteral(":/morvaleresources/"), factor, id, width, parts);
}

QIcon buildSvgIconFrom(const QString& folder, double factor, const QString& id, int width,
                       const QList<MvSvgIconPart>& parts)
{
    const QSize size = scaleSize(QSize(width, 24), factor);
    QIcon icon;
    for (const MvSvgIconPart& part : parts) {
        const QPixmap picture(QStringLiteral("%1%2-%3.svg").arg(folder, id, QLatin1String(part.file)));
        if (picture.isNull())
            continue;
        icon.addPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), part.mode, part.state);
    }
    return icon;
}

QIcon buildSvgToolIcon(double factor, const QString& id, int width)
{
    static const QList<MvSvgIconPart> parts = {
        {"deactive", QIcon::Disabled, QIcon::Off},
        {"deactive", QIcon::Disabled, QIcon::On},
        {"normal", QIcon::Normal, QIcon::Off},
        {"active", QIcon::Normal, QIcon::On},
        {"active", QIcon::Active, QIcon::On},
        {"hover", QIcon::Active, QIcon::Off},
    };
    return buildSvgIcon(factor, id, width, parts);
}
