#include "paramtreefixture.h"

#include "gdi.h"
#include "win32clock.h"
#include "win32thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace paramtest;

LPARAM at(int x, int y) { return MAKELPARAM(x, y); }

class ParamTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.make());
        ASSERT_TRUE(tree.Create(PTREES_NOTIFY | WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, &owner, kTreeId));
    }

    // A top-level group "Camera" holding rows "Row 1" .. "Row n", expanded and painted.
    std::vector<CParamItem*> group(int rows, const char* caption = "Camera")
    {
        CParamItem* top = tree.InsertItem(new CountedItem(caption, &deleted));
        top->SetExpanded(true);
        std::vector<CParamItem*> made{top};
        for (int i = 1; i <= rows; ++i) {
            const std::string name = "Row " + std::to_string(i);
            made.push_back(tree.InsertItem(new CountedItem(name.c_str(), &deleted), top));
        }
        paint();
        return made;
    }
    void paint() { tree.ListWindow()->SendMessage(WM_PAINT); }
    CWnd& list() { return *tree.ListWindow(); }
    int rowY(int row) const { return row * 26 + 13; }
    CToolTipCtrl* tipControl() { return dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(tree.InfoTip().GetSafeHwnd())); }

    int deleted = 0;
    Owner owner;
    CParamTree tree;
};

