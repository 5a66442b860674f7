#include "guilookconstants.h"

#include <QFile>

namespace {

const char kToolTipStyle[] = "QToolTip {color: rgb(255, 255, 255); background-color: rgb(0, 0, 0); border: 0px; }";
const char kFlatStyle[] = "QToolButton {border: 0px solid rgb(49, 49, 49); border-radius: 0px; ";
const char kArrowDownStyle[] = "QToolButton {background: rgb(49,49,49); border: 0px solid rgb(49, 49, 49); "
                               "border-radius: 0px; height: 12px; padding-top: 1px; margin: 0px; }";
const char kArrowUpStyle[] = "QToolButton {background: rgb(49,49,49); border: 0px solid rgb(49, 49, 49); "
                             "border-radius: 0px; height: 12px; padding-bottom: 1px; margin: 0px; }";

QString withToolTip(const QString& style)
{
    return style + QLatin1String(kToolTipStyle);
}

QString buildYear()
{
    return QString::fromLatin1(__DATE__).right(4);
}

} // namespace

GuiLookConstants* GuiLookConstants::getInstance()
{
    static GuiLookConstants theInstance;
    return &theInstance;
}

GuiLookConstants::GuiLookConstants()
    : m_mainFont(QStringLiteral("Segoe UI"), 12), m_applicationFont(QStringLiteral("Segoe UI"))
{
    m_aboutText = QStringLiteral("Copyright \u00a9 ") + buildYear() + QStringLiteral(" Veltrona GmbH");
    QFile sheet(QStringLiteral(":/morvaleresources/StyleSheets.qss"));
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        m_styleSheet = QString::fromUtf8(sheet.readAll());
}

QString GuiLookConstants::getFlatButtonStyle() const
{
    return withToolTip(QLatin1String(kFlatStyle) + QLatin1String("}"));
}

QString GuiLookConstants::getArrowRightButtonStyle() const
{
    return withToolTip(QLatin1String(kFlatStyle) +
                       QLatin1String("margin-left: 4px; margin-right: 0px; margin-top: 0px; margin-bottom: 0px; }"));
}

QString GuiLookConstants::getArrowLeftButtonStyle() const
{
    return withToolTip(QLatin1String(kFlatStyle) +
                       QLatin1String("margin-right: 4px; margin-left: 0px; margin-top: 0px; margin-bottom: 0px; }"));
}

QString GuiLookConstants::getArrowDownButtonStyle() const
{
    return withToolTip(QLatin1String(kArrowDownStyle));
}

QString GuiLookConstants::getArrowUpButtonStyle() const
{
    return withToolTip(QLatin1String(kArrowUpStyle));
}

QList<int> splitMilliseconds(int ms)
{
    const int rest = ms % 3600000;
    return {ms / 3600000, rest / 60000, rest % 60000 / 1000, rest % 60000 % 1000};
}
