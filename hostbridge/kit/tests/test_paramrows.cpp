#include "paramrows.h"
#include "paramtreefixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace paramtest;

TEST_F(ParamRows, KindsAndTextValues)
{
    auto* label = add(new CParamItemStatic);
    label->SetValue(reinterpret_cast<intptr_t>("Sensor 1"));
    label->SetValue(0);
    EXPECT_EQ(text(label->Value()), "Sensor 1") << "a null text keeps the old one";
    EXPECT_EQ(label->Kind(), PITEM_STATIC);

    auto* field = add(new CParamItemEdit);
    field->SetKind(PITEM_INT);
    field->SetValue(-42);
    EXPECT_EQ(text(field->Value()), "-42");
    field->SetKind(PITEM_FLOAT);
    const float f = 2.5f;
    field->SetValue(reinterpret_cast<intptr_t>(&f));
    EXPECT_EQ(text(field->Value()), "2.500000");
    EXPECT_TRUE(field->ValueIsText());
    EXPECT_FALSE(add(new CParamItemCombo)->ValueIsText());
    EXPECT_EQ(add(new CParamItemButton)->Kind(), PITEM_BUTTON);
}

TEST_F(ParamRows, FieldEditsCommitsOnReturnAndHidesAPassword)
{
    auto* field = add(new CParamItemEdit);
    field->SetValue(reinterpret_cast<intptr_t>("abc"));
    field->SetPassword(1);
    EXPECT_TRUE(contains(drawnTexts(), "***"));
    EXPECT_FALSE(contains(drawnTexts(), "abc"));

    field->BeginEdit();
    ASSERT_NE(field->GetSafeHwnd(), nullptr);
    EXPECT_EQ(field->GetParent(), tree.ListWindow());
    EXPECT_EQ(field->GetDlgCtrlID(), field->ControlId());
    EXPECT_TRUE(field->IsWindowVisible());
    EXPECT_EQ(field->ShownText(), "***");
    RECT placed{};
    field->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, field->ValueRect().left);
    EXPECT_EQ(placed.top, field->ValueRect().top);

    field->SetSel(0, -1);
    for (char c : std::string("xy"))
        field->SendMessage(WM_CHAR, WPARAM(c));
    field->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(field->IsWindowVisible());
    EXPECT_FALSE(field->Editing());
    EXPECT_EQ(text(field->Value()), "xy");
    EXPECT_EQ(changes(field), 1);
}

TEST_F(ParamRows, ComboListsTakeItemDataAndCommitEachChoice)
{
    auto* never = add(new CParamItemCombo);
    never->SetValue(3);
    EXPECT_EQ(never->Value(), 3);
    const size_t before = drawnTexts().size();
    auto* list = add(new CParamItemCombo);
    EXPECT_EQ(drawnTexts().size(), before) << "rows without a list draw no value";

    ASSERT_TRUE(list->CreateBoolList());
    CString first;
    list->GetLBText(0, first);
    EXPECT_EQ(first.str(), "False");
    EXPECT_EQ(list->GetItemData(0), 0u);
    EXPECT_EQ(list->GetItemData(1), 1u);

    ASSERT_TRUE(list->CreateTextList("x;y;z", ";"));
    list->SetTextList("a,,c", ",");
    ASSERT_EQ(list->GetCount(), 2);
    CString second;
    list->GetLBText(1, second);
    EXPECT_EQ(second.str(), "c");
    EXPECT_EQ(list->FindData(2), 1);
    EXPECT_EQ(list->FindData(1), -1);

    list->SetValue(2);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(contains(drawnTexts(), "c"));

    list->BeginEdit();
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_TRUE(list->GetDroppedState());
    RECT placed{};
    list->GetWindowRect(&placed);
    EXPECT_EQ(placed.right - placed.left, list->ValueRect().right - list->ValueRect().left + 1);
    EXPECT_EQ(placed.bottom - placed.top, list->ValueRect().bottom - list->ValueRect().top + 100);
    list->UserChoose(0);
    EXPECT_EQ(list->Value(), 0);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_EQ(changes(list), 1);

    // Losing the focus closes the list without taking a value.
    list->BeginEdit();
    list->SetCurSel(1);
    SetFocus(tree.ListWindow()->GetSafeHwnd());
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_FALSE(list->Editing());
    EXPECT_EQ(list->Value(), 0);
    EXPECT_EQ(list->GetCurSel(), 0) << "the list shows the value again";
    EXPECT_EQ(changes(list), 1);
}

