/*
 * Checks CInputBox, whose constructor runs the whole dialog and returns once the box is closed.
 * User actions therefore have to be queued with the mfcUser functions before the box is
 * constructed; afterwards the answer buffer and the profile entry show the outcome. Accepted
 * answers are kept in the profile as one comma-separated list, oldest first.
 */
#include "inputbox.h"
#include "profilefixture.h"

namespace {

class InputBox : public ProfileTest
{
protected:
    static CString remembered() { return app().GetProfileString("AfxInputBox", "Entry"); }
    // Types the text and presses "Ok".
    static std::string ask(const std::string& typed, int size = 80, int typing = 1)
    {
        // The marker text makes it visible whether the box wrote to the buffer. The size passed on
        // must not exceed these 80 bytes.
        char answer[80] = "untouched";
        mfcUserType(CInputBox::kFieldId, typed);
        // Queued after the text, so the typing is done before the box closes.
        mfcUserClick(CInputBox::kOkId);
        CInputBox("Length", "Enter length", answer, size, typing);
        return answer;
    }
};

} // namespace

TEST_F(InputBox, RemembersAnswersButNotPartsOfThem)
{
    EXPECT_EQ(ask("100"), "100");
    // An answer found anywhere inside the stored list is returned but not stored again; "25" is
    // not found and goes to the end.
    EXPECT_EQ(ask("10"), "10");
    EXPECT_STREQ(remembered(), "100"); // "10" lies inside "100"
    EXPECT_EQ(ask("25"), "25");
    EXPECT_STREQ(remembered(), "100,25");
}

TEST_F(InputBox, EleventhAnswerDropsTheOldest)
{
    // Ten entries are the limit: adding "b" pushes out "a0" at the front.
    app().WriteProfileString("AfxInputBox", "Entry", "a0,a1,a2,a3,a4,a5,a6,a7,a8,a9");
    EXPECT_EQ(ask("b"), "b");
    EXPECT_STREQ(remembered(), "a1,a2,a3,a4,a5,a6,a7,a8,a9,b");
}

TEST_F(InputBox, NewestAnswerIsOfferedFirst)
{
    app().WriteProfileString("AfxInputBox", "Entry", "7,8,9");
    char answer[20];
    // Nothing is typed, so Ok accepts what the box preselected, the last entry of the list.
    mfcUserClick(CInputBox::kOkId);
    CInputBox("Length", "Enter length", answer, 20, 1);
    EXPECT_STREQ(answer, "9");
}

TEST_F(InputBox, AnswerIsCutToTheBuffer)
{
    // The size includes the terminating zero, so 5 leaves room for four characters.
    EXPECT_EQ(ask("123456789", 5), "1234");
}

// One way to leave the box without Ok. A plain function pointer is enough, as the lambdas below
// capture nothing.
struct Leaving
{
    const char* name;
    void (*leave)();
};

class InputBoxLeaving : public InputBox, public testing::WithParamInterface<Leaving>
{
};

TEST_P(InputBoxLeaving, LeavesTheAnswerEmpty)
{
    char answer[20] = "untouched";
    mfcUserType(CInputBox::kFieldId, "42");
    GetParam().leave();
    CInputBox("Length", "Enter length", answer, 20, 1);
    EXPECT_STREQ(answer, "");
    // No action may be left over, which shows that the box took both the typing and the leaving.
    EXPECT_EQ(mfcUserPending(), 0);
    EXPECT_STREQ(remembered(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, InputBoxLeaving,
                         testing::Values(Leaving{"Chancel", [] { mfcUserClick(CInputBox::kCancelId); }},
                                         Leaving{"Escape", [] { mfcUserKey(VK_ESCAPE); }},
                                         Leaving{"CloseBox", [] { mfcUserClose(); }}),
                         [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

TEST_F(InputBox, WithoutTypingOnlyRememberedAnswersCount)
{
    EXPECT_EQ(ask("55", 80, 0), ""); // nothing to choose from
    app().WriteProfileString("AfxInputBox", "Entry", "300,450");
    // With typing off, the text only selects among the stored answers: "3" picks "300" although
    // "450" is newer.
    EXPECT_EQ(ask("3", 80, 0), "300");
    EXPECT_EQ(ask("99", 80, 0), "450"); // unknown: the newest stays chosen
}

TEST_F(InputBox, WindowWidthFollowsTheAnswerSize)
{
    // Sizes 80 and 200 give the same width, so the box stops growing at 320 pixels.
    for (auto [size, width] : {std::pair<int, int>{20, 160}, {80, 320}, {200, 320}}) {
        char answer[200];
        RECT r{};
        CString prompt;
        // The window is gone when the constructor returns, so its rectangle and prompt are
        // captured while it is open.
        mfcUserLook([&](CWnd* box) {
            box->GetWindowRect(&r);
            box->GetDlgItem(CInputBox::kPromptId)->GetWindowText(prompt);
        });
        mfcUserClick(CInputBox::kOkId);
        CInputBox("Length", "Enter length", answer, size, 1);
        EXPECT_EQ(r.right - r.left, width) << size;
        EXPECT_EQ(r.bottom - r.top, 120);
        EXPECT_EQ(r.left, (1920 - width) / 2); // centred
        EXPECT_STREQ(prompt, "Enter length");
    }
}

TEST_F(InputBox, FailingWindowReturnsAtOnceWithAnEmptyAnswer)
{
    char answer[20] = "untouched";
    // No click is queued here: the constructor has to return by itself when the window cannot be
    // created.
    mfcFailNextCreate("AfxInputBox");
    CInputBox("Length", "Enter length", answer, 20, 1);
    EXPECT_STREQ(answer, "");
}

TEST_F(InputBox, QuitWhileOpenClosesTheBoxAndStaysForTheOuterLoop)
{
    char answer[20] = "untouched";
    // The quit message is waiting before the box opens. The box's own message loop ends on it and
    // has to post it again, or the outer loop would never learn of it.
    PostQuitMessage(3);
    CInputBox("Length", "Enter length", answer, 20, 1);
    EXPECT_STREQ(answer, "");
    MSG message;
    // GetMessage returns zero just for WM_QUIT, whose wParam carries the exit code 3.
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 3u);
}
