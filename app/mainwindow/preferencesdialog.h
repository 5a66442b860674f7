#pragma once

#include "irkexclusivedevicecontroler.h"

#include <QDialog>

class QFrame;
class QListWidget;
class QStackedLayout;
class iMvAcquisitionHost;
class iMvCameraHeader;

// The one dialog that hosts the preferences pages of the page plug-ins. While open it keeps a
// copy of the working profile in "tempsettings.ini", so that Cancel puts every setting back, and
// holds the camera exclusively. A page may lock it during a long operation. GUI thread only.
class PreferencesDialog : public QDialog, public iRkExclusiveDeviceControler
{
    Q_OBJECT
    Q_PROPERTY(bool preventUserActions READ preventUserActions WRITE setPreventUserActions)

public:
    // The host clears the image objects; the header shows the camera state while the dialog is open.
    PreferencesDialog(iMvAcquisitionHost* host, iMvCameraHeader* header);
    ~PreferencesDialog() override;

    QListWidget* pageList() const { return m_pageList; }
    QStackedLayout* pageStack() const { return m_pageStack; }

    bool preventUserActions() const { return m_preventUserActions; }
    void setPreventUserActions(bool prevent) { m_preventUserActions = prevent; }

    // Shows the dialog when the camera's exclusive control is granted; otherwise nothing happens.
    void requestAndShow();
    void storeProfileInTemp();
    // True when the working profile holds the copy's values again.
    bool restoreProfileFromTemp();
    static QString tempFilePath();

public slots:
    void accept() override;
    void reject() override;
    void slotSetCurrentIndex(int index);
    void slotCameraStateChanged(int aState);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitPages();
    void buildLayout();
    void disconnectCameraState();

    QListWidget* m_pageList = nullptr;
    QFrame* m_pageFrame = nullptr;
    int m_designedListWidth = 0;
    int m_designedFrameWidth = 0;
    QStackedLayout* m_pageStack = nullptr;
    iMvAcquisitionHost* m_host;
    iMvCameraHeader* m_header;
    QMetaObject::Connection m_cameraState;
    bool m_storedInTemp = false;
    bool m_preventUserActions = false;
};
