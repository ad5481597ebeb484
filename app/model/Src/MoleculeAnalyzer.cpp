// The chemical reading of a selection: formula, charge, open valences, query features and the
// chemical warnings.

#include "MoleculeAnalyzer.h"

#include "AtomBondTable.h"
#include "CMultiCenterNode.h"
#include "ChargeEffects.h"
#include "LabelParser.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVRLogic.h"
#include "ZVSpline.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvGraphicService.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include "qkPeriodicTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// The string list that ChemicalWarning reads; the last argument of RecordItem is an item in it.
constexpr std::int16_t kChemicalWarnings = 34;
constexpr std::int16_t kQueryRefused = 949;
constexpr const char* kNotParseable = "Chemical Interpretation is not possible for this label";
constexpr int kElementsFile = 69;

bool IsQueryBond(const ZVBond* bond) { return bond->GetOrder() == 1 && bond->GetType() >= 14 && bond->GetType() <= 17; }

// One of the two bits is enough: type 5 has bit 4 set and passes, type 8 has neither.
bool IsAromaticByDisplay(const ZVBond* bond) { return bond->GetOrder() == 2 && (bond->GetType() & 0x44) != 0; }

bool IsHydrogenMark(const ZVAtom* atom)
{
    return atom->GetAtomType() == kAtomHydrogenDot || atom->GetAtomType() == kAtomHydrogenDash;
}

// The object an error of a label concerns: its atom, else the text.
const ZVObject* LabelObject(const ZVText* label)
{
    const ZVObject* atom = label->GetLabelAtom();
    return atom != nullptr ? atom : label;
}

// Returns the parser the label already has, or parses now with undo switched off, so that a mere
// analysis leaves no undo step. With an atom the text is read as its label, without one as a
// caption. The result can be null, and callers test for it.
LabelParser* ParsedLabel(ZVText* label, ZVAtom* atom)
{
    if (LabelParser* parser = label->GetParser())
        return parser;
    UndoDisabler quiet(atom != nullptr ? static_cast<ZVObject*>(atom) : label);
    return atom != nullptr ? ZvServices::TextObjects()->ParseLabel(*label, *atom)
                           : ZvServices::TextObjects()->ParseCaption(*label);
}

bool Contains(const ZVObject::Rect& outer, const ZVObject::Rect& inner)
{
    // Shared edges count as inside, so a rectangle contains itself.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
        inner.bottom <= outer.bottom;
}

// An entry's symbol names an element (an empty one too), not a nickname.
bool IsElementSymbol(const std::string& symbol)
{
    if (symbol.empty())
        return true;
    const ZVXDocument* content = nullptr;
    const AtomBondTable* table = nullptr;
    // Nicknames are looked up first, so one spelled like an element is still read as a nickname.
    if (ZvServices::TextObjects()->GetNickname(symbol, &content, &table))
        return false;
    int length = 0;
    // The match has to cover the whole symbol: if two letters of a three-letter symbol name an
    // element, the length is 2 and not 3, and the answer is false.
    return qk::qkPeriodicTable::m_pActiveTable->FindElement(symbol, &length, true, nullptr) > 0 &&
        length == static_cast<int>(symbol.size());
}

// The fields become narrower here: charge and radicals to eight bits, element, isotope and
// hydrogens to sixteen.
AtomTabEntry FromLabelEntry(const LabelAtomEntry& from)
{
    AtomTabEntry entry;
    entry.symbol = from.symbol;
    entry.element = static_cast<std::int16_t>(from.element);
    entry.isotope = static_cast<std::int16_t>(from.isotope);
    entry.hydrogens = static_cast<std::int16_t>(from.hydrogens);
    entry.radicals = static_cast<std::uint8_t>(from.radicals);
    entry.charge = static_cast<std::int8_t>(from.charge);
    return entry;
}

}  // namespace

std::string ChemicalWarning(int item)
{
    return Rsrc_GetStringFromList(kChemicalWarnings, static_cast<std::int16_t>(item));
}

// ---- construction ----

