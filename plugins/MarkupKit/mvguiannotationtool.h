#pragma once

#include "mvguiannotationtoolui.h"

#include <QWidget>

class QColorDialog;
class RkGsObject;

// The annotation tool's panel: colour, line width, font size and style of new annotations, or
// of the selected ones. A value is stored as the default only while nothing is selected; the
// panel's signal goes out in any case, so the manipulators restyle their selected objects.
class MvGuiAnnotationTool : public QWidget, public MvGuiAnnotationToolUi
{
    Q_OBJECT
public:
    explicit MvGuiAnnotationTool(QWidget* parent = nullptr);
    ~MvGuiAnnotationTool() override;

    QColorDialog* colorDialog() const { return m_colorDialog; }

    void loadSettings(bool reset);
    void resetToDefaults();
    void updateColorButton();

    // Font style codes: 0 normal, 1 bold, 2 italic, 3 bold italic.
    static QFont fontWithStyle(QFont font, int code);
    static int styleCodeOf(const QFont& font);

signals:
    void signalStyleChanged(int);
    void signalSizeChanged(int);
    void signalWidthChanged(int);
    void signalColorChanged(const QColor&);

public slots:
    void slotFontStyleChanged(int aStyle);
    void slotFontSizeChanged(int aSize);
    void slotWidthChanged(int aWidth);
    void slotColorChanged(const QColor& aColor);
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotProfileChanged();

private:
    // Writes the key of the group "Annotations" unless the editor has a selection.
    void storeDefault(const QString& key, const QVariant& value);

    QColorDialog* m_colorDialog;
};
