/*
 * Checks that the plug-in survives when another manipulator already owns the arrow object type:
 * arrows stay unregistered and their button has no effect, while texts work as usual. The order
 * matters, since the squatter must be registered before world() supplies the built plug-in.
 */
#include "markupkittestenv.h"
#include "mvgsmaniparrow.h"
#include "mvgsmaniptext.h"
#include "mvguiannotationtool.h"
#include "mvmarkupkit.h"

#include "guitestenv.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"

#include <QToolButton>

namespace {

// Takes the arrow type before the plug-in is built.
class ArrowSquatter : public scenetest::TestManipulator
{
public:
    ArrowSquatter()
        : scenetest::TestManipulator(&scenetest::undoStack(), false)
    {
    }
    // Reporting the arrow's own type is what makes the later registration of the real arrow
    // manipulator collide.
    int getObjectType() override { return MvGsManipArrow::kObjectType; }
};

class Refusal : public scenetest::SceneTest
{
};

TEST_F(Refusal, TakenArrowTypeLeavesArrowsInertAndTextsWorking)
{
    guitest::freshProfile();
    auto* squatter = new ArrowSquatter();
    ASSERT_TRUE(RkKernelData::getInstance()->registerObjectType(squatter, MvGsManipArrow::kObjectType));
    markupkittest::World& world = markupkittest::world();
    MvGsManipArrow* arrows = world.plugin->arrowManipulator();
    MvGsManipText* texts = world.plugin->textManipulator();
    EXPECT_FALSE(arrows->isRegistered());
    // Without a registered text manipulator the remaining checks would say nothing about
    // independence, so the test stops here.
    ASSERT_TRUE(texts->isRegistered());

    editor->setManipulator(makeManipulator());
    MvGuiAnnotationTool* panel = world.plugin->panel();
    panel->theArrowButton->setChecked(true);
    EXPECT_NE(editor->getOverrideManipulator(), arrows) << "the arrow button is not connected";
    panel->theTextButton->setChecked(true);
    EXPECT_EQ(editor->getOverrideManipulator(), texts);
    panel->theTextButton->setChecked(false);
}

} // namespace