MoleculeAnalyzer::MoleculeAnalyzer(const ZvSelection& selection, int permitQuery, int parseCaptions, int parseReactions,
                                   int considerExternal)
    : qk::qkFormulaProperties(nullptr, nullptr, nullptr)
    , selection(selection)
{
    // Without atoms and titles nothing is analyzed, so a selection of symbols alone gets no
    // chemical errors and inError keeps its initial value.
    if (selection.RefreshCachedAtoms().empty() && selection.RefreshCachedTitles().empty())
        return;
    // The table has to be current before labels are parsed and symbols are looked up in it.
    CheckElementsTable();
    // Labels met below may name generic groups.
    ZvServices::TextObjects()->GetGenericFile();

    // Brackets come first because AnalyzeAtoms multiplies its counts by what they say.
    BracketMultipliers brackets;
    if (!selection.RefreshCachedBrackets().empty()) {
        ZvServices::Graphics()->AnalyzeBrackets(selection, brackets);
        for (const ZVObject* bracket : brackets.unpaired)
            RecordItem(bracket, kErrBracketPartner, 3);
    }
    AnalyzeAtoms(brackets, permitQuery, considerExternal);
    AnalyzeCaptions(permitQuery, parseCaptions, considerExternal);
    AnalyzeSymbols(parseReactions);
    CheckOddRings();
    // CheckOddRings has taken out the charges that a ring needed; whatever is still listed lies in
    // a ring that has no use for it.
    for (const auto* inside : {&m_plusInside, &m_minusInside})
        for (const ZVObject* symbol : *inside)
            RecordItem(symbol, kErrChargeInRing, 4);
    // A selection in which neither an element nor a label was counted is in error too, even with
    // an empty error list.
    inError = !errors.empty() || (GetElementCounts().empty() && GetLabelCounts().empty());
}

MoleculeAnalyzer::~MoleculeAnalyzer() = default;

// Const because CheckGraphicErrors adds its findings later, from const callers such as
// CountErrors.
void MoleculeAnalyzer::Record(const ZVObject* object, std::int32_t kind, std::string message) const
{
    errors.emplace_back(object, kind, std::move(message));
}

void MoleculeAnalyzer::RecordItem(const ZVObject* object, std::int32_t kind, int item) const
{
    Record(object, kind, ChemicalWarning(item));
}

// The selection whose charge effects TotalUpAtoms consults: the analyzed one if considerExternal
// is nonzero or there is no page, otherwise all objects of the page.
const ZvSelection& MoleculeAnalyzer::LabelSelection(int considerExternal) const
{
    Page* page = selection.GetPage();
    return considerExternal != 0 || page == nullptr ? selection : page->AllObjects();
}

void MoleculeAnalyzer::AnalyzeAtoms(const BracketMultipliers& brackets, int permitQuery, int considerExternal)
{
    ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    const ZVObjectSet<ZVAtom*>& bondAtoms = selection.RefreshCachedAtomsFromBonds();
    // The end atoms of selected bonds join in, so a bond selected alone is counted with both its
    // atoms. The set keeps an atom found both ways from counting twice.
    atoms.insert(bondAtoms.begin(), bondAtoms.end());
    for (ZVAtom* atom : atoms) {
        const auto multiplier = brackets.atoms.find(atom);
        // An atom in no multiplying bracket counts once; inside a bracket repeated three times, m
        // is 3.
        const double m = multiplier == brackets.atoms.end() ? 1.0 : multiplier->second;
        for (const ZVBond* bond : atom->GetBonds()) {
            // A bond that leaves the selection is an open valence. A double bond to an atom
            // outside adds 2, multiplied by the bracket's factor if the bond crosses one.
            if (selection.Contains(bond))
                continue;
            const auto crossing = brackets.crossingBonds.find({bond, atom});
            IncrementRadical(bond->GetOrder() * (crossing == brackets.crossingBonds.end() ? 1.0 : crossing->second));
        }
        // Once a query feature is found the flag stays set, and later atoms need no test.
        if (!queryFound) {
            const std::vector<ZVBond*>& bonds = atom->GetBonds();
            queryFound =
                std::any_of(bonds.begin(), bonds.end(), IsQueryBond) || atom->GetQueryFields().substituentKind != 0;
        }
        ZVText* label = atom->GetLabel();
        if (IsChemicalLabel(label)) {
            // TotalUpAtoms reads the parser stored with the label and returns without one, so the
            // label has to be parsed first.
            ParsedLabel(label, atom);
            const std::string& text = label->GetText();
            // A star stands for an open attachment and not for an element. With a trailing return
            // it counts as one only on an atom with at most one bond.
            if (text == "*" || (text == "*\r" && atom->GetBonds().size() <= 1))
                IncrementRadical(m);
            else
                TotalUpAtoms(label, m, permitQuery, LabelSelection(considerExternal));
            continue;
        }
        if (atom->GetAtomType() == kAtomMultiCenter) {
            if (atom->GetMultiCenterNode() != nullptr)
                AnalyzeMultiCenter(atom, m);
            continue;
        }
        // Stands for one bond to the outside, hence one open valence and no element.
        if (atom->GetAtomType() == kAtomExternalConnection) {
            IncrementRadical(m);
            continue;
        }
        AnalyzeCarbon(atom, m, brackets);
    }
}

