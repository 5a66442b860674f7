#pragma once

#include "mvguistatusbarui.h"

#include <QColor>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QWidget>

class MvGsManipScaleRuler;
class MvGuiCustomStatBox;
class MvGuiMainWindowBase;
class MvPopUpCombo;
class QDomDocument;
class QDomElement;
class QLabel;
class QMimeData;
class QUndoStack;
class RkImage;

// The strip along the bottom of the main window: the user-text box, the device-set box, the
// objective box with its colour codes and the live scale bar with its length. It owns the scale
// bar's tool, starts the drag that puts a bar on the image, writes the description into saved
// packets and draws the info band into captured images. GUI thread only.
class MvGuiStatusBar : public QWidget
{
    Q_OBJECT

public:
    MvGuiStatusBar(QWidget* mainWindow, QUndoStack* undoStack);
    ~MvGuiStatusBar() override;

    MvGuiCustomStatBox* userTextBox() const { return m_userTextBox; }
    MvGuiCustomStatBox* deviceBox() const { return m_deviceBox; }
    MvPopUpCombo* magnificationBox() const { return m_magnificationBox; }
    QLabel* scaleBar() const { return m_form.theScaleBar; }
    QLabel* scaleValue() const { return m_form.theScaleValue; }
    QLabel* magnificationLabel() const { return m_form.magnificationLbl; }
    MvGsManipScaleRuler* scaleManipulator() const { return m_scaleManipulator; }
    const QMap<QString, QColor>& objectiveColors() const { return m_objectiveColors; }
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    // Takes the captured image; returns it unchanged, or a new image with the info band below it
    // (the captured image is then destroyed).
    RkImage* addInfoBand(RkImage* image);
    // What a drag of the scale bar carries: its length in image pixels, as decimal text.
    QMimeData* createScaleDragData() const;
    // The end of a drag of the scale bar onto the image.
    void scaleDragFinished();

    // The objective's icon resource, with "/" made "-" and the scaling suffix.
    static QString objectiveIconPath(const QString& objective, double factor);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slotMagnificationActivated(const QString& aName);
    void slotDeviceSelected(const QString& aName);
    void slotDeviceSetModified(int aFlags);
    void slotMetadataAboutToLoad(QDomElement& element);
    void slotMetadataAboutToSave(QDomDocument& doc, QDomElement& element);
    void slotUpdateScaleBar();
    void slotCurrentIndexChanged(const QString& aName);
    void slotSettingsValueSet(const QString& akey, const QVariant& aVal);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHelpTexts();
    // The help of the device-set box while it lists no set.
    static QString noDeviceHelp();
    void reloadDeviceList();
    void reloadObjectiveList();
    void showHelpText(const QString& text, int seconds);
    // One of the program's scaled icons.
    QPixmap icon(const QString& name) const;

    Ui_MvGuiStatusBarUi m_form;
    MvGuiCustomStatBox* m_userTextBox = nullptr;
    MvGuiCustomStatBox* m_deviceBox = nullptr;
    MvPopUpCombo* m_magnificationBox = nullptr;
    QString m_lastUserText;
    QMap<QString, QColor> m_objectiveColors;
    bool m_busy = false;
    QPoint m_pressPos;
    MvGsManipScaleRuler* m_scaleManipulator = nullptr;
    QWidget* m_mainWindow;
    double m_factor = 1.0;
};
