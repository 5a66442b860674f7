#pragma once

// CString and CStringList of the MFC stand-in: byte strings in the Windows ANSI sense.
#include "win32types.h"

#include <list>
#include <string>

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const std::string& text) : m_text(text) {}
    CString(const char* text, int length) : m_text(text ? std::string(text, size_t(std::max(length, 0))) : "") {}

    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(size_t(index)); }

    CString& operator=(const char* text);
    CString& operator+=(const char* text);
    CString& operator+=(char c);
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // -1 when absent.
    int Find(const char* text, int start = 0) const;
    int Find(char c, int start = 0) const;
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int count) const;
    // Removes every occurrence; returns how many.
    int Replace(const char* old, const char* replacement);
    int Delete(int index, int count = 1);
    void MakeLower();

private:
    std::string m_text;
};

using POSITION = struct PositionTag*;

class CStringList
{
public:
    POSITION AddTail(const char* text);
    POSITION AddHead(const char* text);
    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    POSITION GetHeadPosition() const;
    // Returns the item at the position and moves it on (null after the last).
    CString& GetNext(POSITION& position);
    const CString& GetHead() const { return m_items.front(); }
    CString RemoveHead();
    void RemoveAll() { m_items.clear(); }
    POSITION Find(const char* text) const;
    // The index-th item's position, null when out of range.
    POSITION FindIndex(int index) const;
    void RemoveAt(POSITION position);

private:
    using List = std::list<CString>;
    static POSITION toPosition(List::const_iterator it);
    List::iterator fromPosition(POSITION position);
    List m_items;
};
