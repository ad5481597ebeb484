// A label attached on the right of its atom is written in reverse atom order (HO, H2N): the
// first atom of a label, moving blocks of characters with their styles, and the reversal.

#include "LabelParserText.h"

#include "GenericGroups.h"
#include "ResourceStrings.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The last run in the vector whose start is not past i wins, so runs are expected in ascending
// start order. The result is 0 when there are no runs or none has started yet.
int FaceAt(const std::vector<CaptionStyleElement>& runs, int i)
{
    int face = 0;
    for (const CaptionStyleElement& run : runs)
        if (run.start <= i)
            face = run.face;
    return face;
}

// Bit 32 marks subscript and bit 64 superscript. A face with both bits set is neither here, so
// callers that want it test for 96 or for bit 32 alone.
bool IsSub(int face) { return (face & 32) != 0 && (face & 64) == 0; }
bool IsSuper(int face) { return (face & 64) != 0 && (face & 32) == 0; }
// These tests cover ASCII only and ignore the locale, so bytes of 128 and above match none of
// them.
bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Brackets deeper than this are reversed as plain characters (labels from files nest at will).
constexpr int kMaxSwapDepth = 32;
// Counts the nested SwapLabel calls in progress, shared by all instantiations; each increment is
// paired with a decrement right after the nested call.
int gSwapDepth = 0;

}  // namespace

// Returns how many leading bytes of s stay together when a label is reversed: 0 for an empty
// range, otherwise normally a symbol with its isotope number, count and charge. The result can
// exceed length through the generic or nickname match, so SwapLabel clamps it.
int ParseOneAtom(const unsigned char* s, int length, const std::vector<CaptionStyleElement>& runs, int bondCount,
                 bool takeHydrogen)
{
    if (length <= 0)
        return 0;
    // Both bytes of a double-byte character must move together, or the reversal would split it.
    if (length >= 2 && IsDoubleByte(reinterpret_cast<const char*>(s), runs.empty() ? 0 : runs.front().font))
        return 2;
    const std::string text(reinterpret_cast<const char*>(s), static_cast<std::size_t>(length));
    // m is the longer of the generic and nickname matches. Most returns go through raise, so a
    // known name is not cut short by the symbol rules below.
    int m = static_cast<int>(Parse__TestGeneric(text, bondCount));
    if (const auto nickname = LongestNicknameAt(text))
        m = std::max(m, static_cast<int>(nickname->first.size()));
    const auto face = [&runs](int i) { return FaceAt(runs, i); };
    const auto raise = [m](int answer) { return std::max(answer, m); };

    // Text with no capital and no known name has no symbols to split at, so it stays whole.
    if (std::none_of(s, s + length, IsUpper) && m == 0)
        return length;
    int pos = 0;
    int initial = -1;
    // A prefix such as the n- in n-Bu belongs to the symbol after it; the scan resumes behind the
    // capital.
    if (length >= 3 && IsLower(s[0]) && qk::IsDashedChar(s[1]) && IsUpper(s[2])) {
        initial = 2;
        pos = 3;
    } else {
        if (qk::IsDashedChar(s[0]) || s[0] == '+') {
            int i = 1;
            while (i < length && IsDigit(s[i]))
                ++i;
            return raise(i);
        }
        // Digits that are not superscript form a unit of their own, while superscript digits are
        // kept as a mass number in front of the capital that follows.
        if (IsDigit(s[0]) && !IsSuper(face(0))) {
            int i = 0;
            while (i < length && IsDigit(s[i]) && !IsSuper(face(i)))
                ++i;
            return raise(i);
        }
        int i = 0;
        while (i < length && IsDigit(s[i]) && IsSuper(face(i)))
            ++i;
        if (i >= length || !IsUpper(s[i]))
            return raise(std::min(i + 1, length));
        initial = i;
        pos = i + 1;
    }
    // Keeps a carbon count with the next symbol: C2H5 with subscript digits moves initial to the
    // H, then the subscript loop takes the 5, giving 4. Without this, the group would be torn into
    // C2 and H5.
    if (s[initial] == 'C' && pos < length && IsDigit(s[pos]) && (face(pos) & 32) != 0) {
        while (pos < length && IsDigit(s[pos]) && (face(pos) & 32) != 0)
            ++pos;
        while (pos < length && IsDigit(s[pos]) && IsSuper(face(pos)))
            ++pos;
        if (pos >= length)
            return pos;
        if (!IsUpper(s[pos]))
            return raise(pos + 1);
        initial = pos;
        ++pos;
    }
    while (pos < length && IsLower(s[pos]) && !IsSub(face(pos)) && !IsSuper(face(pos)))
        ++pos;
    while (pos < length && (IsSub(face(pos)) || (IsDigit(s[pos]) && (face(pos) & 96) == 96) || s[pos] == '\''))
        ++pos;
    // A superscript run ending in a sign is a charge and stays with this symbol. If only digits
    // and dots precede further text, they are the mass number of the next atom: in H, superscript
    // 13, C, pos goes back from 3 to 1.
    if (pos < length && IsSuper(face(pos))) {
        const int from = pos;
        bool digitsOnly = true;
        while (pos < length && IsSuper(face(pos))) {
            const unsigned char c = s[pos++];
            if (qk::IsDashedChar(c) || c == '+') {
                digitsOnly = false;
                break;
            }
            digitsOnly = digitsOnly && (IsDigit(c) || c == '.');
        }
        if (pos < length) {
            const bool nicknameThere = LongestNicknameAt(text.substr(static_cast<std::size_t>(from))).has_value();
            if (digitsOnly || nicknameThere)
                pos = from;
        }
    }
    // The lowercase letter was taken as part of this symbol but is really the prefix of the next
    // one. In Nn-Bu, pos drops from 2 to 1, leaving n-Bu whole.
    if (length - pos >= 2 && pos > 0 && IsLower(s[pos - 1]) && qk::IsDashedChar(s[pos]) && IsUpper(s[pos + 1]))
        --pos;
    // Adds a following H that carries no digit, so OH gives 2 but NH2 gives 1. A lone H does not
    // absorb another, and passing false limits the recursion to one level.
    if (takeHydrogen && m == 0 && pos < length && s[pos] == 'H' && initial >= 0 &&
        !(pos - initial == 1 && s[initial] == 'H')) {
        if (!(pos + 1 < length && IsDigit(s[pos + 1])))
            pos += ParseOneAtom(s + pos, length - pos, {}, 1, false);
    }
    return raise(pos);
}

