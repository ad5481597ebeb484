// Atom labels: justification, rearrangement and the anchoring of the label on its atom.

#include "TitleDrawer.h"

#include "CwPortBase.h"
#include "LabelParser.h"
#include "ScrapTextStyle.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvTextObjectService.h"

#include "qkCharUtils.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace {

// Both mask bits set (96) or neither gives false, so a face counts just when exactly one of the
// two is set.
bool OnlySubOrSuper(int face) { return (face & 0x60) == 32 || (face & 0x60) == 64; }

bool IsTrailingBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

// Decides which characters the anchor walks pass over. With a steep bond the character itself
// decides and raised is ignored, so the 2 in "2N" is skipped; otherwise only raised characters and
// blanks are. The parameter is unsigned because std::isspace and std::isdigit must not get a
// negative value.
bool SkipLabelChar(unsigned char c, bool steep, bool raised)
{
    if (!steep)
        return raised || std::isspace(c) != 0 || c == '\r';
    return std::isdigit(c) != 0 || c == '+' || qk::IsDashedChar(c) || std::isspace(c) != 0 || c == '\r' || c == '(' ||
        c == ')';
}

// Settles the justification first, then reorders or breaks the string after its first atom. Each
// early return leaves the character order as it was, and a text without a label atom loses at most
// its trailing blanks. CalcLabelClickPt relies on the justification and charKinds left here.
void TitleDrawer::PlaceLabel()
{
    // A selected text keeps its trailing blanks, so its length does not change here.
    if (!text->IsSelected())
        while (!string.empty() && IsTrailingBlank(string.back()))
            string.pop_back();
    const auto* atom = dynamic_cast<const ZVAtom*>(text->GetLabelAtom());
    if (atom == nullptr)
        return;
    auto* label = const_cast<ZVText*>(text);
    // SetJust is called on the text during layout, so undo is held off for the rest of the method.
    UndoDisabler noUndo(label);
    // Layout settles the stored justification as it goes; an unchanged value is not set again.
    const auto store = [this, label](int j) {
        if (text->GetJustificationSetting() != j)
            label->SetJust(static_cast<char>(j));
    };
    const auto set = [this, &store](int j) {
        justification = static_cast<std::int16_t>(j);
        store(j);
    };
    const LabelParser* parser = text->GetParser();
    if (string.size() == 1) {
        set(0);
    } else if (atom->GetAtomType() != kAtomLabelAuto) {
        set(AtomTypeToTEJust(atom->GetAtomType()));
    } else if (text->IsSelected()) {
        set(0);
    } else {
        const int j = AtomTypeToTEJust(atom->GetBestLabelPosition());
        // The drawer keeps the full value, while the text stores only 1, -1 or 0. A 3 or 4
        // therefore steers the stacking below but is stored as 0.
        justification = static_cast<std::int16_t>(j);
        if (parser != nullptr && parser->Classify() == 13)
            set(0);
        else
            store(j == 1 || j == -1 ? j : 0);
    }
    // The unsigned cast turns -1 into 65535, so only 0 and 1 leave here; those two need no
    // rearranging.
    if (static_cast<std::uint16_t>(justification) < 2)
        return;
    // The empty test comes first because string[0] of an empty string is a null character, which
    // std::strchr would find at the end of the list.
    if (justification != -1 && !string.empty() && std::strchr("([{", string[0]) != nullptr) {
        set(0);
        return;
    }
    const int length = static_cast<int>(string.size());
    const int f = ZvServices::TextObjects()->ParseOneAtom(string, length, text->GetStyles(),
                                                          static_cast<int>(atom->GetBonds().size()), false);
    // The index f is where the rest of the label begins. If the first atom fills the whole label,
    // there is nothing to move or break.
    if (f < 0 || f >= length)
        return;
    // Copied before the branches run, as SwapLabel is handed charKinds itself and the rebuild at
    // the end needs the kinds in their original order.
    const std::vector<std::uint8_t> kinds = charKinds;
    // Starts as the identity, so entry k names the original byte now at place k. Each change to
    // the string below must change this map too.
    charMap.resize(string.size());
    for (std::size_t k = 0; k < charMap.size(); ++k)
        charMap[k] = static_cast<std::uint16_t>(k);
    if (justification == 3) {
        const bool endsWithReturn = string.back() == '\r';
        const unsigned char after = static_cast<unsigned char>(string[f]);
        // A lone charge after the first atom stays on its line: in "N+" with f = 1 the length is
        // 2, so no return is added.
        const bool chargeAfter = length == f + 1 && (qk::IsDashedChar(after) || after == '+');
        if (!endsWithReturn && !chargeAfter) {
            charMap.push_back(kInsertedByte);
            string += '\r';
            ZvServices::TextObjects()->SwapStyles(string, runs, f, static_cast<int>(string.size()), charMap);
        }
    } else if (justification == -1) {
        const int kind = parser != nullptr ? parser->Classify() : 0;
        // Without a parser the kind is 0, so a label already placed is still swapped.
        if (text->IsLabelPlaced() && kind != 2 && kind != 8)
            ZvServices::TextObjects()->SwapLabel(string, length, runs, charMap, charKinds, false);
    } else if (justification == 4 && string[f] != '\r') {
        // With f = 1, "NH2" becomes "N\rH2" and the map becomes 0, inserted, 1, 2.
        string.insert(string.begin() + f, '\r');
        charMap.insert(charMap.begin() + f, kInsertedByte);
        if (runs.size() >= 2)
            for (CaptionStyleElement& run : runs)
                if (run.start >= f)
                    ++run.start;
    }
    // Kinds follow their bytes through the map. Inserted returns, and bytes beyond the old kinds,
    // count as normal.
    charKinds.assign(charMap.size(), kCharNormal);
    for (std::size_t k = 0; k < charMap.size(); ++k)
        if (charMap[k] != kInsertedByte && charMap[k] < kinds.size())
            charKinds[k] = kinds[charMap[k]];
}