TEST_F(ParamTree, InsertsUnderTheRootWithRunningIdsThatRestartAfterDeletingAll)
{
    CParamItem* a = tree.InsertItem(new CParamItem, nullptr);
    CParamItem* b = tree.InsertItem(new CParamItem);
    CParamItem* c = tree.InsertItem(new CParamItem, a);
    EXPECT_EQ(tree.InsertItem(nullptr), nullptr);
    EXPECT_EQ((std::vector<int>{a->ControlId(), b->ControlId(), c->ControlId()}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tree.RootItem()->FirstChild(), a);
    EXPECT_EQ(a->NextSibling(), b);
    EXPECT_EQ(c->Parent(), a);
    EXPECT_TRUE(a->IsTopLevel());
    EXPECT_FALSE(c->IsTopLevel());
    EXPECT_EQ(c->Owner(), &tree);
    EXPECT_EQ(owner.codes(), (std::vector<int>{PTREEN_INSERTED, PTREEN_INSERTED, PTREEN_INSERTED}));
    EXPECT_EQ(owner.notes[2].item, c);
    EXPECT_TRUE(tree.TakeModified());
    EXPECT_FALSE(tree.TakeModified());

    tree.DeleteAllItems();
    EXPECT_EQ(tree.RootItem()->FirstChild(), nullptr);
    EXPECT_FALSE(tree.TakeModified());
    EXPECT_EQ(tree.InsertItem(new CParamItem)->ControlId(), 1);
}

struct SplitterCase
{
    int asked;
    int kept;
};

class ParamTreeSplitter : public ParamTree, public ::testing::WithParamInterface<SplitterCase>
{
};

TEST_P(ParamTreeSplitter, StaysSixteenPixelsInsideTheTree)
{
    tree.SetSplitter(GetParam().asked);
    EXPECT_EQ(tree.Splitter(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Positions, ParamTreeSplitter,
                         ::testing::Values(SplitterCase{5, 16}, SplitterCase{295, 284}, SplitterCase{120, 120},
                                           SplitterCase{-40, 16}),
                         [](const auto& info) { return "At" + std::to_string(info.index); });

TEST_F(ParamTree, DeletingVetoKeepsTheItemButNotADescendantOfADeletedItem)
{
    auto rows = group(2);
    CParamItem* kept = rows[0];
    owner.replies[PTREEN_DELETING] = 1;
    tree.DeleteItem(kept);
    EXPECT_EQ(tree.RootItem()->FirstChild(), kept);
    EXPECT_EQ(kept->FirstChild(), rows[1]);
    EXPECT_EQ(deleted, 0);

    // Only the children veto: they are told, yet go with their parent.
    owner.vetoOnly = rows[1];
    owner.notes.clear();
    tree.DeleteItem(kept);
    EXPECT_EQ(tree.RootItem()->FirstChild(), nullptr);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(owner.codes(), (std::vector<int>{PTREEN_DELETING, PTREEN_DELETING, PTREEN_DELETING}));
}

TEST_F(ParamTree, WithoutTheNotifyStyleNothingIsSentAndNoVetoHolds)
{
    CParamTree quiet;
    ASSERT_TRUE(quiet.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, &owner, kTreeId));
    owner.replies[PTREEN_DELETING] = 1;
    CParamItem* item = quiet.InsertItem(new CountedItem("A", &deleted));
    EXPECT_EQ(quiet.Notify(PTREEN_EXPANDING, item), 0);
    quiet.DeleteItem(item);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ParamTree, CodesOutsideTheTableAreNotSent)
{
    for (int code : {PTREEN_CLICK, PTREEN_DBLCLICK, -1104, -1111, 0})
        EXPECT_EQ(tree.Notify(code, nullptr), 0) << code;
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ParamTree, DeletingTheFocusedItemOrAnAncestorLeavesNoFocus)
{
    auto rows = group(2);
    tree.SetFocusItem(rows[2]);
    tree.DeleteItem(rows[2]);
    EXPECT_EQ(tree.FocusItem(), nullptr);
    EXPECT_EQ(tree.ListedHead(), nullptr) << "nothing walks the deleted row before the next paint";

    paint();
    tree.SetFocusItem(rows[1]);
    tree.DeleteItem(rows[0]);
    EXPECT_EQ(tree.FocusItem(), nullptr);
    EXPECT_EQ(deleted, 3);
}

TEST_F(ParamTree, PaintListsVisibleRowsInOrderAndPlacesThem)
{
    auto rows = group(3);
    CParamItem* collapsed = tree.InsertItem(new CountedItem("Closed"));
    tree.InsertItem(new CountedItem("Inside"), collapsed);
    rows[2]->SetHidden(1);
    rows[3]->SetUnlisted(1);
    paint();
    std::vector<std::string> listed;
    for (CParamItem* at = tree.ListedHead(); at; at = at->NextListed())
        listed.push_back(std::string(at->Caption()));
    EXPECT_EQ(listed, (std::vector<std::string>{"Camera", "Row 1", "Closed"}));
    EXPECT_EQ(rows[1]->Position().y, 26);
    EXPECT_EQ(rows[3]->Position().y, 52) << "an unlisted row is still painted";
    EXPECT_EQ(collapsed->Position().y, 78);
    EXPECT_EQ(rows[0]->SubtreeHeight(), 26 * 3);
    EXPECT_EQ(tree.ItemAt(POINT{50, 30}), rows[1]);
    EXPECT_EQ(tree.ItemAt(POINT{50, 60}), nullptr);
    EXPECT_EQ(tree.FindByCaption("Closed"), collapsed);
    EXPECT_EQ(tree.FindByCaption("Inside"), nullptr);
}

struct HitCase
{
    const char* name;
    int row;
    int x;
    int code;
};

class ParamTreeHit : public ParamTree, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(ParamTreeHit, ClassifiesThePoint)
{
    auto rows = group(2);
    rows[1]->SetHasCheckBox(true);
    tree.ShowInfoTips(false);
    paint();
    EXPECT_EQ(tree.HitTest(POINT{GetParam().x, rowY(GetParam().row)}), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Points, ParamTreeHit,
                         ::testing::Values(HitCase{"Below", 5, 50, PTREEHT_NOWHERE},
                                           HitCase{"SplitterLeft", 1, 155, PTREEHT_SPLITTER},
                                           HitCase{"SplitterRight", 1, 161, PTREEHT_SPLITTER},
                                           HitCase{"TopLevelAtSplitter", 0, 158, PTREEHT_CAPTION},
                                           HitCase{"Value", 1, 162, PTREEHT_VALUE},
                                           HitCase{"ExpandBox", 0, 8, PTREEHT_EXPAND},
                                           HitCase{"CheckBox", 1, 25, PTREEHT_CHECKBOX},
                                           HitCase{"Caption", 2, 60, PTREEHT_CAPTION}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParamTree, TipHidesOnANewRowAndShowsWhenTheRowUnderARestingCursorChanges)
{
    auto rows = group(20);
    rows[3]->SetDescription("Exposure time");
    win32SetManualClock(true);
    POINT origin{0, 0};
    tree.ClientToScreen(&origin);
    SetCursorPos(origin.x + 60, origin.y + rowY(2));

    tree.InfoTip().Activate(true);
    EXPECT_EQ(tree.HitTest(POINT{60, rowY(2)}), PTREEHT_CAPTION);
    pumpDueTimers();
    EXPECT_FALSE(tree.InfoTip().IsActive()) << "a new row hides the tip at once";

    // The list scrolls one row under the resting cursor.
    list().SendMessage(WM_VSCROLL, SB_LINEDOWN);
    paint();
    tree.HitTest(POINT{60, rowY(2)});
    win32AdvanceClock(499);
    pumpDueTimers();
    EXPECT_FALSE(tree.InfoTip().IsActive());
    win32AdvanceClock(1);
    pumpDueTimers();
    ASSERT_TRUE(tree.InfoTip().IsActive());
    CToolTipCtrl* tip = tipControl();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Title(), "Row 3");
    EXPECT_EQ(tip->Lines(), std::vector<std::string>{"Exposure time"});
    RECT placed{};
    tip->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, origin.x + 60 + 10);
    EXPECT_EQ(placed.top, origin.y + rowY(2) + 26 + 2) << "one row below the hit point";

    win32AdvanceClock(2499);
    pumpDueTimers();
    EXPECT_TRUE(tree.InfoTip().IsActive());
    win32AdvanceClock(1);
    pumpDueTimers();
    EXPECT_FALSE(tree.InfoTip().IsActive());
    win32SetManualClock(false);
}

TEST_F(ParamTree, KeysWalkTheListedRowsAndReportFocusChanges)
{
    auto rows = group(2);
    list().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(tree.FocusItem(), rows[2]) << "nothing focused: the last row";
    list().SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(tree.FocusItem(), rows[2]) << "the last row keeps the focus";
    list().SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(tree.FocusItem(), rows[0]);
    EXPECT_TRUE(rows[0]->Selected());
    EXPECT_FALSE(rows[2]->Selected());
    list().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(tree.FocusItem(), rows[0]);
    EXPECT_EQ(owner.codes(), (std::vector<int>{PTREEN_INSERTED, PTREEN_INSERTED, PTREEN_INSERTED, PTREEN_SELCHANGED,
                                               PTREEN_SELCHANGED}));

    // Left collapses the focused group; its rows leave the listed sequence.
    list().SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_FALSE(rows[0]->Expanded());
    EXPECT_FALSE(tree.IsListed(rows[1]));
    owner.replies[PTREEN_EXPANDING] = 1;
    list().SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_FALSE(rows[0]->Expanded()) << "a vetoed arrow key leaves the state";
}

TEST_F(ParamTree, ClicksOnCheckBoxesAndDoubleClicksFollowTheRowsChildren)
{
    auto rows = group(1);
    rows[0]->SetHasCheckBox(true);
    rows[1]->SetHasCheckBox(true);
    paint();
    const LPARAM topBox = at(25, rowY(0));
    const LPARAM leafBox = at(25, rowY(1));

    list().SendMessage(WM_LBUTTONDBLCLK, 0, leafBox);
    EXPECT_FALSE(rows[1]->Checked()) << "a row without children ignores double clicks";
    for (int i = 0; i < 2; ++i) {
        list().SendMessage(WM_LBUTTONDOWN, 0, leafBox);
        EXPECT_TRUE(rows[1]->Checked()) << "a single click always checks";
    }
    list().SendMessage(WM_LBUTTONDOWN, 0, topBox);
    list().SendMessage(WM_LBUTTONDBLCLK, 0, topBox);
    EXPECT_FALSE(rows[0]->Checked()) << "the double click toggles what the first click checked";
    EXPECT_TRUE(rows[0]->Expanded());
}

TEST_F(ParamTree, TopLevelValueClickFocusesAndNeverEdits)
{
    class Editable : public CParamItem
    {
    public:
        int edits = 0;
        void OnBeginEdit() override { ++edits; }
    };
    CParamItem* top = tree.InsertItem(new CParamItem);
    top->SetExpanded(true);
    auto* leaf = static_cast<Editable*>(tree.InsertItem(new Editable, top));
    auto* topEditable = static_cast<Editable*>(tree.InsertItem(new Editable));
    paint();
    list().SendMessage(WM_LBUTTONDOWN, 0, at(250, rowY(2)));
    EXPECT_EQ(tree.FocusItem(), topEditable);
    EXPECT_EQ(topEditable->edits, 0);
    list().SendMessage(WM_LBUTTONDOWN, 0, at(250, rowY(1)));
    EXPECT_EQ(leaf->edits, 1);
    EXPECT_TRUE(leaf->Editing());
    leaf->SetReadOnly(true);
    list().SendMessage(WM_LBUTTONDOWN, 0, at(250, rowY(1)));
    EXPECT_EQ(leaf->edits, 1);
    list().SendMessage(WM_LBUTTONDOWN, 0, at(250, 390));
    EXPECT_EQ(tree.FocusItem(), nullptr);
    EXPECT_EQ(owner.notes.back().code, PTREEN_SELCHANGED);
    EXPECT_EQ(owner.notes.back().item, nullptr);
}

TEST_F(ParamTree, ExpandBoxVetoKeepsTheToggledStateDoubleClickVetoDoesNot)
{
    auto rows = group(1);
    owner.replies[PTREEN_EXPANDING] = 1;
    list().SendMessage(WM_LBUTTONDOWN, 0, at(8, rowY(0)));
    EXPECT_FALSE(rows[0]->Expanded()) << "the box toggles before asking";
    rows[0]->SetExpanded(true);
    list().SendMessage(WM_LBUTTONDBLCLK, 0, at(60, rowY(0)));
    EXPECT_TRUE(rows[0]->Expanded());
}

TEST_F(ParamTree, WheelScrollsOneLineOnlyWhenTheContentFillsTheList)
{
    group(3);
    const POINT over = mfcUserScreenPoint(list(), 60, 40);
    ASSERT_TRUE(mfcUserWheel(over, -WHEEL_DELTA));
    EXPECT_EQ(tree.ScrollOffset(), 0) << "104 pixels of rows in a 280-pixel list";

    group(10, "More");
    mfcUserWheel(over, -3 * WHEEL_DELTA);
    EXPECT_EQ(tree.ScrollOffset(), 26);
    mfcUserWheel(over, -1);
    EXPECT_EQ(tree.ScrollOffset(), 52);
    mfcUserWheel(over, WHEEL_DELTA);
    EXPECT_EQ(tree.ScrollOffset(), 26);
}

TEST_F(ParamTree, SplitterDragIsAskedForAndEndsWhereTheButtonIsReleased)
{
    group(1);
    ASSERT_TRUE(mfcUserButtonDown(mfcUserScreenPoint(list(), 158, rowY(1))));
    ASSERT_TRUE(tree.ListWindow()->Dragging());
    mfcUserMouseMove(mfcUserScreenPoint(list(), 200, rowY(1)));
    mfcUserButtonUp(mfcUserScreenPoint(list(), 290, rowY(1)));
    EXPECT_FALSE(tree.ListWindow()->Dragging());
    EXPECT_EQ(tree.Splitter(), 284);
    EXPECT_EQ(owner.codes().back(), PTREEN_SPLITTERDRAG);

    owner.replies[PTREEN_SPLITTERDRAG] = 1;
    list().SendMessage(WM_LBUTTONDOWN, 0, at(284, rowY(1)));
    EXPECT_FALSE(tree.ListWindow()->Dragging());
}

TEST_F(ParamTree, LockedInputIgnoresClicksAndKeys)
{
    auto rows = group(1);
    tree.LockInput(true);
    list().SendMessage(WM_LBUTTONDOWN, 0, at(60, rowY(1)));
    list().SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(tree.FocusItem(), nullptr);
    tree.LockInput(false);
    list().SendMessage(WM_LBUTTONDOWN, 0, at(60, rowY(1)));
    EXPECT_EQ(tree.FocusItem(), rows[1]);
}

TEST_F(ParamTree, EmptyTreePaneAsksForASelection)
{
    gdiClearTextCalls();
    tree.InfoPane()->SendMessage(WM_PAINT);
    std::vector<std::string> texts;
    for (const GdiTextCall& call : gdiTextCalls())
        texts.push_back(call.text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "NoItemSel");
    EXPECT_EQ(texts.back(), "Select Item for more Information");
}

TEST_F(ParamTree, EnsureVisibleExpandsAncestorsAndScrollsTheRowIn)
{
    CParamItem* top = tree.InsertItem(new CountedItem("Group"));
    std::vector<CParamItem*> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(tree.InsertItem(new CountedItem("Row"), top));
    paint();
    tree.SetFocusItem(rows[14]);
    EXPECT_TRUE(top->Expanded());
    // Row 15 sits at 390; the 280-pixel list scrolls so that it ends one row above the bottom.
    EXPECT_EQ(tree.ScrollOffset(), 390 + 52 - 280);
    EXPECT_EQ(list().GetScrollPos(SB_VERT), tree.ScrollOffset());

    // Near the end the offset stops where the last row meets the list's bottom.
    tree.SetFocusItem(rows[29]);
    EXPECT_EQ(tree.ScrollOffset(), 26 * 32 - 281);
}

} // namespace
