/*
 * Splits a text into tokens at delimiter characters, while quotes and bracket pairs keep the
 * delimiters inside them as plain text. Next scans from mCursor and hands each opening character
 * to TranscribeToEndOfNest, which reads up to the matching closer and records where the groups
 * lie. Next then strips the groups that enclose the whole token and applies the options for empty
 * tokens and inner blanks. The cursor, the group locations and the error text are members, so a
 * call to Next replaces what the previous one left in them.
 */
#include "qkTokenizer.h"

namespace qk {

namespace {

inline bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

qkTokenizer::qkTokenizer(const std::string& text, const char* delimiters, unsigned int options)
    : mText(text)
    , mOptions(options)
    , mBlanks(" ")
    , mDelimiters(delimiters ? delimiters : ", \t\r\n")
{
    if (!(mOptions & kNoDefaultQuotes)) {
        mOpening = "\"'";
        mClosing = "\"'";
    }
}

qkTokenizer::~qkTokenizer() = default;

void qkTokenizer::SetDelimiters(const std::string& delimiters) { mDelimiters = delimiters; }

void qkTokenizer::SetNestingCharacters(const std::string& pairs)
{
    mOpening.clear();
    mClosing.clear();
    // The two strings run in parallel: mClosing[i] closes mOpening[i]. A last character without a
    // partner is ignored, so "()[" defines one pair.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        mOpening += pairs[i];
        mClosing += pairs[i + 1];
    }
    mUnmatched.clear();  // what is unclosed depends on the pairs
}

void qkTokenizer::SetBlanks(const std::string& blanks) { mBlanks = blanks; }

void qkTokenizer::SetCursor(int cursor) { mCursor = cursor < 0 ? 0 : cursor; }

int qkTokenizer::OpeningIndex(char c) const
{
    // The null character marks the end of the text, so it must not open a group even if the pairs
    // contain one.
    if (c == '\0')
        return -1;
    const size_t i = mOpening.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

bool qkTokenizer::IsBlank(char c) const { return c != '\0' && mBlanks.find(c) != std::string::npos; }

bool qkTokenizer::IsDelimiter(char c) const { return c != '\0' && mDelimiters.find(c) != std::string::npos; }

bool qkTokenizer::KnownUnmatched(int position) const
{
    // mUnmatched stays empty until a group is first found unclosed, hence the size check.
    return position >= 0 && static_cast<size_t>(position) < mUnmatched.size() && mUnmatched[position];
}

void qkTokenizer::SkipOverBlanks()
{
    while (IsBlank(At(mCursor)))
        ++mCursor;
}

void qkTokenizer::TrimRight(std::string& text) const
{
    size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    text.erase(n);
}

void qkTokenizer::AppendSubgroupUpdatingNestLocations(std::string& text, NestLocations& locations,
                                                      const std::string& group, const NestLocations& groupLocations)
{
    // Group locations count from the start of the group, so they move by the length already in the
    // token: (0,3) appended to "ab" becomes (2,5).
    const int shift = static_cast<int>(text.size());
    for (const auto& location : groupLocations)
        locations.emplace_back(location.first + shift, location.second + shift);
    text += group;
}

// Groups are read with a stack of open groups rather than by recursion, so
// that deep nesting in outside text cannot exhaust the call stack. All
// groups share one output text: an inner group's text is appended to its
// parent's anyway, and its location is recorded when it closes, so inner
// groups come before the groups that contain them.
bool qkTokenizer::TranscribeToEndOfNest(std::string& out, int pairIndex, bool includeNestingCharacters,
                                        NestLocations& locations)
{
    out.clear();
    locations.clear();
    if (pairIndex < 0 || static_cast<size_t>(pairIndex) >= mOpening.size())
        return false;

    struct OpenGroup {
        int pair;
        int openPosition;  // of the opening character in the text
        int start;  // of the group in out
    };
    // The cursor must already stand just past the opening character, which is why its position is
    // mCursor - 1.
    std::vector<OpenGroup> open{{pairIndex, mCursor - 1, 0}};
    // From here on, the locations are half-open ranges in out. With the nesting characters
    // included, "(a(b))" records (2,5) for the inner group and then (0,6).
    if (includeNestingCharacters)
        out += mOpening[pairIndex];

    const int length = static_cast<int>(mText.size());
    const bool unmatchedAsText = (mOptions & kUnmatchedNestAsText) != 0;

    auto fail = [&] {
        // The marks save repeated scans to the end of the text. In "((((a" the first failure marks
        // all four openers, and Next then takes the other three as text at once.
        if (unmatchedAsText) {
            // Every group still open here is unclosed on its own as well.
            if (mUnmatched.size() != mText.size())
                mUnmatched.assign(mText.size(), false);
            for (const OpenGroup& group : open) {
                // The caller chooses pairIndex, so a position is marked only if the text really
                // has that opening character there.
                if (group.openPosition >= 0 && group.openPosition < length &&
                    OpeningIndex(mText[group.openPosition]) == group.pair)
                    mUnmatched[group.openPosition] = true;
            }
        } else {
            const OpenGroup& inner = open.back();
            std::string quoted;
            // Quotes at most 8 characters from the innermost open group: "a (b" is reported as
            // Unmatched ( at "(b".
            for (int i = inner.openPosition; i >= 0 && i < length && i < inner.openPosition + 8 && mText[i]; ++i)
                quoted += mText[i];
            mErrorText = std::string("Unmatched ") + mOpening[inner.pair] + " at \"" + quoted + "\"";
        }
        // Without kUnmatchedNestAsText this also ends tokenizing, as later calls to Next find no
        // text left. With it, Next moves the cursor back to just after the opener.
        mCursor = length;
        return false;
    };

    for (;;) {
        // This reference dies when the stack changes, so group must not be used after push_back or
        // pop_back. The next round fetches it again.
        const OpenGroup& group = open.back();
        const char c = At(mCursor);
        if (c == '\0')
            return fail();

        const char closing = mClosing[group.pair];
        const bool quoteGroup = IsQuote(closing);
        // Tested before looking for an opener, because a quote is both and could otherwise not
        // close its own group.
        if (c == closing) {
            if (quoteGroup && !(mOptions & kNoDoubledQuotes)) {
                // Each doubled quote gives one literal quote, and a single one left after the run
                // closes the group. Three in a row therefore give a quote and then the end.
                while (At(mCursor) == closing && At(mCursor + 1) == closing) {
                    out += closing;
                    mCursor += 2;
                }
            }
            if (At(mCursor) == closing) {
                // Inner groups keep their closing character in any case. Only the outermost one
                // depends on includeNestingCharacters.
                if (open.size() > 1 || includeNestingCharacters) {
                    out += closing;
                    locations.emplace_back(group.start, static_cast<int>(out.size()));
                }
                ++mCursor;
                open.pop_back();
                if (open.empty())
                    return true;
            }
            continue;
        }
        if (quoteGroup) {  // nesting characters mean nothing inside quotes
            out += c;
            ++mCursor;
            continue;
        }
        const int inner = OpeningIndex(c);
        if (inner >= 0) {
            open.push_back({inner, mCursor, static_cast<int>(out.size())});
            out += c;
            ++mCursor;
            // If this inner group is known to run to the end unclosed, the groups around it cannot
            // close either, so the scan stops here.
            if (unmatchedAsText && KnownUnmatched(mCursor - 1))
                return fail();
            continue;
        }
        out += c;
        ++mCursor;
    }
}

bool qkTokenizer::Next(std::string& token, char* delimiter, char* enclosing)
{
    mErrorText.clear();
    char localDelimiter;
    char& delimiterOut = delimiter ? *delimiter : localDelimiter;
    const int length = static_cast<int>(mText.size());
    const bool unmatchedAsText = (mOptions & kUnmatchedNestAsText) != 0;

    for (;;) {
        // Reset on every round, so that a token after skipped empty ones
        // reports its own delimiter.
        delimiterOut = '\0';
        SkipOverBlanks();
        token.clear();
        // A text that ends with a delimiter gives no empty last token: "a," yields just "a". A
        // null character inside the text ends it too.
        if (mCursor >= length || At(mCursor) == '\0')
            return false;

        mTokenStart = mContentStart = mCursor;
        if (enclosing)
            *enclosing = '\0';
        // segment marks the first character not yet copied. Plain text is appended in one piece
        // when a delimiter, a group or the end is reached.
        int segment = mCursor;
        mNestLocations.clear();

        for (;;) {
            const char c = At(mCursor);
            if (c == '\0') {
                token.append(mText, segment, mCursor - segment);
                mCursor = length;
                break;
            }
            const int opener = OpeningIndex(c);
            const bool isDelimiter = IsDelimiter(c);
            if (isDelimiter && opener < 0) {
                token.append(mText, segment, mCursor - segment);
                // A blank followed by further delimiters counts as one
                // delimiter: "a , b" ends "a" at the comma.
                int d = mCursor;
                // The run stops at the first delimiter that is not a blank, so "a,,b" still gives
                // an empty token between the commas.
                while (IsBlank(At(d)) && At(d + 1) != '\0' && OpeningIndex(At(d + 1)) < 0 && IsDelimiter(At(d + 1)))
                    ++d;
                mCursor = d + 1;
                delimiterOut = At(d);
                TrimRight(token);
                break;
            }
            if (isDelimiter && mCursor != mTokenStart) {
                // An opener that delimits: the next token begins with its group.
                token.append(mText, segment, mCursor - segment);
                // The cursor stays on the opener. With "(" as a delimiter too, "f(x)" gives "f"
                // and then "x". At a token's start this branch is skipped, or the scan would not
                // advance.
                delimiterOut = c;
                TrimRight(token);
                break;
            }
            if (opener >= 0) {
                token.append(mText, segment, mCursor - segment);
                const int openPosition = mCursor++;
                std::string group;
                NestLocations groupLocations;
                const bool read = !(unmatchedAsText && KnownUnmatched(openPosition)) &&
                    TranscribeToEndOfNest(group, opener, true, groupLocations);
                if (read) {
                    AppendSubgroupUpdatingNestLocations(token, mNestLocations, group, groupLocations);
                    segment = mCursor;
                    continue;
                }
                if (!unmatchedAsText)
                    return false;
                // The unclosed opener becomes ordinary text: segment points at it so that it is
                // copied, and the scan goes on behind it.
                segment = openPosition;
                mCursor = openPosition + 1;
                continue;
            }
            ++mCursor;
        }

        if (!(mOptions & kKeepEnclosingNest)) {
            // Strip every group that spans the whole token: "((x))" gives x.
            const int n = static_cast<int>(token.size());
            const int m = static_cast<int>(mNestLocations.size());
            int k = 0;
            // Containing groups come last, so the list is walked backwards. For "((x))" the
            // locations are (1,4) and (0,5) with n = 5, both match, and k becomes 2.
            while (k < m && mNestLocations[m - 1 - k].first == k && mNestLocations[m - 1 - k].second == n - k)
                ++k;
            if (k > 0) {
                if (enclosing && *enclosing == '\0')
                    *enclosing = token[0];
                token = token.substr(k, n - 2 * k);
                mContentStart += k;
                mNestLocations.resize(m - k);
                for (auto& location : mNestLocations) {
                    location.first -= k;
                    location.second -= k;
                }
            }
        }
        // Stripping can expose blanks at the end: "(x )" gives "x". Leading ones inside the group
        // stay.
        TrimRight(token);
        // Applied after stripping, so an empty pair of quotes counts as an empty token as well.
        if (token.empty() && (mOptions & kSkipEmptyTokens))
            continue;

        if ((mOptions & kRemoveInnerBlanks) && token.size() > 2) {
            // The first and last characters are kept whatever they are, so "a b c" becomes "abc".
            std::string kept(1, token.front());
            for (size_t i = 1; i + 1 < token.size(); ++i)
                if (!IsBlank(token[i]))
                    kept += token[i];
            kept += token.back();
            token.swap(kept);
        }
        return true;
    }
}

}  // namespace qk