// A node of kind 1 takes one hydrogen off the formula for each copy, so m = 2 removes two. A node
// of kind 0 adds nothing but is checked for being bonded to metals alone. Other kinds are passed
// over.
void MoleculeAnalyzer::AnalyzeMultiCenter(ZVAtom* atom, double m)
{
    const CMultiCenterNode* node = atom->GetMultiCenterNode();
    if (node->GetNodeKind() == 1) {
        IncrementAtom(-m, 1, 0, 0, 0, 0, false);
        return;
    }
    if (node->GetNodeKind() != 0)
        return;
    for (const ZVBond* bond : atom->GetBonds()) {
        const ZVAtom* other = bond->OtherAtom(atom);
        int attachment = 1;  // a label without an outside bond counts as hydrogen
        bool labelled = other != nullptr && other->IsLabeled();
        if (labelled) {
            const LabelParser* parser = ParsedLabel(other->GetLabel(), const_cast<ZVAtom*>(other));
            if (parser != nullptr)
                for (const LabelBondEntry& b : parser->GetBondTable())
                    if ((b.begin < 0) != (b.end < 0)) {
                        // A label's bond with exactly one negative end leaves the label, and its
                        // other end is the index of the atom that carries it: begin -1 and end 0
                        // give atom 0.
                        const int inside = b.begin < 0 ? b.end : b.begin;
                        // An index past the table leaves the attachment at hydrogen, which is no
                        // metal and therefore leads to the error.
                        if (inside < static_cast<int>(parser->GetAtomTable().size()))
                            attachment = parser->GetAtomTable()[static_cast<std::size_t>(inside)].element;
                        break;
                    }
        }
        // The first neighbour that is not a metal settles it, so the atom is recorded once. A bond
        // without a second atom counts as unlabelled.
        if (!labelled || !qk::qkPeriodicTable::IsMetal(attachment)) {
            RecordItem(atom, kErrMultiAttachment, 17);
            return;
        }
    }
}

// Counts an unlabelled atom as carbon and fills its valence of 4 with hydrogens. Bonds, charge,
// free substituents and radicals each use up part of the four; exceeding it is an error, and no
// hydrogens are added then.
void MoleculeAnalyzer::AnalyzeCarbon(ZVAtom* atom, double m, const BracketMultipliers& brackets)
{
    IncrementAtom(m, 6, 0, 0, 0, 0, false);
    const ZVObjectSet<ZVBond*>& aromatic = selection.GetAromaticBonds();
    int bondSum = 0;
    int aromaticBonds = 0;
    for (ZVBond* bond : atom->GetBonds()) {
        // Each aromatic bond counts 1 for now, whatever its drawn order; the share of the ring's
        // double bonds is added after the loop.
        if (IsAromaticByDisplay(bond) || aromatic.count(bond) != 0) {
            ++bondSum;
            ++aromaticBonds;
            continue;
        }
        if (!brackets.crossingBonds.empty())
            if (const auto crossing = brackets.crossingBonds.find({bond, atom});
                crossing != brackets.crossingBonds.end()) {
                // The product is cut to a whole number: a sum of 1 plus a single bond multiplied
                // by 1.5 gives 2.
                bondSum = static_cast<int>(bondSum + bond->GetOrder() * crossing->second);
                continue;
            }
        bondSum += bond->GetOrder();
    }
    // Two aromatic bonds give 2 + 1 = 3 and leave one hydrogen, as in benzene. Three give 3 + 1 =
    // 4 and leave none, as where two rings are fused. A single aromatic bond gives 2. A sum
    // already at 4 is left alone.
    if (bondSum <= 3)
        bondSum += (aromaticBonds == 1 ? 1 : 0) + aromaticBonds / 2;

    const ChargeEffects& charges = selection.GetChargeEffects();
    // Adds the charge that comes from dative bonds to the one from charge symbols assigned to the
    // atom.
    const auto charge =
        static_cast<std::int16_t>(ZvServices::Tools()->GetAtomDativeCharges(*atom) + charges.GetObjectCharge(atom));
    if (charge * m != 0)
        IncrementCharge(charge * m);
    const ZVAtom::QueryFields& query = atom->GetQueryFields();
    // Substituents that a query still allows take up valence, so they are not filled with
    // hydrogens.
    const int free = query.substituentKind == 0
        ? 0
        : ZvServices::Dialogs()->GetFreeSubstituents(query.substituentKind, query.substituentCount,
                                                     static_cast<int>(atom->GetBonds().size()));
    const double radicalSum = charges.GetRadicalSum(atom);
    const int radicalBonds = charges.GetBondsFromRadical(atom);
    IncrementRadical(radicalBonds * m);
    // The absolute charge is used, so a cation and an anion lose a hydrogen alike: one single bond
    // and a charge of +1 or -1 give a total of 2 and two hydrogens.
    const int total = std::abs(charge) + bondSum + free + radicalBonds;
    const bool abnormal = query.abnormalValence == 1;
    const bool hydrogenMark = IsHydrogenMark(atom);
    // An atom that allows abnormal valence passes this test and goes on to the next.
    if (total >= 5 && !abnormal) {
        RecordItem(atom, kErrValence, 21);
        return;
    }
    // The valence is full. A hydrogen mark contradicts that, since it shows a hydrogen for which
    // there is no room.
    if (total >= 4) {
        if (hydrogenMark) {
            RecordItem(atom, kErrValence, 21);
            IncrementAtom((4 - total) * m, 1, 0, 0, 0, 0, false);
        } else if (radicalSum >= 4 && !abnormal)
            RecordItem(atom, kErrValence, 21);
        return;
    }
    // The mark fits an atom with one hydrogen, a total of 3. A total of 2 or less would leave two
    // or more, which is reported, but the hydrogens are still counted.
    if (hydrogenMark && total <= 2)
        RecordItem(atom, kErrHydrogenDot, 24);
    // One single bond gives a total of 1 and three hydrogens, a methyl group; in a bracket
    // repeated three times that makes nine.
    IncrementAtom((4 - total) * m, 1, 0, 0, 0, 0, false);
}

