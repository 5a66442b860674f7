/*
 * Exercises formatting, searching, cutting and replacing in strings, and order, position walk and
 * removal in the string list.
 */
#include "afxstr.h"

#include <gtest/gtest.h>

TEST(MfcStrings, FormatFindReplaceAndPieces)
{
    CString s;
    s.Format("%s=%03d", "answer", 42);
    EXPECT_STREQ(s, "answer=042");
    EXPECT_EQ(s.Find("="), 6);
    EXPECT_EQ(s.Find("x"), -1);
    // The search starts at index 7, but the result counts from the start of the string. In
    // "answer=042" the 0 sits at 7, so a search from 8 misses it.
    EXPECT_EQ(s.Find('4', 7), 8);
    EXPECT_EQ(s.Find('0', 8), -1);
    EXPECT_STREQ(s.Left(6), "answer");
    EXPECT_STREQ(s.Mid(7), "042");
    EXPECT_STREQ(s.Mid(99), "");
    EXPECT_STREQ(s.Right(2), "42");

    CString list("10,100,10,7");
    EXPECT_EQ(list.Replace("10,", ""), 2);
    EXPECT_STREQ(list, "100,7"); // "100," is no match
    list.Delete(0, 2);
    EXPECT_STREQ(list, "0,7");
    list += 'x';
    EXPECT_STREQ(list, "0,7x");
}

TEST(MfcStrings, ListKeepsOrderAndWalksByPosition)
{
    CStringList list;
    list.AddTail("b");
    list.AddTail("c");
    list.AddHead("a");
    ASSERT_EQ(list.GetCount(), 3);
    std::string walked;
    // GetNext returns the current element and moves p on; p is null after the tail.
    for (POSITION p = list.GetHeadPosition(); p;)
        walked += list.GetNext(p).str();
    EXPECT_EQ(walked, "abc");
    EXPECT_NE(list.Find("b"), nullptr);
    list.RemoveAt(list.Find("b"));
    EXPECT_EQ(list.Find("b"), nullptr);
    EXPECT_STREQ(list.RemoveHead(), "a");
    EXPECT_EQ(list.FindIndex(1), nullptr);
    EXPECT_STREQ(list.GetHead(), "c");
}
