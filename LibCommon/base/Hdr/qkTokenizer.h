// Splits a text into tokens at delimiter characters, skipping blanks
// around tokens and keeping nested groups (quotes, brackets) together.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qk {

class qkTokenizer {
public:
    enum Options : unsigned int {
        kSkipEmptyTokens = 0x01,  // never return an empty token
        kNoDefaultQuotes = 0x02,  // no quote pairs unless set explicitly
        kNoDoubledQuotes = 0x04,  // '' inside '...' is not a literal '
        kKeepEnclosingNest = 0x08,  // a token that is one group keeps its brackets
        kRemoveInnerBlanks = 0x20,  // drop blanks inside a returned token
        kUnmatchedNestAsText = 0x40,  // an unclosed opener is an ordinary character
    };

    // Start and end (exclusive) of a group within the token text, its own
    // nesting characters included; inner groups come first.
    using NestLocations = std::vector<std::pair<int, int>>;

    // Null delimiters mean ", \t\r\n".
    explicit qkTokenizer(const std::string& text, const char* delimiters = nullptr, unsigned int options = 0);
    virtual ~qkTokenizer();

    void SetDelimiters(const std::string& delimiters);
    // Pairs of opening and closing characters, "()[]"; empty switches
    // nesting off (quotes included).
    void SetNestingCharacters(const std::string& pairs);
    void SetBlanks(const std::string& blanks);

    // False at the end of the text or on an unclosed group (then the error
    // text says which). The delimiter that ended the token and the
    // character of the group that enclosed the whole token (both 0 when
    // none) go through the pointers when given.
    bool Next(std::string& token, char* delimiter = nullptr, char* enclosing = nullptr);

    void SetCursor(int cursor);
    int GetCursor() const { return mCursor; }
    int GetTokenStart() const { return mTokenStart; }
    int GetContentStart() const { return mContentStart; }
    const NestLocations& GetNestLocations() const { return mNestLocations; }
    const std::string& GetErrorText() const { return mErrorText; }

    // Reads the group whose opening character lies just before the cursor
    // and leaves the cursor after its closing character.
    bool TranscribeToEndOfNest(std::string& out, int pairIndex, bool includeNestingCharacters,
                               NestLocations& locations);
    static void AppendSubgroupUpdatingNestLocations(std::string& text, NestLocations& locations,
                                                    const std::string& group, const NestLocations& groupLocations);
    void SkipOverBlanks();
    void TrimRight(std::string& text) const;

private:
    char At(int i) const { return i >= 0 && i < static_cast<int>(mText.size()) ? mText[i] : '\0'; }
    int OpeningIndex(char c) const;
    bool IsBlank(char c) const;
    bool IsDelimiter(char c) const;
    bool KnownUnmatched(int position) const;

    int mCursor = 0;
    int mContentStart = 0;
    int mTokenStart = 0;
    NestLocations mNestLocations;
    std::string mText;
    unsigned int mOptions;
    std::string mBlanks;
    std::string mDelimiters;
    std::string mOpening;
    std::string mClosing;
    std::string mErrorText;
    // Openers already found unclosed, when such openers count as text:
    // saves reading the same open group again for every later opener.
    std::vector<bool> mUnmatched;
};

}  // namespace qk