// Builds the offset from the anchor character to the text origin, starting at zero, and adds the
// atom's label point last. An empty label gets no offset.
void TitleDrawer::CalcLabelClickPt() const
{
    const auto* atom = dynamic_cast<const ZVAtom*>(text->GetLabelAtom());
    Point p(0, 0, text->GetPos().z);
    const int n = static_cast<int>(string.size());
    if (n > 0 && atom != nullptr) {
        const auto kindAt = [this](int i) {
            return i >= 0 && i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal;
        };
        const auto byteAt = [this](int i) { return static_cast<unsigned char>(string[i]); };
        // This tests the setting stored in the text, whereas the branches below test the drawer's
        // own justification, which can also be 3 or 4.
        if (text->GetJustificationSetting() == 1) {
            if (lineEnds.size() > 1 || runs.empty()) {
                const Rect b = text->GetTextBounds();
                p = OffsetConsideringRotation(p, 0, -(b.top + b.bottom) / 2);
            } else {
                const CaptionStyleElement& last = runs.back();
                const double cap =
                    Font_GetMetrics(last.font, last.size, static_cast<std::uint8_t>(last.face & ~0x60))->capHeight;
                // The baseline goes half a capital's height below the atom. The style bits were
                // masked out above, so a subscript at the end does not shrink that height.
                p = OffsetConsideringRotation(p, 0, cap / 2);
            }
        } else {
            bool steep = false;
            if (!text->IsMultiAttached())
                for (const ZVBond* bond : atom->GetBonds()) {
                    const ZVAtom* other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
                    if (other == nullptr || other == atom)
                        continue;
                    const Point d = other->GetPos() - atom->GetPos();
                    // One bond is enough, and a tie does not count: an offset of (3, 4) is steep,
                    // (4, 4) is not.
                    if (std::fabs(d.y) > std::fabs(d.x)) {
                        steep = true;
                        break;
                    }
                }
            if (runs.empty())
                return;
            int lineStart = 0;
            int lineEnd = lineEnds.empty() ? n : std::min<int>(lineEnds.front(), n);
            std::size_t r = 0;
            if (justification == 3) {
                if (lineEnds.size() >= 2) {
                    // The last line begins where the one before it ends: line ends of 3 and 4 give
                    // the span 3 to 4.
                    lineStart = std::min<int>(lineEnds[lineEnds.size() - 2], n);
                    lineEnd = std::min<int>(lineEnds.back(), n);
                }
                r = runs.size() - 1;
                for (std::size_t i = 0; i < runs.size(); ++i)
                    if (runs[i].start >= lineStart) {
                        r = i;
                        break;
                    }
            } else if (justification == -1) {
                for (std::size_t i = 0; i < runs.size(); ++i)
                    if (runs[i].start < lineEnd)
                        r = i;
            }
            // Widths are measured in the style set last, so the walks below must switch style
            // whenever they cross into another run.
            PrepareNewStyle(runs[r]);
            double S = 0;
            const auto width = [this, &byteAt](int i) {
                return measurer->GetTextWidth(std::string(1, static_cast<char>(byteAt(i))));
            };
            int i = 0;
            if (justification == -1) {
                i = std::max(lineEnd - 1, 0);
                while (i > 0 && byteAt(i) == '\r')
                    --i;
                // Stopping at 0 leaves a character to anchor on even if all of them could be
                // skipped.
                while (i > 0 && SkipLabelChar(byteAt(i), steep, kindAt(i) == kCharRaised)) {
                    S += width(i);
                    --i;
                    while (r > 0 && i < runs[r].start)
                        PrepareNewStyle(runs[--r]);
                }
                const Rect b = measurer->MeasureAboveBaselineBox(std::string(1, string[i]));
                // Skipped widths of 6 and an anchor box 8 wide move the text right by 6 + 4 = 10.
                p = OffsetConsideringRotation(p, S + (b.right - b.left) / 2, 0);
            } else {
                i = lineStart;
                // For 3 the walk is empty, so the first character of the last line is the anchor.
                const int last = justification == 3 ? lineStart : std::max(lineEnd - 1, lineStart);
                while (i < last && SkipLabelChar(byteAt(i), steep, kindAt(i) == kCharRaised)) {
                    S += width(i);
                    ++i;
                    if (r + 1 < runs.size() && runs[r + 1].start == i)
                        PrepareNewStyle(runs[++r]);
                }
                const Rect b = measurer->MeasureAboveBaselineBox(std::string(1, string[std::min(i, n - 1)]));
                p = OffsetConsideringRotation(p, -(S + (b.right - b.left) / 2), 0);
            }
            const double cap = PrepareNewStyle(runs[r]);
            // For a cap height of 9 this adds 6 for a raised or lowered run and 4.5 otherwise.
            p = OffsetConsideringRotation(p, 0, OnlySubOrSuper(runs[r].face) ? cap * 2 / 3 : cap / 2);
            const std::vector<HeightAscent>& heights = text->LineHeights();
            if (justification == 3 && lineEnds.size() >= 2) {
                double above = 0;
                // The heights of all lines but the last are taken off, because the anchor sits on
                // the last line while the origin belongs to the first.
                for (std::size_t k = 0; k + 1 < heights.size(); ++k)
                    above += heights[k].height;
                p = OffsetConsideringRotation(p, 0, -above);
            }
        }
    }
    // Turned before the label point is added; afterwards the atom's own position would be swung
    // about the page origin as well.
    if (!rotateInPort && angle != 0)
        p = Point(cosAngle * p.x - sinAngle * p.y, cosAngle * p.y + sinAngle * p.x, p.z);
    if (atom != nullptr)
        p += atom->GetLabelPoint();
    text->SetRawPosition(p);
}

