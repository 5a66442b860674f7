#pragma once

#include "scenetestenv.h"
#include "scenetesttypes.h"

#include <QEvent>
#include <QPointF>
#include <QVariant>

class MvGsManipArrow;
class MvGsManipText;
class MvGuiAnnotationTool;
class MvMarkupKit;
class MvToolBase;
class RkGsManipulator;
class RkKernelObjectData;
class TestMainWindow;

namespace markupkittest {

// Type registration is process-wide: one plug-in per test program, created as the program does.
struct World {
    TestMainWindow* window;
    MvMarkupKit* plugin;
};
World& world();

// The scene fixture with a fresh profile, the plug-in's tool enabled on a still image and nothing
// drawn; the tool is switched off and every annotation removed afterwards.
class AnnotationTest : public scenetest::SceneTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    bool mouse(RkGsManipulator* tool, QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton);
    void hoverMove(RkGsManipulator* tool, const QPointF& at);
    // Kernel object and one of its parameters at the current frame (invalid when there is none).
    static const RkKernelObjectData* object(int type, int index);
    static QVariant param(int type, int index, const char* name);
    static int objectCount(int type);
    static void loadMedium(int type, int fileFormat = 0);

    MvMarkupKit* plugin = nullptr;
    MvToolBase* tool = nullptr;
    MvGuiAnnotationTool* panel = nullptr;
    MvGsManipArrow* arrows = nullptr;
    MvGsManipText* texts = nullptr;
    scenetest::TestManipulator* pointer = nullptr;
};

QVariant groupValue(const QString& key);
void setGroupValue(const QString& key, const QVariant& value);

} // namespace markupkittest