namespace {

// The text of a chemical-property display: it describes structures, it is none.
bool ShowsAProperty(const ZVText* text)
{
    Page* page = text->GetPage();
    if (page == nullptr)
        return false;
    const std::vector<ZVChemicalProperty*>& properties = page->ChemicalProperties();
    // Compared by address: the text has to be the very object that the property displays.
    return std::any_of(properties.begin(), properties.end(),
                       [text](const ZVChemicalProperty* p) { return p->GetDisplay() == text; });
}

}  // namespace

void MoleculeAnalyzer::AnalyzeCaptions(int permitQuery, int parseCaptions, int considerExternal)
{
    const ZVObjectSet<ZVText*> captions = selection.RefreshCachedTitles();
    for (ZVText* caption : captions) {
        if (caption == nullptr)
            continue;
        // An alternative group is a query feature. It is refused if permitQuery is 1, and only
        // when no query was found earlier, so the message comes once. It adds no atoms.
        if (caption->IsAltGroup()) {
            if (!queryFound && permitQuery == 1)
                Record(LabelObject(caption), kErrQuery, Rsrc_GetString(kQueryRefused));
            queryFound = true;
            if (const int code = ZvServices::Queries()->ParseAltGroup(*caption); code != 0)
                Record(LabelObject(caption), kErrNotParseable, ZvServices::Shell()->ErrToString(code));
            continue;
        }
        // Leaves out texts that are no structure: R-group logic, property displays, captions with
        // chemical interpretation switched off and empty ones.
        if (dynamic_cast<const ZVRLogic*>(caption) != nullptr || ShowsAProperty(caption) ||
            !caption->GetDrawSetting(kZVXProp_InterpretChemically).AsBool() || caption->GetText().empty())
            continue;
        LabelParser* parser = ParsedLabel(caption, nullptr);
        // With parseCaptions at 1, a caption that does not read as chemistry is dropped silently;
        // with other values TotalUpAtoms records its error. Result 15 is accepted like 0.
        if (parseCaptions == 1 && (parser == nullptr || (parser->Result() != 0 && parser->Result() != 15)))
            continue;
        // Captions count once; the bracket multipliers are not applied to them.
        TotalUpAtoms(caption, 1.0, permitQuery, LabelSelection(considerExternal));
    }
}