// Moves the block [from, to) to the front, pushing what stood before it behind it; text from to
// onward stays put. With from 1 and to 3, NH2 becomes H2N.
template <class Data>
void SwapStyles(std::string& s, std::vector<CaptionStyleElement>& runs, int from, int to, std::vector<Data>& data)
{
    const int n = static_cast<int>(s.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, from, n);
    const auto rearrange = [from, to](auto& v) {
        using V = std::decay_t<decltype(v)>;
        V moved(v.begin() + from, v.begin() + to);
        moved.insert(moved.end(), v.begin(), v.begin() + from);
        moved.insert(moved.end(), v.begin() + to, v.end());
        v = std::move(moved);
    };
    rearrange(s);
    // The per-character data is permuted only if it reaches as far as the block; otherwise it is
    // left as it is.
    if (from < static_cast<int>(data.size()) && to <= static_cast<int>(data.size()))
        rearrange(data);
    if (runs.empty())
        return;
    // Runs cover ranges and cannot be permuted directly, so they are expanded to one per
    // character, moved like the text, then merged again. Characters before the first run take its
    // style.
    std::vector<CaptionStyleElement> each;
    for (int i = 0; i < n; ++i) {
        CaptionStyleElement run = runs.front();
        for (const CaptionStyleElement& r : runs)
            if (r.start <= i)
                run = r;
        each.push_back(run);
    }
    rearrange(each);
    std::vector<CaptionStyleElement> merged;
    for (int i = 0; i < static_cast<int>(each.size()); ++i) {
        CaptionStyleElement run = each[static_cast<std::size_t>(i)];
        // The copies still carry their old start, so each is renumbered to its new position.
        run.start = static_cast<std::int16_t>(i);
        if (!merged.empty()) {
            const CaptionStyleElement& last = merged.back();
            if (last.font == run.font && last.face == run.face && last.size == run.size && last.color == run.color)
                continue;
        }
        merged.push_back(run);
    }
    runs = std::move(merged);
}

