// What the atom reads of its label: element tests, the plain-carbon test, the points of label
// characters and the hidden atoms of contracted labels.

#include "LabelParser.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "qkCharUtils.h"
#include "qkSaveAndRestore.h"

#include <algorithm>

namespace {

// The label's parser, parsing the label first when it has none.
LabelParser* ParsedLabel(const ZVAtom& atom)
{
    ZVText* label = atom.GetLabel();
    if (label == nullptr)
        return nullptr;
    // Only a label that has no parser yet is parsed here, and the atom is const in name only:
    // ParseLabel takes it as non-const.
    if (LabelParser* parser = label->GetParser())
        return parser;
    return ZvServices::TextObjects()->ParseLabel(*label, const_cast<ZVAtom&>(atom));
}

// CharPoint must not reenter itself through the label's layout.
bool gInCharPoint = false;

}  // namespace

// Counts the element symbols met while eating the text from the left. Occurrences count, not
// distinct elements, so a symbol found twice gives false.
bool ZVAtom::LabelHasSingleElement() const
{
    if (GetLabel() == nullptr)
        return false;
    std::string rest = GetLabel()->GetText();
    int count = 0;
    while (!rest.empty()) {
        int length = 0;
        // A miss or a zero length drops one character, so each round shortens the text and the
        // loop ends.
        if (ZvServices::TextObjects()->FindElement(rest, &length) == 0 || length <= 0) {
            rest.erase(0, 1);
        } else {
            rest.erase(0, static_cast<std::size_t>(length));
            ++count;
        }
    }
    return count == 1;
}

// Goes from cheap to costly: the whole text, then the symbol with hydrogens behind it, then the
// atom table, which may parse the label.
bool ZVAtom::IsElement(int element, bool allowHydrides) const
{
    if (!IsLabeled())
        return false;
    const std::string& text = GetLabel()->GetText();
    const std::string symbol = ZvServices::TextObjects()->ElementSymbol(element);
    if (text == symbol)
        return true;
    // With element 7 and allowHydrides, "NH2" passes here. The size test comes first, so that the
    // character after the symbol exists.
    if (allowHydrides && text.size() > symbol.size() && text.compare(0, symbol.size(), symbol) == 0 &&
        text[symbol.size()] == 'H')
        return true;
    const LabelParser* parser = ParsedLabel(*this);
    if (parser == nullptr)
        return false;
    bool found = false;
    for (const LabelAtomEntry& entry : parser->GetAtomTable()) {
        // One foreign atom fails the whole label. The wanted element is tested before the hydrogen
        // exception, so asking for hydrogen itself can still succeed; an empty table gives false.
        if (entry.element == element)
            found = true;
        else if (!(allowHydrides && entry.element == 1))
            return false;
    }
    return found;
}

// An unlabelled atom counts as plain carbon. Otherwise the label must parse to a neutral-looking
// carbon without an isotope; may parse the label on the way.
bool ZVAtom::IsPlainCarbon()
{
    if (!IsLabeled())
        return true;
    LabelParser* parser = GetLabel()->GetParser();
    if (parser != nullptr) {
        if (dynamic_cast<LabelParserDerived*>(parser) == nullptr)
            return false;
    } else {
        // Without a parser, IsResidue can answer only from the stored connection kind, so this
        // turns known residues away before their label is parsed.
        if (IsResidue())
            return false;
        parser = ZvServices::TextObjects()->ParseLabel(*m_label, *this);
        if (parser == nullptr)
            return false;
    }
    if (parser->Classify() != 1)
        return false;
    const std::vector<LabelAtomEntry>& table = parser->GetAtomTable();
    // An empty table is replaced by a default entry, because front() on an empty vector is
    // undefined.
    const LabelAtomEntry entry = table.empty() ? LabelAtomEntry{} : table.front();
    if (entry.element != 6 || entry.isotope != 0)
        return false;
    // A charge or radical rules the atom out only when its sign is written in the text; one known
    // to the parser alone still passes.
    for (const char ch : GetLabel()->GetText()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((entry.charge > 0 && c == '+') || (entry.charge < 0 && qk::IsDashedChar(c)) ||
            (entry.radicals != 0 && qk::IsBulletChar(c)))
            return false;
    }
    return true;
}

ZVObject::Point ZVAtom::CharPoint(int charIndex) const
{
    // The index one past the last character is accepted. A negative index, such as that of a bond
    // tied to no character, falls back to the atom's position.
    if (GetLabel() == nullptr || charIndex < 0 || charIndex > static_cast<int>(GetLabel()->GetText().size()) ||
        gInCharPoint)
        return m_position;
    qk::SaveAndRestore<bool> inCharPoint(gInCharPoint);
    gInCharPoint = true;
    const Rect r = GetLabel()->GetCharRect(charIndex);
    return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0);
}

ZVObject::Point ZVAtom::CharPoint(const ZVBond* bond) const
{
    if (bond == nullptr)
        return m_position;
    return CharPoint(bond->AttachmentAt(this));
}

int ZVAtom::AttachmentCharOf(const ZVBond* bond) const { return bond ? bond->AttachmentAt(this) : -1; }

ZVAtom* ZVAtom::GetInternalAtomForExternalBond(const ZVBond* bond) const
{
    if (bond == nullptr || GetLabel() == nullptr)
        return nullptr;
    const auto* parser = dynamic_cast<const LabelParserContracted*>(GetLabel()->GetParser());
    if (parser == nullptr)
        return nullptr;
    // The map ties attachment points to outside bonds directly; without it the pairing rests on
    // list order.
    if (parser->GetECMap().empty())
        return GetInternalAtomForExternalBondWithoutMap(bond);
    for (const auto& [point, external] : parser->GetECMap()) {
        // A point must have exactly one bond, since the other end of that bond is the hidden atom
        // returned.
        if (external != bond || point == nullptr || point->GetBonds().size() != 1)
            continue;
        if (ZVAtom* inner = point->GetBonds().front()->OtherAtom(point))
            return inner;
    }
    return nullptr;
}

ZVAtom* ZVAtom::GetInternalAtomForExternalBondWithoutMap(const ZVBond* bond) const
{
    if (bond == nullptr || GetLabel() == nullptr)
        return nullptr;
    const auto* parser = dynamic_cast<const LabelParserContracted*>(GetLabel()->GetParser());
    if (parser == nullptr)
        return nullptr;
    // The bond's place among this atom's bonds picks the attachment point: the third bond uses the
    // third point. Both lists must therefore keep the same order.
    const auto at = std::find(GetBonds().begin(), GetBonds().end(), bond);
    const auto k = static_cast<std::size_t>(at - GetBonds().begin());
    const std::vector<ZVAtom*>& points = parser->GetAttachmentPoints();
    if (at == GetBonds().end() || k >= points.size() || points[k] == nullptr || points[k]->GetBonds().empty())
        return nullptr;
    return points[k]->GetBonds().front()->OtherAtom(points[k]);
}