// Counts the charges and radicals that belong to no object and sorts the charges into those inside
// a ring drawing and free ones. CheckOddRings uses up these tallies, so it has to run after this.
void MoleculeAnalyzer::AnalyzeSymbols(int parseReactions)
{
    const ChargeEffects& charges = selection.GetChargeEffects();
    // The ring drawings and the bonds each marks as aromatic.
    std::vector<const ZVObject*> rings;
    auto collect = [&](const auto& drawings) {
        for (const ZVObject* drawing : drawings) {
            ZVObjectSet<ZVBond*> bonds;
            ZvServices::Graphics()->FindAromaticBonds(*drawing, selection, bonds);
            if (!bonds.empty())
                rings.push_back(drawing);
        }
    };
    const ZVObjectSet<ZVSymbol*> symbols = selection.RefreshCachedSymbols();
    // Rings matter here only for placing symbols, so the search is skipped when there are none.
    if (!symbols.empty()) {
        collect(selection.RefreshCachedGraphics());
        collect(selection.RefreshCachedSplines());
    }
    for (const ZVSymbol* symbol : symbols) {
        if (!symbol->IsChargeOrRadical()) {
            CheckStereoMark(symbol);
            continue;
        }
        // AnalyzeCarbon already takes in the charge of a symbol assigned to its atom; counting it
        // here as well would double it.
        if (charges.GetAssignedObject(symbol) != nullptr)
            continue;
        const ZVObject::Rect bounds = symbol->GetBounds();
        const bool inside = std::any_of(rings.begin(), rings.end(),
                                        [&](const ZVObject* ring) { return Contains(ring->GetBounds(), bounds); });
        // Inside a ring the symbol itself is kept, so that an unused one can be named in an error.
        // For free charges the number is enough.
        auto count = [&](bool plus) {
            if (inside)
                (plus ? m_plusInside : m_minusInside).push_back(symbol);
            else
                (plus ? m_plusCount : m_minusCount) += 1;
        };
        // A radical that also carries a charge counts as both, so a radical cation adds 1 to the
        // charge and 1 to the radicals.
        if (symbol->IsRadical()) {
            if (symbol->IsCharge()) {
                IncrementCharge(symbol->IsPlusCharge() ? 1 : -1);
                count(symbol->IsPlusCharge());
            }
            IncrementRadical(1);
            continue;
        }
        if (symbol->IsPlusCharge()) {
            // With parseReactions at 0, a plus sign between the parts of a reaction is no charge.
            if (parseReactions == 0 && ZvServices::Reactions()->IsReactionPlus(selection, *symbol))
                continue;
            IncrementCharge(1);
            count(true);
        } else {
            IncrementCharge(-1);
            count(false);
        }
    }
}

void MoleculeAnalyzer::CheckStereoMark(const ZVSymbol* symbol)
{
    const std::int32_t kind = symbol->GetSymbolType();
    ZVGroupLikeThing* group = symbol->GetOwnGroup();
    // The mark is checked against the atoms of its own group, and that group has to be a fragment.
    if ((kind != 10 && kind != 11 && kind != 12) || dynamic_cast<const ZVSymbolRelStereo*>(symbol) == nullptr ||
        group == nullptr || !group->IsFragment())
        return;
    ZVObjectSet<ZVObject*> members;
    group->GetAllContainedObjects(members);
    for (const ZVObject* member : members) {
        const auto* atom = dynamic_cast<const ZVAtom*>(member);
        if (atom == nullptr)
            continue;
        const std::int32_t type = atom->GetQueryFields().enhancedStereoType;
        // Racemic: not Absolute or Or; Absolute: not Or or And; Relative: not Absolute or And.
        const bool disagrees = kind == 10 ? (type == 2 || type == 3)
            : kind == 11                  ? (type == 3 || type == 4)
                                          : (type == 2 || type == 4);
        if (disagrees) {
            // The mark is recorded again for each atom that disagrees, so two such atoms give four
            // records.
            RecordItem(symbol, kErrEnhancedStereoMark, 23);
            RecordItem(atom, kErrEnhancedStereoMark, 23);
        }
    }
}

