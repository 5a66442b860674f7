#pragma once

#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

// The main program's look in one place: fonts, sizes, tool-button styles, the application style
// sheet and the about-box credit line.
class GuiLookConstants
{
public:
    // Created by the first caller; lives until the process ends.
    static GuiLookConstants* getInstance();

    QFont getMainFont() const { return m_mainFont; }
    QFont getApplicationFont() const { return m_applicationFont; }
    QSize getMainWindowMinimumSize() const { return QSize(800, 600); }
    // Multiplied by the scale factor where it is used.
    int getHeaderHeight() const { return 41; }
    int getHeaderButtonWidth() const { return 108; }
    int getHeaderButtonHeight() const { return 24; }
    int getToolBarStripWidth() const { return 16; }
    QString getFlatButtonStyle() const;
    QString getArrowRightButtonStyle() const;
    QString getArrowLeftButtonStyle() const;
    QString getArrowDownButtonStyle() const;
    QString getArrowUpButtonStyle() const;
    QString getStyleSheet() const { return m_styleSheet; }
    QString getAboutText() const { return m_aboutText; }

private:
    GuiLookConstants();

    QFont m_mainFont;
    QFont m_applicationFont;
    QString m_styleSheet;
    QString m_aboutText;
};

// Hours, minutes, seconds and milliseconds of a time span.
QList<int> splitMilliseconds(int ms);
