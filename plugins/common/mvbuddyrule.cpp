/*
 * Compares the buddy state of the current kernel image with the tool's state and switches the tool
 * when needed.
 */
#include "mvbuddyrule.h"

#include "irkkernelimage.h"
#include "mvtoolbase.h"
#include "rkkerneldata.h"

void applyBuddyRule(MvToolBase* tool, bool& disabledByBuddy)
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image || !tool)
        return;
    // A tool that was already disabled leaves the flag untouched, so the branch below will not
    // enable it later.
    if (image->isBuddyImage() && tool->isEnabled()) {
        tool->setEnabled(false, false);
        disabledByBuddy = true;
    } else if (!image->isBuddyImage() && disabledByBuddy) {
        tool->setEnabled(true, false);
        disabledByBuddy = false;
    }
}