// Looks for the charge that an aromatic ring system with an odd number of contributing atoms
// needs. Five atoms need a minus for 6 electrons, as in cyclopentadienyl; seven need a plus for 6,
// and three a plus for 2. A charge that fits is used up, and a system that finds none is an error.
void MoleculeAnalyzer::CheckOddRings()
{
    const ZVObjectSet<ZVObject*> systems = selection.GetOddSystems();
    if (systems.empty())
        return;
    const ChargeEffects& charges = selection.GetChargeEffects();
    for (const ZVObject* system : systems) {
        ZVObjectSet<ZVBond*> bonds;
        ZvServices::Graphics()->FindAromaticBonds(*system, selection, bonds);
        // Neighbouring bonds share an atom; the set keeps it once.
        ZVObjectSet<ZVAtom*> ringAtoms;
        for (ZVBond* bond : bonds)
            for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
                if (atom != nullptr)
                    ringAtoms.insert(atom);
        ZVObjectSet<ZVAtom*> counted;
        for (ZVAtom* atom : ringAtoms) {
            if (!atom->IsLabeled()) {
                // An atom that carries its own charge is not counted, which already changes
                // whether the number is odd.
                if (charges.GetObjectCharge(atom) == 0)
                    counted.insert(atom);
                continue;
            }
            const LabelParser* parser = ParsedLabel(atom->GetLabel(), atom);
            // A label that cannot be read is counted like a plain carbon.
            if (parser == nullptr || parser->GetAtomTable().empty()) {
                counted.insert(atom);
                continue;
            }
            const LabelAtomEntry& first = parser->GetAtomTable().front();
            // Subtracting the charge lets an ion act like its neighbour in the periodic table: a
            // nitrogen with +1 gives 7 - 1 = 6 and a valence of 4. A neutral oxygen gives 8, has
            // no entry and is not counted.
            const int d = first.element - first.charge;
            const int valence = (d == 6 || d == 14 || d == 32)        ? 4
                : (d == 7 || d == 15 || d == 33 || d == 5 || d == 51) ? 3
                                                                      : -1;
            if (valence < 0)
                continue;
            int used = first.hydrogens;
            int sigma = first.hydrogens;
            // Bonds at the label's first atom. The variable used adds their orders and sigma their
            // number, both starting from the hydrogens.
            for (const LabelBondEntry& b : parser->GetBondTable())
                if (b.begin == 0 || b.end == 0) {
                    used += b.order;
                    ++sigma;
                }
            // An atom whose single bonds already fill its valence gives the ring its lone pair, as
            // the NH of pyrrole does (its ring bonds read as alternating, one more than the
            // valence); so does the N of N-methylpyrrole or caffeine's five-ring, whose three
            // ring and chain bonds read as single.
            const bool givesItsPair = used == valence + 1 || (used == valence && sigma == valence);
            // A nitrogen with ring bonds of order 1 and 2 and no hydrogen has used = 3 but sigma =
            // 2; it keeps its pair and is counted.
            if (!givesItsPair)
                counted.insert(atom);
        }
        const std::size_t n = counted.size();
        // Other numbers of atoms ask for no charge here.
        if (n != 3 && n != 5 && n != 7)
            continue;
        const std::vector<CMultiCenterNode*>& nodes = selection.RefreshCachedMultiCenterNodes();
        // A multi-center node in the same molecule, as in a metallocene, exempts the system from
        // needing a drawn charge.
        if (std::any_of(nodes.begin(), nodes.end(),
                        [&](const CMultiCenterNode* node) { return node->IsInSameMoleculeAs(counted); }))
            continue;
        ZVObject::Rect area;
        bool first = true;
        for (const ZVAtom* atom : counted) {
            const ZVObject::Point p = atom->GetPos();
            // The first position starts the rectangle; growing it from a default one could stretch
            // it to a place where there is no atom.
            if (first)
                area = ZVObject::Rect(p.y, p.x, p.y, p.x);
            area = ZVObject::Rect(std::min(area.top, p.y), std::min(area.left, p.x), std::max(area.bottom, p.y),
                                  std::max(area.right, p.x));
            first = false;
        }
        const bool wantsPlus = n != 5;
        std::vector<const ZVObject*>& inside = wantsPlus ? m_plusInside : m_minusInside;
        double& free = wantsPlus ? m_plusCount : m_minusCount;
        const auto match = std::find_if(inside.begin(), inside.end(),
                                        [&](const ZVObject* symbol) { return Contains(area, symbol->GetBounds()); });
        // A charge drawn inside the ring is taken before a free one. Each charge serves one
        // system: with two five-rings and a single free minus, the second ring is recorded.
        if (match != inside.end())
            inside.erase(match);
        else if (free > 0)
            free -= 1;
        else
            RecordItem(system, kErrValence, 20);
    }
}

// ---- labels ----