// Reverses the first length characters unit by unit. Each pass moves the rest in front of the
// leading unit, then shortens length by that unit, so finished units pile up at the back. Text
// past length is untouched, which the nested call relies on.
template <class Data, class Spare>
void SwapLabel(std::string& s, int length, std::vector<CaptionStyleElement>& runs, std::vector<Data>& data,
               std::vector<Spare>& spare, bool first)
{
    length = std::min(length, static_cast<int>(s.size()));
    if (length >= 5 && s.compare(0, 4, "NOT ") == 0)
        return;
    bool firstCall = first;
    while (length > 0) {
        int end = 0;
        const unsigned char c = static_cast<unsigned char>(s[0]);
        bool bracket = false;
        if (std::strchr("([{", c) != nullptr && c != 0) {
            int depth = 0;
            int i = 0;
            for (; i < length; ++i) {
                const unsigned char b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
                if (std::strchr("([{", b) != nullptr && b != 0)
                    ++depth;
                else if (std::strchr(")]}", b) != nullptr && b != 0 && --depth == 0)
                    break;
            }
            // An unclosed or too deeply nested bracket moves as a single character.
            if (i < length && gSwapDepth < kMaxSwapDepth) {
                bracket = true;
                end = i + 1;
                // Subscript digits behind the closing bracket are its multiplier and travel with
                // it.
                while (end < length && IsDigit(static_cast<unsigned char>(s[static_cast<std::size_t>(end)])) &&
                       IsSub(FaceAt(runs, end)))
                    ++end;
                int o = 1;
                if (i >= 6 && s.compare(0, 5, "[NOT ") == 0)
                    o = 5;
                else if (i >= 3 && s[0] == '[' && qk::IsDashedChar(static_cast<unsigned char>(s[1])))
                    o = 2;
                while (o < i && s[static_cast<std::size_t>(o)] == ' ')
                    ++o;
                // The nested call works only at the front of s, so the content is brought there
                // first and the brackets are restored afterwards. For (AB)2, o is 1, i is 3 and
                // end is 5: AB)2( then BA)2( then )2(BA and finally (BA)2.
                SwapStyles(s, runs, o, end, data);
                ++gSwapDepth;
                SwapLabel(s, i - o, runs, data, spare, false);
                --gSwapDepth;
                SwapStyles(s, runs, i - o, end, data);
                SwapStyles(s, runs, end - i, end, data);
            } else {
                end = 1;
            }
        }
        if (!bracket && end == 0) {
            end =
                ParseOneAtom(reinterpret_cast<const unsigned char*>(s.data()), length, runs, firstCall ? 1 : 0, false);
            // At least one character is consumed per pass, so the loop ends, and the unit cannot
            // reach into the finished part.
            end = std::clamp(end, 1, length);
        }
        firstCall = false;
        if (end < length)
            SwapStyles(s, runs, end, length, data);
        length -= end;
    }
}

// The template bodies live in this source file, so other sources can link only against the type
// combinations instantiated here.
template void SwapStyles<unsigned char>(std::string&, std::vector<CaptionStyleElement>&, int, int,
                                        std::vector<unsigned char>&);
template void SwapStyles<std::uint16_t>(std::string&, std::vector<CaptionStyleElement>&, int, int,
                                        std::vector<std::uint16_t>&);
template void SwapLabel<unsigned char, unsigned char>(std::string&, int, std::vector<CaptionStyleElement>&,
                                                      std::vector<unsigned char>&, std::vector<unsigned char>&, bool);
template void SwapLabel<std::uint16_t, std::uint8_t>(std::string&, int, std::vector<CaptionStyleElement>&,
                                                     std::vector<std::uint16_t>&, std::vector<std::uint8_t>&, bool);
