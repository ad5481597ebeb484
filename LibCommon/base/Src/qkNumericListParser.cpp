#include "qkNumericListParser.h"

#include "qkStringUtils.h"
#include "qkTokenizer.h"

struct qkNumericListParser::Impl {
    Impl(const std::string& text, bool trailing, bool hex)
        : tokenizer(text, " -,")
        , trailingTextAllowed(trailing)
        , hexadecimal(hex)
    {
    }

    // The next token, or false at the end. An unclosed quote in the text is
    // an error, not the end of the list.
    bool NextToken(std::string& token, char& delimiter)
    {
        if (tokenizer.Next(token, &delimiter))
            return true;
        if (!tokenizer.GetErrorText().empty())
            error = true;
        return false;
    }

    bool Read(std::string token, int& value) const
    {
        if (hexadecimal && token.compare(0, 2, "0x") != 0 && token.compare(0, 2, "0X") != 0)
            token.insert(0, "0x");
        return qk::ReadIntegerInAnyBase(token.c_str(), value, trailingTextAllowed, nullptr);
    }

    bool Fail()
    {
        error = true;
        return false;
    }

    bool error = false;
    qk::qkTokenizer tokenizer;
    bool trailingTextAllowed;
    bool hexadecimal;
};

qkNumericListParser::qkNumericListParser(const std::string& text, bool trailingTextAllowed, bool hexadecimal)
    : m_impl(std::make_unique<Impl>(text, trailingTextAllowed, hexadecimal))
{
}

qkNumericListParser::~qkNumericListParser() = default;

bool qkNumericListParser::Next(int& low, int& high)
{
    Impl& impl = *m_impl;
    std::string token;
    char delimiter = 0;
    if (!impl.NextToken(token, delimiter))
        return false;
    if (!impl.Read(token, low))
        return impl.Fail();
    high = low;
    if (delimiter != '-')
        return true;

    // A range: "a-b", or "a-" at the end of the text for an open range.
    if (!impl.NextToken(token, delimiter)) {
        if (impl.error)
            return false;
        high = -1;
        return true;
    }
    if (delimiter == '-')
        return impl.Fail();  // "1-2-3"
    if (!impl.Read(token, high) || high < low)
        return impl.Fail();
    return true;
}

bool qkNumericListParser::IncurredError() const { return m_impl->error; }