// Returns true without touching the position when outline fonts serve. Otherwise it measures with
// the port, shifts the text sideways from its present position and returns false.
bool TitleDrawerMac::CalculateWidthWithOutlineFonts(CwPortBase* port, bool steep) const
{
    if (gHasOutlineFonts && port->IsOutlineFont())
        return true;
    const int n = static_cast<int>(string.size());
    const int e = lineEnds.empty() ? 0 : std::min<int>(lineEnds.front(), n);
    const auto kindAt = [this](int i) {
        return i >= 0 && i < static_cast<int>(charKinds.size()) ? charKinds[i] : kCharNormal;
    };
    const auto width = [this, port](int i) {
        // Out-of-range indexes give 0, which covers an empty first line, where the backward walk
        // starts at -1.
        return i >= 0 && i < static_cast<int>(string.size()) ? port->GetTextWidth(std::string(1, string[i])) : 0.0;
    };
    const auto skip = [this, steep, &kindAt](int i) {
        return SkipLabelChar(static_cast<unsigned char>(string[i]), steep, kindAt(i) == kCharRaised);
    };
    double S = 0;
    if (justification == -1) {
        int i = e - 1;
        if (e > 1 && string[i] == '\r')
            --i;
        while (i > 0 && skip(i)) {
            // The sum runs negative here, so the -S below moves the text right, as in
            // CalcLabelClickPt.
            S -= width(i);
            --i;
        }
        S -= width(i) / 2;
    } else {
        int i = 0;
        if (e != 0)
            while (i < e && skip(i)) {
                S += width(i);
                ++i;
            }
        S += width(i) / 2;
    }
    text->SetRawPosition(OffsetConsideringRotation(text->GetPos(), -S, 0));
    return false;
}

// Size and face come from the arguments, not from the run, which supplies only font and colour.
void TitleDrawerMac::SetTextStyleFont(CwPortBase* port, const CaptionStyleElement& run, bool setColor, bool,
                                      double size, std::int16_t face) const
{
    port->SetFont(run.font, size, static_cast<unsigned char>(face));
    if (setColor)
        port->SetForeColor(run.color);
}
