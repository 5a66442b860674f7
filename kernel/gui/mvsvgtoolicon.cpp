#include "mvsvgtoolicon.h"

#include "mvscale.h"

#include <QPixmap>

QIcon buildSvgToolIcon(double factor, const QString& id, int width)
{
    struct Entry {
        const char* file;
        QIcon::Mode mode;
        QIcon::State state;
    };
    static const Entry entries[] = {
        {"deactive", QIcon::Disabled, QIcon::Off},
        {"deactive", QIcon::Disabled, QIcon::On},
        {"normal", QIcon::Normal, QIcon::Off},
        {"active", QIcon::Normal, QIcon::On},
        {"active", QIcon::Active, QIcon::On},
        {"hover", QIcon::Active, QIcon::Off},
    };
    const QSize size = scaleSize(QSize(width, 24), factor);
    QIcon icon;
    for (const Entry& entry : entries) {
        const QPixmap picture(QStringLiteral(":/morvaleresources/%1-%2.svg").arg(id, QLatin1String(entry.file)));
        if (picture.isNull())
            continue;
        icon.addPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), entry.mode, entry.state);
    }
    return icon;
}