void MoleculeAnalyzer::TotalUpAtoms(ZVText* label, double m, int permitQuery, const ZvSelection& labelSelection)
{
    LabelParser* parser = label->GetParser();
    if (parser == nullptr)
        return;
    // Errors are attached to the label's atom if there is one, else to the text.
    const ZVObject* where = LabelObject(label);
    const int result = parser->Result();
    if (result == kErrNotParseable) {
        Record(where, kErrNotParseable, kNotParseable);
        return;
    }
    const int classification = parser->Classify();
    // These classes are query labels: they set the flag and add nothing to the formula.
    switch (classification) {
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
    case 13:
        if (!queryFound && permitQuery == 1)
            Record(where, kErrQuery, Rsrc_GetString(kQueryRefused));
        queryFound = true;
        return;
    default:
        break;
    }
    const auto* atom = dynamic_cast<const ZVAtom*>(label->GetLabelAtom());
    const bool abnormal = atom != nullptr && atom->GetQueryFields().abnormalValence == 1;
    // Results 0 and 15 are no error. Results 1 and 22 are tolerated on an atom that allows
    // abnormal valence, and a text that serves as a charge is not judged as a label.
    if (result != 0 && result != 15 && !((result == 1 || result == 22) && abnormal) &&
        !labelSelection.GetChargeEffects().IsChargeText(label)) {
        std::string message = ChemicalWarning(result);
        // A result without a warning text of its own falls back to item 5.
        Record(where, result, message.empty() ? ChemicalWarning(5) : message);
        // After result 1 with a filled table the atoms are still totalled one by one below.
        // Otherwise the parser's element counts stand in.
        if (!(result == 1 && !parser->GetAtomTable().empty())) {
            TotalByElementCounts(*parser, m);
            return;
        }
    }
    if (classification == 1) {
        // In class 1 a derived parser contributes its first atom, or a default entry if its table
        // is empty; another parser adds nothing.
        if (dynamic_cast<const LabelParserDerived*>(parser) != nullptr) {
            TotalOneAtom(
                parser->GetAtomTable().empty() ? AtomTabEntry{} : FromLabelEntry(parser->GetAtomTable().front()), m);
        }
        return;
    }
    if (parser->GetAtomTable().empty()) {
        TotalByElementCounts(*parser, m);
        return;
    }
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    const int highest = static_cast<int>(table.GetElements().size()) - 1;
    for (const LabelAtomEntry& entry : parser->GetAtomTable()) {
        // Remembers the flag so that the refusal is recorded at the entry that first set it, and
        // not at the later ones.
        const bool before = queryFound;
        if (IsElementSymbol(entry.symbol)) {
            // A number beyond the last element of the table is not a real element and counts as a
            // query.
            if (entry.element > highest && permitQuery == 1 && !queryFound)
                queryFound = true;
            TotalOneAtom(FromLabelEntry(entry), m);
        } else if (!TotalNickname(entry.symbol, m, 1))
            Record(where, kErrNotParseable, kNotParseable);
        if (!before && queryFound)
            Record(where, kErrQuery, Rsrc_GetString(kQueryRefused));
    }
}

// A nickname inside a label is totalled through its own table, its counts and query features
// kept. Nickname files are user data and may nest without end: false when the nesting went past
// the limit somewhere below (that part added nothing).
bool MoleculeAnalyzer::TotalNickname(const std::string& symbol, double m, int depth)
{
    if (depth > kMaxNicknameDepth)
        return false;
    const ZVXDocument* content = nullptr;
    const AtomBondTable* nested = nullptr;
    // A nickname that is unknown or has no table adds nothing and still returns true; false is
    // kept for nesting that went too deep.
    if (!ZvServices::TextObjects()->GetNickname(symbol, &content, &nested) || nested == nullptr)
        return true;
    // The nested call below stands before the && so that the remaining entries are totalled even
    // after one has failed.
    bool whole = true;
    for (const AtomTabEntry& entry : nested->atoms) {
        if (IsElementSymbol(entry.symbol))
            TotalOneAtom(entry, m);
        else
            whole = TotalNickname(entry.symbol, m, depth + 1) && whole;
    }
    return whole;
}

void MoleculeAnalyzer::TotalByElementCounts(const LabelParser& parser, double m)
{
    std::vector<LabelElementCount> counts;
    int charge = 0;
    int radicals = 0;
    parser.CountElements(counts, charge, radicals);
    // An element counted twice in a label with m = 3 is added six times. Charge and radicals
    // belong to the label as a whole and are added once, multiplied by m.
    for (const LabelElementCount& count : counts)
        TotalOneAtom(FromLabelEntry(count.entry), count.count * m);
    IncrementCharge(charge * m);
    IncrementRadical(radicals * m);
}

