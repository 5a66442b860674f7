#pragma once

class MvToolBase;

// While the kernel image shows a buddy image the tool is disabled (not deactivated) and the flag
// set; when the buddy goes, only a tool this rule disabled comes back.
void applyBuddyRule(MvToolBase* tool, bool& disabledByBuddy);
