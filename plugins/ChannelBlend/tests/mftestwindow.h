#pragma once
// The test main window with what the multi-fluorescence controller asks of the program's window:
// a main layout with the workspace view, the camera button, the frame-rate label and a
// preferences dialog.
#include "testmainwindow.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

class MfTestWindow : public TestMainWindow
{
public:
    MfTestWindow()
    {
        m_layout = new QHBoxLayout(centralWidget());
        m_view = new QGraphicsView(&m_scene, centralWidget());
        m_layout->addWidget(m_view);
        m_button = new QToolButton(this);
        m_fps = new QLabel(this);
        m_preferences = new QWidget(this);
    }

    QBoxLayout* getMainLayout() override { return m_layout; }
    QGraphicsView* getGraphicsView() override { return m_view; }
    QLabel* getLiveFpsLabel() override { return m_fps; }
    QToolButton* getCameraCtrlButton() override { return m_button; }
    QWidget* getPreferencesDialog() override { return m_preferences; }

private:
    QGraphicsScene m_scene;
    QHBoxLayout* m_layout;
    QGraphicsView* m_view;
    QToolButton* m_button;
    QLabel* m_fps;
    QWidget* m_preferences;
};
