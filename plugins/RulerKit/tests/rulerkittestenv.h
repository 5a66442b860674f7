#pragma once

#include "scenetestenv.h"

#include <QEvent>
#include <QPointF>
#include <QVariant>

// The scene fixture with a fresh user profile per test.
class MvGsManipAngle;
class RkGsManipulator;
class MvGsManipDistance;
class MvGuiMeasurementTool;

namespace rulerkittest {

// Type registration is process-wide: one panel and one tool of each kind per test program.
struct Tools {
    MvGuiMeasurementTool* panel;
    MvGsManipDistance* distance;
    MvGsManipAngle* angle;
};
Tools& tools();

class PanelTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

void freshProfile();
// Sends a scene mouse event at the editor position to the tool; returns whether it was accepted.
bool sendMouse(RkGsManipulator* tool, QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton);
void sendHoverMove(RkGsManipulator* tool, const QPointF& at);
// A shown image with its limit rectangle and the medium's micrometres per pixel (invalid: none).
void setUmPerPixel(const QVariant& umPerPixel);
QVariant groupValue(const QString& key);
void setGroupValue(const QString& key, const QVariant& value);

} // namespace rulerkittest
