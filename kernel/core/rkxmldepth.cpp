/*
 * Measures element nesting in one forward pass, with a counter instead of recursion, so the check
 * itself uses no more stack for deeper input. isWithin looks for each "<" and lets a Scanner
 * method step over the whole construct that starts there, so brackets inside comments, CDATA or
 * quoted values are not taken for tags. Start tags raise the depth, end tags lower it, and the
 * scan stops at the first element beyond the limit.
 */
#include "rkxmldepth.h"

#include <algorithm>
#include <cstddef>

namespace {

// A cursor into the caller's string, which it does not copy: the text must outlive the scanner and
// stay unchanged. current() reads without a check, so call it only while atEnd() is false.
class Scanner
{
public:
    explicit Scanner(const QString& text) : m_at(text.constData()), m_end(text.constData() + text.size()) {}

    bool atEnd() const { return m_at >= m_end; }
    QChar current() const { return *m_at; }
    // Clamped to the end, so a skip method may step over a closing mark that was never found.
    void advance(int n = 1) { m_at += std::min<std::ptrdiff_t>(n, m_end - m_at); }

    bool startsWith(QLatin1String word) const
    {
        if (m_end - m_at < word.size())
            return false;
        for (int i = 0; i < word.size(); ++i) {
            if (m_at[i] != QLatin1Char(word[i]))
                return false;
        }
        return true;
    }

    // Past the next `close`, or to the end.
    void skipPast(QLatin1String close)
    {
        while (!atEnd() && !startsWith(close))
            advance();
        advance(close.size());
    }

    // Past a quoted value that starts here.
    void skipQuoted()
    {
        const QChar quote = current();
        advance();
        while (!atEnd() && current() != quote)
            advance();
        advance();
    }

    // Comments and processing instructions, which may hold quotes and brackets.
    bool skipCommentOrInstruction()
    {
        if (startsWith(QLatin1String("<!--")))
            skipPast(QLatin1String("-->"));
        else if (startsWith(QLatin1String("<?")))
            skipPast(QLatin1String("?>"));
        else
            return false;
        return true;
    }

    // A declaration ("<!DOCTYPE" and its internal subset) up to its closing ">".
    void skipDeclaration()
    {
        advance(2);
        // A ">" inside the internal subset does not end the declaration. In "<!DOCTYPE a
        // [<!ELEMENT a ANY>]>" the first ">" comes at bracket count 1 and the second, at 0,
        // returns.
        int brackets = 0;
        while (!atEnd()) {
            if (skipCommentOrInstruction())
                continue;
            const QChar c = current();
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                skipQuoted();
                continue;
            }
            advance();
            if (c == QLatin1Char('['))
                ++brackets;
            else if (c == QLatin1Char(']'))
                --brackets;
            else if (c == QLatin1Char('>') && brackets <= 0)
                return;
        }
    }

    // A start or end tag up to its ">"; true when it closes itself ("/>").
    bool skipTag()
    {
        QChar last;
        while (!atEnd()) {
            const QChar c = current();
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                skipQuoted();
                // Only a "/" directly before ">" closes the tag, so one seen before a quoted value
                // is forgotten.
                last = QChar();
                continue;
            }
            advance();
            if (c == QLatin1Char('>'))
                return last == QLatin1Char('/');
            last = c;
        }
        return false;
    }

private:
    const QChar* m_at;
    const QChar* m_end;
};

} // namespace

namespace RkXmlDepth {

bool isWithin(const QString& text, int limit)
{
    // Counts each "<", end tags and comments included: "<a></a>" counts as 2, so even a flat text
    // can exceed the limit here.
    if (text.contains(QLatin1String("<!ENTITY")))
        return text.count(QLatin1Char('<')) <= limit;

    Scanner scanner(text);
    int depth = 0;
    while (!scanner.atEnd()) {
        if (scanner.current() != QLatin1Char('<')) {
            scanner.advance();
            continue;
        }
        if (scanner.skipCommentOrInstruction())
            continue;
        // Must come before the "<!" test, which would match too and take an apostrophe in the
        // character data for an opening quote.
        if (scanner.startsWith(QLatin1String("<![CDATA["))) {
            scanner.skipPast(QLatin1String("]]>"));
        } else if (scanner.startsWith(QLatin1String("<!"))) {
            scanner.skipDeclaration();
        } else if (scanner.startsWith(QLatin1String("</"))) {
            scanner.skipTag();
            // Unmatched end tags never make room for deeper nesting.
            depth = std::max(depth - 1, 0);
        } else if (!scanner.skipTag() && ++depth > limit) {
            // With limit 2, "<a><b/><c><d>" goes to 1, stays at 1 for the self-closed b, then
            // reaches 2 and 3, and fails at d.
            return false;
        }
    }
    return true;
}

} // namespace RkXmlDepth
