#include "afxstr.h"

#include <cstdarg>
#include <cstdio>
#include <cctype>
#include <vector>

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text)
{
    m_text += text ? text : "";
    return *this;
}

CString& CString::operator+=(char c)
{
    m_text += c;
    return *this;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int n = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> buffer(size_t(std::max(n, 0)) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    m_text.assign(buffer.data(), size_t(std::max(n, 0)));
}

int CString::Find(const char* text, int start) const
{
    if (!text || start < 0 || size_t(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(text, size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int CString::Find(char c, int start) const
{
    const char text[2] = {c, 0};
    return Find(text, start);
}

CString CString::Left(int count) const { return CString(m_text.substr(0, size_t(std::max(count, 0)))); }

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    if (size_t(first) >= m_text.size())
        return CString();
    return CString(m_text.substr(size_t(first), count < 0 ? std::string::npos : size_t(count)));
}

CString CString::Right(int count) const
{
    const size_t n = std::min(m_text.size(), size_t(std::max(count, 0)));
    return CString(m_text.substr(m_text.size() - n));
}

int CString::Replace(const char* old, const char* replacement)
{
    if (!old || !*old)
        return 0;
    const std::string from(old), to(replacement ? replacement : "");
    int count = 0;
    for (size_t at = m_text.find(from); at != std::string::npos; at = m_text.find(from, at + to.size())) {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && size_t(index) < m_text.size() && count > 0)
        m_text.erase(size_t(index), size_t(count));
    return GetLength();
}

void CString::MakeLower()
{
    for (char& c : m_text)
        c = char(tolower(static_cast<unsigned char>(c)));
}

// A position is the address of the list node's value; lists never move their nodes.
POSITION CStringList::toPosition(List::const_iterator it)
{
    return reinterpret_cast<POSITION>(const_cast<CString*>(&*it));
}

CStringList::List::iterator CStringList::fromPosition(POSITION position)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (toPosition(it) == position)
            return it;
    return m_items.end();
}

POSITION CStringList::AddTail(const char* text)
{
    m_items.emplace_back(text);
    return toPosition(std::prev(m_items.end()));
}

POSITION CStringList::AddHead(const char* text)
{
    m_items.emplace_front(text);
    return toPosition(m_items.begin());
}

POSITION CStringList::GetHeadPosition() const { return m_items.empty() ? nullptr : toPosition(m_items.begin()); }

CString& CStringList::GetNext(POSITION& position)
{
    auto it = fromPosition(position);
    auto next = std::next(it);
    position = next == m_items.end() ? nullptr : toPosition(next);
    return *it;
}

CString CStringList::RemoveHead()
{
    CString head = m_items.front();
    m_items.pop_front();
    return head;
}

POSITION CStringList::Find(const char* text) const
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (*it == text)
            return toPosition(it);
    return nullptr;
}

POSITION CStringList::FindIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return toPosition(std::next(m_items.begin(), index));
}

void CStringList::RemoveAt(POSITION position)
{
    auto it = fromPosition(position);
    if (it != m_items.end())
        m_items.erase(it);
}