void MoleculeAnalyzer::TotalOneAtom(const AtomTabEntry& entry, double m)
{
    // If the element number is refused, the entry is a query feature and is counted under its
    // symbol instead; an empty symbol leaves nothing to count.
    if (IncrementAtom(m, entry.element, entry.charge, entry.radicals, entry.isotope, entry.hydrogens, false))
        return;
    queryFound = true;
    if (!entry.symbol.empty())
        IncrementAtom(m, entry.symbol, entry.charge, entry.radicals, entry.isotope, entry.hydrogens, false);
}

// ---- errors ----

int MoleculeAnalyzer::CountErrors() const
{
    // Runs the checks of the drawing on first use, so the count includes them.
    CheckGraphicErrors();
    return static_cast<int>(errors.size());
}

AnalysisError MoleculeAnalyzer::GetError(int index) const
{
    // The same checks run here, so an index below CountErrors() is valid whichever of the two is
    // called first. With two errors, index 2 throws.
    CheckGraphicErrors();
    if (index < 0 || index >= static_cast<int>(errors.size()))
        throw std::out_of_range("MoleculeAnalyzer::GetError: no error " + std::to_string(index));
    return errors[static_cast<std::size_t>(index)];
}

// True if at least one atom was counted and every recorded error is of an accepted kind; an empty
// list accepts none. It does not start the graphic checks, so their errors matter only if they
// have already run.
bool MoleculeAnalyzer::Success(const std::vector<std::int32_t>& accepted)
{
    if (GetNumAtoms() < 1)
        return false;
    return std::all_of(errors.begin(), errors.end(), [&](const AnalysisError& error) {
        return std::find(accepted.begin(), accepted.end(), error.kind) != accepted.end();
    });
}

// ---- the elements table ----

namespace {
// NaN equals no number, so a real file time cannot match it before the first read.
double gElementsFileTime = std::numeric_limits<double>::quiet_NaN();
}

void ResetElementsTableTimeForTesting() { gElementsFileTime = std::numeric_limits<double>::quiet_NaN(); }

// Reloads the elements table from its file when the reader delivers new text. A bad line is shown
// to the user, but the return value is the status of the read alone.
std::int16_t CheckElementsTable()
{
    qk::qkPeriodicTable& active = *qk::qkPeriodicTable::m_pActiveTable;
    // Without a valid table in use, the read is forced.
    const bool force = !active.IsValid(1);
    std::string text;
    bool read = false;
    const std::int16_t error =
        ZvServices::Shell()->ReadZelvaneFolderTextFile(kElementsFile, text, gElementsFileTime, force, read);
    if (error != 0 || !read)
        return error;
    // The loader keeps the lines before a bad one: load apart and take the table only whole.
    qk::qkPeriodicTable fresh;
    int number = 0;
    std::string badLine;
    if (fresh.LoadElementsTable(text, number, badLine)) {
        active = fresh;
        return error;
    }
    const std::size_t at = text.find(badLine);
    const int line =
        at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    ZvServices::Shell()->DisplayFileError(kElementsFile, line, badLine);
    return error;
}

// ---- the selection's cached analyses ----

const MoleculeAnalyzer& ZvSelection::GetAnalyzer() const
{
    // Built at the first request and kept with the selection; NoteCached is told so for each
    // analysis stored.
    if (!m_analyzer) {
        m_analyzer = std::make_shared<MoleculeAnalyzer>(*this, 0, 0, 0, 0);
        NoteCached();
    }
    return *m_analyzer;
}

const MoleculeAnalyzer& ZvSelection::GetAnalyzerNoQuery() const
{
    if (!m_analyzerNoQuery) {
        // Differs from GetAnalyzer in its permitQuery of 1, with which query features are recorded
        // as errors, so the two results need separate caches.
        m_analyzerNoQuery = std::make_shared<MoleculeAnalyzer>(*this, 1, 0, 0, 0);
        NoteCached();
    }
    return *m_analyzerNoQuery;
}

const ZVObjectSet<ZVObject*>& ZvSelection::GetOddSystems() const
{
    if (!m_oddSystems) {
        // Filled aside and stored when complete, so an exception during the search leaves no
        // half-filled set in the cache.
        auto systems = std::make_unique<ZVObjectSet<ZVObject*>>();
        ZvServices::Selection()->FindOddSystems(*this, *systems);
        m_oddSystems = std::move(systems);
        NoteCached();
    }
    return *m_oddSystems;
}