TEST_F(ParamRows, ButtonReportsItsClickOnce)
{
    auto* button = add(new CParamItemButton);
    button->SetCaption("Reset");
    button->BeginEdit();
    ASSERT_NE(button->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(button->GetState() & BST_PUSHED);
    button->SendMessage(WM_LBUTTONUP);
    EXPECT_EQ(changes(button), 1);
    EXPECT_EQ(button->GetSafeHwnd(), nullptr) << "the button window goes with the commit";
    EXPECT_EQ(button->Value(), 1);
    EXPECT_EQ(button->Value(), 0);
}

struct SecondsCase
{
    float value;
    const char* shown;
    const char* value_text;
};

class ParamRowSeconds : public ParamRows, public ::testing::WithParamInterface<SecondsCase>
{
};

TEST_P(ParamRowSeconds, ShowsSecondsWithTheirEchoAndReportsTheSecondsPart)
{
    auto* number = add(new CParamItemNumber(10.0f, 0.0f, false, 2, false, true));
    number->SetKind(PITEM_FLOAT);
    const float v = GetParam().value;
    number->SetValue(reinterpret_cast<intptr_t>(&v));
    EXPECT_TRUE(contains(drawnTexts(), GetParam().shown));
    EXPECT_EQ(text(number->Value()), GetParam().value_text);
}

INSTANTIATE_TEST_SUITE_P(Values, ParamRowSeconds,
                         ::testing::Values(SecondsCase{0.25f, "0.25[s]", "0.25[s]"},
                                           SecondsCase{0.002f, "0.0020[s]  2.00[ms]", "0.0020[s]"},
                                           SecondsCase{0.0005f, "0.00050[s]  500[\xB5s]", "0.00050[s]"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ParamRows, NumberEditsInPlaceAndTellsLiveChanges)
{
    auto* number = add(new CParamItemNumber(100.0f, 0.0f, true, 0, false, false));
    number->SetValue(7);
    EXPECT_EQ(text(number->Value()), "7");
    number->BeginEdit();
    ASSERT_NE(number->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(number->GetStyle() & NUMEDIT_POPUP);
    EXPECT_FLOAT_EQ(number->CNumericEdit::Value(), 7.0f);
    number->InnerEdit().SetWindowText("12");
    number->SendMessage(WM_KEYDOWN, 20);
    EXPECT_EQ(text(number->Value()), "12");
    EXPECT_EQ(changes(number), 1);
    EXPECT_TRUE(number->Editing()) << "a live change does not end editing";
}

} // namespace

namespace {

TEST_F(ParamRows, MatrixPopupHoldsNineFieldsAndReadsBackOneDecimalEach)
{
    auto* matrix = add(new CParamItemMatrix);
    matrix->SetValue(reinterpret_cast<intptr_t>("1,2,3,-1,-2,-3,0.5,1.5,2.5"));
    EXPECT_EQ(text(matrix->Value()), "1,2,3,-1,-2,-3,0.5,1.5,2.5") << "no popup yet: the text stays";

    matrix->BeginEdit();
    ASSERT_TRUE(matrix->Popup().IsWindowVisible());
    POINT corner{matrix->ValueRect().left, matrix->ValueRect().top};
    tree.ListWindow()->ClientToScreen(&corner);
    RECT placed{};
    matrix->Popup().GetWindowRect(&placed);
    EXPECT_EQ(placed.left, corner.x);
    EXPECT_EQ(placed.top, corner.y);
    EXPECT_EQ(placed.right - placed.left, 171 + 6);
    EXPECT_EQ(placed.bottom - placed.top, 117 + 6);
    ASSERT_NE(matrix->Field(8), nullptr);
    EXPECT_EQ(matrix->Field(8)->GetDlgCtrlID(), matrix->ControlId() + 1024 + 8);
    RECT field{};
    matrix->Field(4)->GetWindowRect(&field);
    EXPECT_EQ(field.left, 57 + 4);
    EXPECT_EQ(field.top, 39 + 6);
    EXPECT_EQ(text(matrix->Value()), "1.0,2.0,3.0,-1.0,-2.0,-3.0,0.5,1.5,2.5");

    matrix->SetValue(reinterpret_cast<intptr_t>("0,0.1"));
    EXPECT_EQ(text(matrix->Value()), "0.0,0.1,3.0,-1.0,-2.0,-3.0,0.5,1.5,2.5") << "missing pieces leave the fields";

    EXPECT_EQ(matrix->Popup().SendMessage(NumericEditMessageIds().changed), 1);
    EXPECT_EQ(changes(matrix), 1);
    EXPECT_TRUE(matrix->Editing());
    matrix->Popup().SendMessage(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_FALSE(matrix->Popup().IsWindowVisible());
    EXPECT_FALSE(matrix->Editing());
    EXPECT_EQ(changes(matrix), 2);
}

} // namespace
