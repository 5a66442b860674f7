#include "kitxml.h"

#include <cstring>

namespace {

enum class Token
{
    End,
    Clear,
    Quoted,
    Equals,
    TagEnd,      // ">"
    EndTagStart, // "</"
    DeclStart,   // "<?"
    TagStart,    // "<"
    ShortClose,  // "/>"
    Text,
};

bool isSpace(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

// Exactly `length` bytes (xmlStrDup reads 0 as "all").
char* copyBytes(const char* start, size_t length) { return length ? xmlStrDup(start, int(length)) : xmlStrDup("", 0); }

class Parser
{
public:
    explicit Parser(const char* text) : m_text(text) {}

    // Parses into the document node; the error code tells the outcome.
    void parseDocument(XmlNode* document) { element(document, 0, true); }
    int32_t error() const { return m_error; }
    void position(int32_t& line, int32_t& column) const
    {
        line = 1;
        column = 1;
        for (size_t i = 0; i < m_errorAt; ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }

private:
    enum class Result
    {
        Done,
        Stop,
    };
    // What the element routine does after a child and the siblings it started were parsed.
    enum class After
    {
        Stop,
        Return,
        Continue,
    };

    struct Name
    {
        const char* start = nullptr;
        size_t length = 0;
    };

    Result fail(int32_t code)
    {
        if (!m_error) {
            m_error = code;
            m_errorAt = m_pos;
        }
        return Result::Stop;
    }

    // Does the name (a token) begin with the element's name?
    static bool beginsWith(const Name& name, const char* elementName)
    {
        const size_t length = std::strlen(elementName);
        return name.length >= length && xmlNamesMatch(name.start, elementName, int(length));
    }

    void next();
    Result element(XmlNode* node, int level, bool content);
    Result attributes(XmlNode* node, bool& content);
    After childLoop(XmlNode* node, XmlNode* child, int level);
    void flushText(XmlNode* node, const char*& pending);
    XmlNode* addChild(XmlNode* node, const Name& name, bool declaration)
    {
        return xmlAddElement(node, copyBytes(name.start, name.length), declaration ? 1 : 0, 5);
    }
    void addAttribute(XmlNode* node, const Name& name, const Name* value)
    {
        xmlAddAttribute(node, copyBytes(name.start, name.length), value ? copyBytes(value->start, value->length) : nullptr,
                        5);
    }

    const char* m_text;
    size_t m_pos = 0;
    int32_t m_error = XML_ERROR_NONE;
    size_t m_errorAt = 0;
    Name m_pendingEnd;
    Name m_pendingStart;

    Token m_token = Token::End;
    Name m_tokenText;
    const XmlMarker* m_marker = nullptr;
};

void Parser::next()
{
    while (isSpace(m_text[m_pos]))
        ++m_pos;
    const char* start = m_text + m_pos;
    m_tokenText = Name{start, 0};
    if (*start == '\0') {
        m_token = Token::End;
        return;
    }
    for (const XmlMarker& marker : xmlMarkers) {
        const size_t length = std::strlen(marker.open);
        if (xmlNamesMatch(start, marker.open, int(length))) {
            m_pos += length;
            m_marker = &marker;
            m_token = Token::Clear;
            m_tokenText.length = length;
            return;
        }
    }
    const char c = *start;
    if (c == '"' || c == '\'') {
        const char* close = std::strchr(start + 1, c);
        if (!close) {
            m_pos += std::strlen(start);
            fail(XML_ERROR_UNMATCHED_QUOTE);
            m_token = Token::End;
            return;
        }
        m_tokenText.length = size_t(close - start) + 1;
        m_pos += m_tokenText.length;
        while (isSpace(m_text[m_pos]))
            ++m_pos;
        m_token = Token::Quoted;
        return;
    }
    if (c == '=' || c == '>') {
        ++m_pos;
        m_tokenText.length = 1;
        m_token = c == '=' ? Token::Equals : Token::TagEnd;
        return;
    }
    if (c == '<') {
        const char second = start[1];
        m_token = second == '/' ? Token::EndTagStart : second == '?' ? Token::DeclStart : Token::TagStart;
        m_tokenText.length = m_token == Token::TagStart ? 1 : 2;
        m_pos += m_tokenText.length;
        return;
    }
    if (c == '/' && start[1] == '>') {
        m_pos += 2;
        m_tokenText.length = 2;
        m_token = Token::ShortClose;
        return;
    }
    m_token = Token::Text;
    size_t i = 0;
    for (;; ++i) {
        const char d = start[i];
        if (d == '\0' || d == '<' || d == '=' || d == '>' || (d == '/' && start[i + 1] == '>'))
            break;
        if (isSpace(d)) {
            m_tokenText.length = i;
            m_pos += i + 1;
            return;
        }
    }
    m_tokenText.length = i;
    m_pos += i;
}

void Parser::flushText(XmlNode* node, const char*& pending)
{
    if (!pending)
        return;
    const char* end = m_tokenText.start;
    while (end > pending && isSpace(end[-1]))
        --end;
    if (end > pending)
        xmlAddText(node, copyBytes(pending, size_t(end - pending)), 5);
    pending = nullptr;
}

Parser::Result Parser::attributes(XmlNode* node, bool& content)
{
    enum class Expect
    {
        Name,
        Equals,
        Value,
    } expect = Expect::Name;
    Name held;
    for (;;) {
        next();
        if (m_token == Token::End)
            return Result::Stop;
        switch (expect) {
        case Expect::Name:
            if (m_token == Token::Text) {
                held = m_tokenText;
                expect = Expect::Equals;
                continue;
            }
            if (m_token == Token::TagEnd) {
                content = true;
                return Result::Done;
            }
            if (m_token == Token::ShortClose)
                return Result::Done;
            return fail(XML_ERROR_UNEXPECTED_TOKEN);
        case Expect::Equals:
            if (m_token == Token::Text) {
                addAttribute(node, held, nullptr);
                held = m_tokenText;
                continue;
            }
            if (m_token == Token::Equals) {
                expect = Expect::Value;
                continue;
            }
            if (m_token == Token::TagEnd || m_token == Token::ShortClose) {
                if (node->declaration && held.length && held.start[held.length - 1] == '?')
                    --held.length;
                if (held.length)
                    addAttribute(node, held, nullptr);
                content = m_token == Token::TagEnd;
                return Result::Done;
            }
            return fail(XML_ERROR_UNEXPECTED_TOKEN);
        case Expect::Value:
            if (m_token == Token::Text || m_token == Token::Quoted) {
                Name value = m_tokenText;
                if (node->declaration && value.length && value.start[value.length - 1] == '?')
                    --value.length;
                addAttribute(node, held, &value);
                expect = Expect::Name;
                continue;
            }
            return fail(XML_ERROR_UNEXPECTED_TOKEN);
        }
    }
}

// One element's attributes (unless it starts in its content) and content.
Parser::Result Parser::element(XmlNode* node, int level, bool content)
{
    if (!content) {
        if (attributes(node, content) == Result::Stop)
            return Result::Stop;
        if (!content)
            return Result::Done; // closed by "/>"
    }
    const char* pending = nullptr;
    for (;;) {
        next();
        switch (m_token) {
        case Token::End:
            return Result::Stop; // text still pending is dropped
        case Token::Text:
        case Token::Quoted:
        case Token::Equals:
            if (!pending)
                pending = m_tokenText.start;
            break;
        case Token::TagStart:
        case Token::DeclStart: {
            flushText(node, pending);
            const bool declaration = m_token == Token::DeclStart;
            const size_t tagAt = size_t(m_tokenText.start - m_text);
            next();
            if (m_token != Token::Text)
                return fail(XML_ERROR_MISSING_START_NAME);
            if (node->name && beginsWith(m_tokenText, node->name)) {
                m_pendingStart = m_tokenText; // a sibling of this element
                return Result::Done;
            }
            if (level + 1 > xmlDepthLimit) {
                m_pos = tagAt;
                return fail(XML_ERROR_UNEXPECTED_TOKEN);
            }
            XmlNode* child = addChild(node, m_tokenText, declaration);
            if (!child)
                return fail(XML_ERROR_UNEXPECTED_TOKEN);
            const After after = childLoop(node, child, level);
            if (after == After::Stop)
                return Result::Stop;
            if (after == After::Return)
                return Result::Done;
            break;
        }
        case Token::EndTagStart: {
            flushText(node, pending);
            next();
            if (m_token != Token::Text)
                return fail(XML_ERROR_MISSING_END_NAME);
            const Name name = m_tokenText;
            next();
            if (m_token != Token::TagEnd)
                return fail(XML_ERROR_MISSING_END_NAME);
            if (!node->name)
                return fail(XML_ERROR_UNMATCHED_END_TAG);
            if (!beginsWith(name, node->name))
                m_pendingEnd = name;
            return Result::Done;
        }
        case Token::Clear: {
            flushText(node, pending);
            const char* close = std::strstr(m_text + m_pos, m_marker->close);
            if (!close)
                return fail(XML_ERROR_UNMATCHED_END_TAG);
            const char* begin = m_text + m_pos;
            xmlAddClear(node, copyBytes(begin, size_t(close - begin)), m_marker, 5);
            m_pos = size_t(close - m_text) + std::strlen(m_marker->close);
            break;
        }
        case Token::TagEnd:
        case Token::ShortClose:
            return fail(XML_ERROR_UNEXPECTED_TOKEN);
        }
    }
}

// After a child was added: parse it and the siblings that its content started.
Parser::After Parser::childLoop(XmlNode* node, XmlNode* child, int level)
{
    for (;;) {
        if (element(child, level + 1, false) == Result::Stop)
            return After::Stop;
        if (m_pendingEnd.start) {
            if (!node->name) {
                fail(XML_ERROR_UNMATCHED_END_TAG);
                return After::Stop;
            }
            if (beginsWith(m_pendingEnd, node->name))
                m_pendingEnd = Name{}; // it closed this element
            return After::Return;
        }
        if (!m_pendingStart.start)
            return After::Continue;
        if (node->name && beginsWith(m_pendingStart, node->name))
            return After::Return; // the tag belongs one level further up
        child = addChild(node, m_pendingStart, false);
        m_pendingStart = Name{};
        if (!child) {
            fail(XML_ERROR_UNEXPECTED_TOKEN);
            return After::Stop;
        }
    }
}

} // namespace

XmlNode* xmlParseString(const char* text, XmlParseResult* result)
{
    if (result)
        *result = XmlParseResult{};
    XmlNode* document = xmlCreateRoot();
    if (!document || !text) {
        xmlDeleteNode(document);
        return nullptr;
    }
    Parser parser(text);
    parser.parseDocument(document);
    if (parser.error() == XML_ERROR_NONE) {
        return document;
    }
    xmlDeleteNode(document);
    if (result) {
        result->code = parser.error();
        parser.position(result->line, result->column);
    }
    return nullptr;
}
