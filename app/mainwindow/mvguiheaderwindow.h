#pragma once

#include "imvcameraheader.h"
#include "mvguiheaderwindowform.h"

#include <QIcon>
#include <QWidget>

class MvGsManipPointer;
class MvRkGsManipZoom;
class MvRkGsView;
class QUndoStack;

// The strip above the image: the tool button (selection or zoom), the record/stop/live button the
// camera handler drives, the fit/1:1 button and the live, recording and offline pages. It owns
// the workspace's pointer and zoom manipulators and shows the scene editor's zoom.
class MvGuiHeaderWindow : public QWidget, public iMvCameraHeader
{
    Q_OBJECT

public:
    MvGuiHeaderWindow(MvRkGsView* view, QUndoStack* undoStack, QWidget* parent);
    ~MvGuiHeaderWindow() override;

    // Before the preferences open: a fitted image is fitted again, 1:1 stays, any other zoom fits.
    void refreshZoomMode();

    // The form's widgets, for the main window's accessors and the camera handler.
    MvGuiHeaderWindowForm& form() { return m_form; }
    MvGsManipPointer* pointerManipulator() const { return m_pointer; }
    MvRkGsManipZoom* zoomManipulator() const { return m_zoom; }
    bool isPointerActive() const { return m_pointerActive; }
    QIcon magnifierIcon() const { return m_magnifierIcon; }
    QIcon handIcon() const { return m_handIcon; }
    QIcon pointerIcon() const { return m_pointerIcon; }
    QIcon oneToOneIcon() const { return m_oneToOneIcon; }
    QIcon fitIcon() const { return m_fitIcon; }

    QToolButton* recStopLiveButton() const override { return m_form.m_recStopLiveButton; }
    QStackedWidget* stateStack() const override { return m_form.theStWStack; }
    QWidget* liveWidget() const override { return m_form.theLiveWidget; }
    QWidget* recWidget() const override { return m_form.theRecWidget; }
    QWidget* offLineWidget() const override { return m_form.theOffLineWidget; }
    QLabel* recLabel() const override { return m_form.theRecLabel; }
    QLabel* offLineLabel() const override { return m_form.theOffLineLabel; }
    QIcon recIcon() const override { return m_recIcon; }
    QIcon stopIcon() const override { return m_stopIcon; }
    QIcon liveIcon() const override { return m_liveIcon; }

public slots:
    void slotModeButtonClicked();
    void slotZoomModeButtonClicked();
    void slotEditorScaleChanged();

private:
    MvGuiHeaderWindowForm m_form;
    QIcon m_recIcon;
    QIcon m_stopIcon;
    QIcon m_liveIcon;
    QIcon m_magnifierIcon;
    QIcon m_handIcon;
    QIcon m_pointerIcon;
    QIcon m_oneToOneIcon;
    QIcon m_fitIcon;
    MvGsManipPointer* m_pointer = nullptr;
    MvRkGsManipZoom* m_zoom = nullptr;
    bool m_pointerActive = false;
};
