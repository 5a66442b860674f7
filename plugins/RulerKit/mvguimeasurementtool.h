#pragma once

#include "mvguimeasurementtoolui.h"
#include "mvmeasurementunits.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QAction;
class QColorDialog;
class QMenu;
class RkGsObject;
class RkKernelObjectData;

// The measurement tool's panel: drawing settings for new measurements (group "Measurement"), the
// unit of shown values and the variants of the line, circle and angle tools. While objects are
// selected, changes go to the objects through the manipulators, not into the settings.
class MvGuiMeasurementTool : public QWidget
{
    Q_OBJECT
public:
    MvGuiMeasurementTool();
    ~MvGuiMeasurementTool() override;

    QColor getColor() const;
    int getLineWidth() const;
    int getFontSize() const;
    // The offered unit at the slider's position; 1000 beyond the list.
    int getUnitType() const;
    QString getUnitName(int code) const { return m_units.getUnitName(code); }

    void setColor(const QColor& color);
    void setLineWidth(int width);
    void setFontSize(int size);
    void setUnitType(int code);
    void setAllowedUnits(const QList<int>& units, bool area);
    const QList<int>& allowedUnits() const { return m_units.allowedUnits(); }
    bool areaUnits() const { return m_areaUnits; }

    double convertUmToUnit(double value, bool area, int& unit, QString& unitText,
                           const QList<int>& allowed = QList<int>()) const
    {
        return m_units.convertUmToUnit(value, area, unit, unitText, allowed);
    }
    QString formatUmValue(double value, bool area, int unit, const QList<int>& allowed = QList<int>()) const
    {
        return m_units.formatUmValue(value, area, unit, allowed);
    }

    void loadSettings(bool reset);

    // Read directly by the manipulators.
    int m_freehandType = 0;
    bool m_radiusMode = true;
    bool m_innerAngle = true;
    MvGuiMeasurementToolUi ui;

signals:
    void signalWidthChanged(int width);
    void signalUnitTypeChanged(int unit);
    void signalFontValueChanged(int size);
    void signalColorChanged(const QColor& color);

public slots:
    void slotLineWidthChanged(int width);
    void slotFontSizeChanged(int size);
    void slotColorChanged(const QColor& aColor);
    void slotRadiusTriggered(QAction* action);
    void slotFreehandTriggered(QAction* action);
    void slotAngleTriggered(QAction* action);
    void slotResetSettings();
    void slotUnitChanged(int position);
    void slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj);
    void slotObjectChangedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData);
    void slotProfileAboutToChange();
    void slotProfileChanged();

private:
    void buildIconsAndMenus(double factor);
    QMenu* buildMenu(QToolButton* button, const QStringList& ids, double factor);
    void updateColorButton();
    void showUnitText(int code);
    void writeSetting(const QString& key, const QVariant& value);
    static bool hasSelection();

    QColorDialog* m_colorDialog;
    MvMeasurementUnits m_units;
    bool m_areaUnits = false;
    QIcon m_lineIcons[4];
    QIcon m_radiusIcon, m_diameterIcon, m_angleIcon, m_outAngleIcon;
    QAction* m_diameterAction = nullptr;
    QAction* m_angleAction = nullptr;
    QList<QAction*> m_lineActions;
};
