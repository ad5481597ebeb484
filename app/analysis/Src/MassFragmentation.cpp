// Mass fragmentation: the pieces that fragmentation lines cut from a structure, their combinations,
// masses and formulas, and the hover, stepping and selection feedback of the mass spectrum tool.

#include "MassFragmentation.h"

#include "AnalysisCommands.h"
#include "ChemicalPropertyKinds.h"
#include "DocScale.h"
#include "Document.h"
#include "GraphicPrimitive.h"
#include "MoleculeAnalyzer.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "CMultiCenterNode.h"
#include "CwPortBase.h"
#include "InputPolling.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::int16_t kShiftKey = 56;
const ZVColor kRed(1.0, 0.0, 0.0, 1.0);
// 0x7F7F is 32639, so this is about 0.498 of full opacity.
constexpr double kHalfAlpha = 0x7F7F / 65535.0;

bool Pref(const char* key) { return ZvServices::Preferences()->GetPrefBool(key); }

// A null object is no line, because dynamic_cast of a null pointer gives null.
bool IsLine(const ZVObject* object)
{
    const auto* curve = dynamic_cast<const ZVSpline*>(object);
    return curve != nullptr && curve->IsMassFragmentation();
}

ZVObjectSet<ZVBond*> CrossedBonds(const ZVSpline& curve, const ZvSelection& against)
{
    const std::set<ZVBond*> crossed = curve.FindCrossedBonds(against);
    return ZVObjectSet<ZVBond*>(crossed.begin(), crossed.end());
}

// Tests the curve against everything on its page, not just the analysed objects. A curve without a
// page crosses nothing.
ZVObjectSet<ZVBond*> CrossedOnPage(const ZVSpline& curve)
{
    Page* page = curve.GetPage();
    return page != nullptr ? CrossedBonds(curve, page->PageWideAllObjects()) : ZVObjectSet<ZVBond*>();
}

template <class T>
bool Intersects(const ZVObjectSet<T>& a, const ZVObjectSet<T>& b)
{
    return std::any_of(a.begin(), a.end(), [&b](const T& x) { return b.count(x) != 0; });
}

// std::includes needs both ranges sorted by the same order, hence the comparator taken from a. An
// empty b is included in whatever a holds, even nothing.
template <class T>
bool Includes(const ZVObjectSet<T>& a, const ZVObjectSet<T>& b)
{
    return std::includes(a.begin(), a.end(), b.begin(), b.end(), a.key_comp());
}

// Joins the current pixel bounds of the objects that draw and are not deleted. The flag keeps the
// zero starting rectangle out of the union, which would otherwise stretch the result to the
// origin. With nothing to draw the result is all zeros.
qk::RectTemplate<long> PixelBounds(const ZVObjectSet<ZVObject*>& objects)
{
    qk::RectTemplate<long> rect{0, 0, 0, 0};
    bool first = true;
    for (ZVObject* object : objects) {
        if (object == nullptr || !object->WillDraw() || object->IsDeleted())
            continue;
        const qk::RectTemplate<long> r = object->GetCurBounds();
        if (first) {
            rect = r;
            first = false;
        } else {
            rect = {std::min(rect.top, r.top), std::min(rect.left, r.left), std::max(rect.bottom, r.bottom),
                    std::max(rect.right, r.right)};
        }
    }
    return rect;
}

// The order is top, left, bottom, right: {10, 20, 30, 40} grown by 5 gives {5, 15, 35, 45}.
qk::RectTemplate<long> Grown(const qk::RectTemplate<long>& r, long by)
{
    return {r.top - by, r.left - by, r.bottom + by, r.right + by};
}

void InvalidateView(const Page* page)
{
    if (page != nullptr)
        if (CwPortBase* port = page->GetPort())
            port->InvalAll();
}

// Rounds to three decimals, so 46.04186 becomes "46.042".
std::string Fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

// ---- lines ----

FragmentationLine::FragmentationLine(ZVSpline* curve)
    : curve(curve)
{
    // Both ends of each crossed bond are kept, because GeneratePrimitiveFragments starts its walks
    // from them: one crossed bond yields a starting atom on either side of the line.
    bonds = CrossedOnPage(*curve);
    for (ZVBond* bond : bonds) {
        atoms.insert(bond->GetAtom1());
        atoms.insert(bond->GetAtom2());
    }
}

// ---- fragments ----

MassSpecFragment::MassSpecFragment(Page* page, const std::set<FragmentationLine*>& lines,
                                   const ZVObjectSet<ZVObject*>& objects, const ZVObjectSet<ZVBond*>& cutBonds,
                                   MassFragmentationAnalyzer* analyzer)
    : parent(analyzer != nullptr ? analyzer->Structure() : nullptr)
    , lines(lines)
    , cutBonds(cutBonds)
    , page(page)
    , analyzer(analyzer)
{
    // Nulls and fragmentation lines are left out of basis, so mass, bounds and highlighting cover
    // only the structure's own objects.
    for (ZVObject* object : objects)
        if (object != nullptr && !IsLine(object))
            basis.insert(object);
}

std::vector<ZVAtom*> MassSpecFragment::Atoms() const
{
    std::vector<ZVAtom*> atoms;
    for (ZVObject* object : basis)
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            atoms.push_back(atom);
    return atoms;
}

// Fills in mass, isotopes and formula from basis alone. It has to run before a fragment is sorted
// by mass or labelled, so ProcessFragments and AddFragment call it on whatever they put into
// m_fragments. A primitive that is only used as a building block goes without these values.
void MassSpecFragment::SetChemicalProperties()
{
    const ZvSetSelection selection(page, basis, false);
    MoleculeAnalyzer molecule(selection, 0, 1, 0, 0);
    exactMass = molecule.GetExactMass().GetValue();
    isotopes = molecule.GetMWMap(0.001);
    std::vector<unsigned char> codes;
    // codes receives the script marks that belong to the characters of text, and GetStyledFormula
    // turns them into runs.
    const std::string text = molecule.GetFormula(&codes);
    formula = GetStyledFormula(text, kRed, &codes);
}

// Starts from the page's caption style at 0.8 of its size. Without codes the whole text becomes a
// single plain run, which is how the mass line is styled.
StyledString<char> MassSpecFragment::GetStyledFormula(const std::string& text, const ZVColor& color,
                                                      const std::vector<unsigned char>* codes) const
{
    CaptionStyleElement base = DocumentCaptionStyle(page);
    base.start = 0;
    base.size *= 0.8;
    // 96 is 32 + 64, the two script bits. They are cleared here so that the loop below can set
    // them run by run.
    base.face = static_cast<std::int16_t>(base.face & ~96);
    base.color = color;
    StyledString<char> styled;
    styled.text = text;
    if (codes == nullptr || text.empty()) {
        styled.styles.push_back(base);
        return styled;
    }
    // One run per change of script: counts subscript, charges superscript.
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character beyond the end of codes counts as plain text.
        const unsigned char code = i < codes->size() ? (*codes)[i] : 0;
        CaptionStyleElement run = base;
        run.start = static_cast<std::int16_t>(i);
        // If a code carries both script bits, 64 wins.
        run.face = static_cast<std::int16_t>(base.face | (code & 64 ? 64 : code & 32 ? 32 : 0));
        // A new run starts only where the face changes. For "C12H26" with the digits marked, the
        // runs start at 0, 1, 3 and 4.
        if (styled.styles.empty() || styled.styles.back().face != run.face)
            styled.styles.push_back(run);
    }
    return styled;
}

std::string MassSpecFragment::MassText() const
{
    std::string text = Fixed3(exactMass);
    if (isotopes.empty())
        return text;
    const double first = isotopes.begin()->second;
    for (const auto& [mass, abundance] : isotopes) {
        // A first abundance of zero makes each ratio 0, so no bracketed mass is written and
        // nothing is divided by zero.
        const double ratio = first > 0 ? abundance / first : 0;
        if (ratio >= 0.02 && ratio <= 0.999)
            text += " [" + Fixed3(mass) + "]";
    }
    return text;
}

// Resets the stored color to half-transparent red before drawing. Callers that want to keep a
// colour they have set, such as the two-sided hover over a line, use the overload with a placement
// instead.
void MassSpecFragment::Highlight(const ObjectHighlighterBase& highlighter) const
{
    color = kRed;
    color.alpha = static_cast<std::uint16_t>(0x7F7F);
    Highlight(highlighter, 3);
}

// Draws with whatever color holds at the moment. The fragment preference governs only the shapes;
// the label follows preferences of its own and is set even when no shapes are drawn.
void MassSpecFragment::Highlight(const ObjectHighlighterBase& highlighter, int placement) const
{
    if (basis.empty())
        return;
    highlighter.AddPrimitive(GraphicPrimitive(color, GraphicPrimitive::kSetStrokeColor));
    highlighter.AddPrimitive(GraphicPrimitive(color, GraphicPrimitive::kSetFillColor));
    if (Pref("fragmentationHighlightTypeFragment")) {
        // Three quarters of the preference, truncated to a whole number: 5 gives 3.
        const auto tolerance = static_cast<long>(ZvServices::Preferences()->GetPrefInteger("tolerance") * 0.75);
        const std::vector<ZVAtom*> atoms = Atoms();
        for (ZVObject* object : basis) {
            // Bonds are drawn as boxes between their two atoms. An atom gets its own highlight
            // only if it has a label or is the only atom, since a lone unlabelled atom would
            // otherwise show nothing.
            if (auto* bond = dynamic_cast<ZVBond*>(object))
                highlighter.DrawOneHitBox(bond->GetAtom1()->GetPos(), bond->GetAtom2()->GetPos(),
                                          static_cast<int>(tolerance), true);
            else if (auto* atom = dynamic_cast<ZVAtom*>(object); atom && (atom->IsLabeled() || atoms.size() == 1))
                atom->HighlightObject(highlighter);
        }
        // Only lines that cut one of this fragment's own bonds are marked, and of their control
        // points every third one: with nine points, those at 0, 3 and 6.
        for (const FragmentationLine* line : lines)
            if (Intersects(line->bonds, cutBonds)) {
                const std::vector<ZVSpline::Point>& points = line->curve->GetControlPoints();
                for (std::size_t i = 0; i < points.size(); i += 3)
                    highlighter.DrawOneHitBox(points[i], 0);
            }
    }
    SetHighlighterLabel(highlighter, placement);
}

// Builds up to two lines, formula and masses, as the preferences ask, and centres them on the
// middle of the fragment. With both preferences off, or with an empty basis, nothing is added.
void MassSpecFragment::SetHighlighterLabel(const ObjectHighlighterBase& highlighter, int placement) const
{
    std::vector<StyledString<char>> label;
    if (Pref("fragmentationHighlightTypeFormula"))
        label.push_back(formula);
    if (Pref("fragmentationHighlightTypeMass"))
        label.push_back(GetStyledFormula(MassText(), kRed));
    if (label.empty() || basis.empty())
        return;
    // The lines were styled in red, so their runs are recoloured to match the highlight. label
    // holds copies, which leaves the stored formula as it was.
    for (StyledString<char>& line : label)
        for (CaptionStyleElement& run : line.styles)
            run.color = color;
    // The bounds are widened by twice the tolerance on each side, which keeps the label clear of
    // the objects.
    const double grow = 2 * (*basis.begin())->GetInternTolerance();
    qk::RectTemplate<double> bounds = basis.GetRect();
    bounds = {bounds.top - grow, bounds.left - grow, bounds.bottom + grow, bounds.right + grow};
    // Placement 3 anchors the label at the top edge, other values at the bottom edge. If that
    // anchor is below 700, the middle height is used instead: for placement 3, a top of 400 and a
    // bottom of 2000 give 1200.
    double y = placement == 3 ? bounds.top : bounds.bottom;
    if (y < 700)
        y = (bounds.top + bounds.bottom) / 2;
    const double x = (bounds.left + bounds.right) / 2;
    // Lines are stacked above the anchor (placement 3) or below it, each centred on it.
    const double size = label.front().styles.empty() ? 10 : label.front().styles.front().size;
    const double lineHeight = size * 1.2;  // caption sizes are in document units
    const double n = static_cast<double>(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        // The width is estimated at 0.6 of the size per character, so ten characters at size 10
        // count as 60 wide.
        const double width = static_cast<double>(label[i].text.size()) * size * 0.6;
        // With two lines of height 12 and y at 1000, placement 3 puts their tops at 976 and 988,
        // so the stack ends at the anchor. Otherwise the tops are 1000 and 1012.
        const double top =
            placement == 3 ? y - (n - static_cast<double>(i)) * lineHeight : y + static_cast<double>(i) * lineHeight;
        highlighter.AddPrimitive(GraphicPrimitive(label[i], {top, x - width / 2, top + lineHeight, x + width / 2}));
    }
}

// Only asks for a repaint and leaves the highlighted flag alone, so a caller that wants the
// highlight gone clears the flag first. The margin of 200 pixels is there because the label lies
// outside the objects' own bounds.
void MassSpecFragment::UnHighlight() const
{
    if (page != nullptr)
        page->InvalWindowPixels(Grown(PixelBounds(basis), 200));
}

// Marks or unmarks the objects of the fragment, with the labels of its atoms, and repaints them.
// Fragments share objects, so unmarking one also unmarks atoms of any other fragment that contains
// them; UpdateSelection orders its calls with this in mind.
void MassSpecFragment::SetSelected(bool on)
{
    if (selected == on)
        return;
    selected = on;
    for (ZVObject* object : basis) {
        object->SetHighlighted(on);
        if (auto* atom = dynamic_cast<ZVAtom*>(object); atom && atom->IsLabeled())
            atom->GetLabel()->SetHighlighted(on);
        object->ModifiedBounds();
    }
    // Cut bonds end up unmarked whether the fragment is being selected or deselected, as they lie
    // between two pieces. The fragment for the whole structure has no cut bonds, so there each
    // bond in basis keeps its mark.
    for (ZVBond* bond : cutBonds) {
        bond->SetHighlighted(false);
        bond->ModifiedBounds();
    }
    UnHighlight();
}

// Two primitives are neighbours when they share a cut bond. The relation needs the complete set of
// primitives, so it is worked out only after the last one has been made.
void MassSpecFragment::FindAdjacentFragments(const std::set<MassSpecFragment*>& primitives)
{
    adjacent.clear();
    for (MassSpecFragment* other : primitives)
        if (other != this && Intersects(cutBonds, other->cutBonds))
            adjacent.insert(other);
}

// ---- the analyzer ----

MassFragmentationAnalyzer::MassFragmentationAnalyzer(ZVFragment* structure, int type)
{
    Init(structure, nullptr, type);
}

// A primitive can sit in both containers, because FuseFragments returns a lone member as it is and
// the plain mode lists the primitives themselves. The first loop therefore skips primitives, which
// would otherwise be deleted twice.
MassFragmentationAnalyzer::~MassFragmentationAnalyzer()
{
    InvalidateView(m_page);
    for (MassSpecFragment* fragment : m_fragments)
        if (m_primitives.count(fragment) == 0)
            delete fragment;
    for (MassSpecFragment* fragment : m_primitives)
        delete fragment;
    for (FragmentationLine* line : m_lines)
        delete line;
}

// Compares addresses without reading the fragment, so the answer does not depend on what the
// pointer refers to.
bool MassFragmentationAnalyzer::Owns(const MassSpecFragment* fragment) const
{
    return std::find(m_fragments.begin(), m_fragments.end(), fragment) != m_fragments.end() ||
        m_primitives.count(const_cast<MassSpecFragment*>(fragment)) != 0;
}

// Collects the objects to analyse and the lines that cut them. With a selection, only members of
// the structure that are in it are analysed, while candidate lines may be any curves in it.
// Without one, both come from all the structure's members. A null structure, or one without a
// page, leaves the analyzer with no lines and no objects.
void MassFragmentationAnalyzer::Init(ZVFragment* structure, const ZvSelection* selection, int type)
{
    m_current = nullptr;
    m_structure = structure;
    m_page = structure != nullptr ? structure->GetPage() : nullptr;
    m_type = type;
    for (FragmentationLine* line : m_lines)
        delete line;
    m_lines.clear();
    m_analyzed.clear();
    if (structure == nullptr || m_page == nullptr)
        return;
    ZVObjectSet<ZVObject*> members;
    structure->GetAllContainedObjects(members);
    std::vector<ZVSpline*> candidates;
    if (selection != nullptr) {
        for (ZVObject* object : selection->GetObjects()) {
            if (members.count(object) != 0)
                m_analyzed.insert(object);
            if (auto* curve = dynamic_cast<ZVSpline*>(object))
                candidates.push_back(curve);
        }
    } else {
        m_analyzed = members;
        for (ZVObject* object : members)
            if (auto* curve = dynamic_cast<ZVSpline*>(object))
                candidates.push_back(curve);
    }
    const ZvSetSelection analyzed(m_page, m_analyzed, false);
    for (ZVSpline* curve : candidates) {
        if (!curve->IsMassFragmentation())
            continue;
        // A curve counts only if it crosses a bond, and the first crossed bond decides which
        // structure it belongs to. Lines that belong to a different structure are passed over
        // here.
        const ZVObjectSet<ZVBond*> crossed = CrossedBonds(*curve, selection != nullptr ? *selection : analyzed);
        if (crossed.empty() || (*crossed.begin())->GetFragment() != structure)
            continue;
        m_lines.insert(new FragmentationLine(curve));
        curve->SetGroup(structure);
    }
    // With the preference off, the lines are gathered but no fragments are built until
    // ProcessFragments is called.
    if (!m_lines.empty() && Pref("fragmentationAutoUpdate"))
        ProcessFragments();
}

// Cuts along all lines at once and makes one fragment per connected piece, by walking the bonds
// from the ends of the cut ones. In a chain A-B-C-D with B-C cut, the starting atoms are B and C,
// and the pieces are {A, B} and {C, D}, each listing B-C as a cut bond.
void MassFragmentationAnalyzer::GeneratePrimitiveFragments()
{
    UndoDisabler noUndo(m_page != nullptr ? m_page->GetDocument() : nullptr);
    ZVObjectSet<ZVBond*> allCut;
    ZVObjectSet<ZVAtom*> seeds;
    for (const FragmentationLine* line : m_lines) {
        allCut.Union(line->bonds);
        seeds.Union(line->atoms);
    }
    const ZvSetSelection analyzed(m_page, m_analyzed, false);
    const std::vector<CMultiCenterNode*>& nodes = analyzed.RefreshCachedMultiCenterNodes();
    // The ring mark (circle or ring curve) of each aromatic bond goes with the bond's fragment.
    std::map<const ZVBond*, ZVObject*> ringMarks;
    const auto addMarks = [&](ZVObject* mark) {
        ZVObjectSet<ZVBond*> marked;
        ZvServices::Graphics()->FindAromaticBonds(*mark, analyzed, marked);
        // emplace keeps the first mark found for a bond. Graphics are handled before curves, so a
        // graphic wins if both mark the same bond.
        for (ZVBond* bond : marked)
            ringMarks.emplace(bond, mark);
    };
    for (ZVGraphic* graphic : analyzed.RefreshCachedGraphics())
        if (graphic != nullptr && !graphic->IsDeleted())
            addMarks(graphic);
    for (ZVSpline* curve : analyzed.RefreshCachedSplines())
        if (curve != nullptr && !curve->IsDeleted() && !curve->IsMassFragmentation())
            addMarks(curve);
    // Atoms that a walk reaches are removed from seeds, so two starting atoms in the same piece
    // give one fragment rather than two.
    while (!seeds.empty()) {
        ZVAtom* seed = *seeds.begin();
        ZVObjectSet<ZVAtom*> frontier{seed};
        ZVObjectSet<ZVAtom*> visited;
        ZVObjectSet<ZVObject*> objects;
        ZVObjectSet<ZVBond*> cut;
        while (!frontier.empty()) {
            ZVAtom* atom = *frontier.begin();
            for (ZVBond* bond : atom->GetBonds()) {
                // Bonds outside the analysed objects are not followed, so a partial selection also
                // bounds the pieces.
                if (m_analyzed.count(bond) == 0)
                    continue;
                // A multi-center node belongs with its attached atoms even where no bond joins
                // them. The walk therefore jumps from a node to those atoms here, and from an
                // attached atom back to the node in the loop below.
                if (const CMultiCenterNode* node = atom->GetMultiCenterNode())
                    for (ZVAtom* attached : node->GetAttachedAtoms())
                        if (visited.count(attached) == 0)
                            frontier.insert(attached);
                for (const CMultiCenterNode* node : nodes) {
                    const std::vector<ZVAtom*> attached = node->GetAttachedAtoms();
                    if (std::find(attached.begin(), attached.end(), atom) != attached.end() &&
                        visited.count(node->GetAtom()) == 0)
                        frontier.insert(node->GetAtom());
                }
                // A cut bond is recorded but neither kept among the objects nor crossed. Both
                // sides record it, which is what later makes them neighbours.
                if (allCut.count(bond) != 0) {
                    cut.insert(bond);
                    continue;
                }
                ZVAtom* other = bond->OtherAtom(atom);
                objects.insert(bond);
                if (const auto mark = ringMarks.find(bond); mark != ringMarks.end())
                    objects.insert(mark->second);
                if (other == nullptr)
                    continue;
                objects.insert(other);
                if (visited.count(other) == 0)
                    frontier.insert(other);
                seeds.remove(other);
            }
            objects.insert(atom);
            frontier.remove(atom);
            visited.insert(atom);
            seeds.remove(atom);
        }
        std::set<FragmentationLine*> lines;
        // A line is listed if its bonds include all of the fragment's cuts, or the cuts include
        // all of its bonds. A line through bonds 1 and 2 matches cuts {1} and {1, 2, 3} but not
        // {2, 3}.
        for (FragmentationLine* line : m_lines)
            if (Includes(line->bonds, cut) || Includes(cut, line->bonds))
                lines.insert(line);
        auto* fragment = new MassSpecFragment(m_page, lines, objects, cut, this);
        // A primitive is its own only component, so FuseFragments can merge component sets without
        // treating primitives as a special case.
        fragment->components.insert(fragment);
        m_primitives.insert(fragment);
    }
    for (MassSpecFragment* fragment : m_primitives)
        fragment->FindAdjacentFragments(m_primitives);
}

// Appends the smaller non-empty subsets of lines by leaving out one line at a time and recursing.
// For {A, B, C} it adds {B, C}, {C}, {B}, {A, C}, {A} and {A, B}. The full set is not added, so
// the caller supplies it. The number of sets doubles with each further line.
void MassFragmentationAnalyzer::GetSubsets(const std::set<FragmentationLine*>& lines,
                                           std::vector<std::set<FragmentationLine*>>& out)
{
    if (lines.size() < 2)
        return;
    for (FragmentationLine* line : lines) {
        std::set<FragmentationLine*> rest = lines;
        rest.erase(line);
        // The same subset is reached along several paths; skipping a known one also saves
        // repeating the recursion below it.
        if (std::find(out.begin(), out.end(), rest) != out.end())
            continue;
        out.push_back(rest);
        GetSubsets(rest, out);
    }
}

// Builds the fragment list for the current mode. The primitives come first, because both fusing
// modes put their fragments together from them. The whole structure is added in every mode, and
// the list is then ordered by exact mass, lightest first, which stepping, hovering and
// double-clicking rely on.
void MassFragmentationAnalyzer::ProcessFragments()
{
    UndoDisabler noUndo(m_page != nullptr ? m_page->GetDocument() : nullptr);
    m_fragments.clear();
    m_primitives.clear();
    // With nothing chosen for analysis, the objects of the page are used instead.
    if (m_analyzed.empty() && m_page != nullptr)
        m_analyzed = ZVObjectSet<ZVObject*>(m_page->GetObjects().begin(), m_page->GetObjects().end());
    GeneratePrimitiveFragments();
    if (m_type == kFragmentAllCombinations) {
        // The list starts with the full set of lines. For two lines A and B the sets are {A, B},
        // {B} and {A}.
        std::vector<std::set<FragmentationLine*>> sets{m_lines};
        GetSubsets(m_lines, sets);
        for (const std::set<FragmentationLine*>& set : sets) {
            ZVObjectSet<ZVBond*> bonds;
            for (const FragmentationLine* line : set)
                bonds.Union(line->bonds);
            GenerateFragments(m_primitives, bonds, m_fragments);
        }
    } else if (m_type == kFragmentEachLineAlone) {
        // Primitives that are separated only by the other lines are joined again, so each pass
        // shows what this one line would cut by itself.
        for (const FragmentationLine* line : m_lines)
            GenerateFragments(m_primitives, line->bonds, m_fragments);
    } else {
        // Here the primitives are the result, and the same pointers then stand in both containers.
        for (MassSpecFragment* fragment : m_primitives) {
            fragment->SetChemicalProperties();
            m_fragments.push_back(fragment);
        }
    }
    // The whole structure takes all lines but has no cut bonds.
    auto* whole = new MassSpecFragment(m_page, m_lines, m_analyzed, {}, this);
    whole->SetChemicalProperties();
    m_fragments.push_back(whole);
    std::sort(m_fragments.begin(), m_fragments.end(),
              [](const MassSpecFragment* a, const MassSpecFragment* b) { return a->exactMass < b->exactMass; });
}

void MassFragmentationAnalyzer::GenerateFragments(const std::set<MassSpecFragment*>& primitives,
                                                  const ZVObjectSet<ZVBond*>& bonds,
                                                  std::vector<MassSpecFragment*>& out)
{
    UndoDisabler noUndo(m_page != nullptr ? m_page->GetDocument() : nullptr);
    std::set<MassSpecFragment*> remaining = primitives;
    while (!remaining.empty()) {
        std::set<MassSpecFragment*> component;
        std::set<MassSpecFragment*> frontier{*remaining.begin()};
        std::set<MassSpecFragment*> done;
        while (!frontier.empty()) {
            MassSpecFragment* f = *frontier.begin();
            for (MassSpecFragment* a : f->adjacent) {
                // Neighbours stay apart if even one of the bonds they share is being cut;
                // otherwise they belong to the same component.
                ZVObjectSet<ZVBond*> shared = f->cutBonds;
                shared.Intersection(a->cutBonds);
                if (Intersects(shared, bonds))
                    continue;
                component.insert(a);
                if (done.count(a) == 0 && a != f)
                    frontier.insert(a);
                remaining.erase(a);
            }
            // Added here as well as through its neighbours, so a primitive with no open neighbour
            // still forms a component of one.
            component.insert(f);
            frontier.erase(f);
            // Removing each visited primitive from remaining is what lets the outer loop end and
            // keeps a primitive out of a second component.
            remaining.erase(f);
            done.insert(f);
        }
        AddFragment(out, FuseFragments(component), true);
    }
}

// Returns null for an empty component and the member itself for a component of one, which
// m_primitives goes on owning. Only a component of two or more gives a new fragment, and the
// caller has to keep or delete it.
MassSpecFragment* MassFragmentationAnalyzer::FuseFragments(const std::set<MassSpecFragment*>& component)
{
    if (component.empty())
        return nullptr;
    if (component.size() == 1)
        return *component.begin();
    ZVObjectSet<ZVObject*> objects;
    ZVObjectSet<ZVBond*> cut;
    std::set<FragmentationLine*> lines;
    std::set<MassSpecFragment*> components;
    std::set<MassSpecFragment*> adjacent;
    for (const MassSpecFragment* member : component) {
        objects.Union(member->basis);
        cut.Union(member->cutBonds);
        lines.insert(member->lines.begin(), member->lines.end());
        components.insert(member->components.begin(), member->components.end());
        adjacent.insert(member->adjacent.begin(), member->adjacent.end());
    }
    // A cut bond with both ends inside the merged objects no longer separates anything, so it
    // moves from the cuts to the objects. Fusing {A, B} with {C, D} across B-C gives all four
    // atoms, the bond B-C and no cut.
    for (auto it = cut.begin(); it != cut.end();) {
        ZVBond* bond = *it;
        if (objects.count(bond->GetAtom1()) != 0 && objects.count(bond->GetAtom2()) != 0) {
            objects.insert(bond);
            it = cut.erase(it);
        } else {
            ++it;
        }
    }
    const MassSpecFragment* first = *component.begin();
    auto* fused = new MassSpecFragment(first->page, lines, objects, cut, first->analyzer);
    fused->components = components;
    // The members' neighbours include one another; taking the components out leaves only
    // neighbours outside the fused fragment.
    for (MassSpecFragment* member : components)
        adjacent.erase(member);
    fused->adjacent = adjacent;
    return fused;
}

// Takes over the fragment: it is either appended or, as a duplicate, deleted if deleteDuplicate is
// set and it is not a primitive. The caller must not use the pointer afterwards unless it knows
// that the fragment was kept.
void MassFragmentationAnalyzer::AddFragment(std::vector<MassSpecFragment*>& fragments, MassSpecFragment* fragment,
                                            bool deleteDuplicate)
{
    if (fragment == nullptr || std::find(fragments.begin(), fragments.end(), fragment) != fragments.end())
        return;
    // Different sets of lines can produce the same piece, so equality is tested by content as well
    // as by address.
    for (const MassSpecFragment* other : fragments)
        if (other->Equals(*fragment)) {
            if (deleteDuplicate && m_primitives.count(fragment) == 0)
                delete fragment;
            return;
        }
    // Computed only after the duplicate check, so discarded fragments cost no mass or formula
    // calculation.
    fragment->SetChemicalProperties();
    fragments.push_back(fragment);
}

// ---- hover ----

void MassFragmentationAnalyzer::HighlightCurrentFragment(const ObjectHighlighterBase& highlighter,
                                                         const ZVObject* object, MassSpecFragment* fragment)
{
    // A fragment that is already highlighted is not drawn a second time, since overlapping
    // half-transparent drawing would darken it.
    if (fragment == nullptr || !fragment->Contains(object) || fragment->highlighted)
        return;
    fragment->Highlight(highlighter);
    fragment->highlighted = true;
    m_current = fragment;
}

// Measures from the point to the middle of each bond and compares squared distances, which order
// the same way without a root. From (0, 0), midpoints (3, 4) and (6, 0) give 25 and 36, so the
// first is chosen. A tie keeps the earlier bond, and an empty set gives null.
ZVBond* MassFragmentationAnalyzer::GetClosestBond(const Point& point, const ZVObjectSet<ZVBond*>& bonds)
{
    ZVBond* closest = nullptr;
    double best = 0;
    for (ZVBond* bond : bonds) {
        const Point a = bond->GetAtom1()->GetPos();
        const Point b = bond->GetAtom2()->GetPos();
        const double dx = (a.x + b.x) / 2 - point.x;
        const double dy = (a.y + b.y) / 2 - point.y;
        const double d = dx * dx + dy * dy;
        if (closest == nullptr || d < best) {
            closest = bond;
            best = d;
        }
    }
    return closest;
}

// Over an atom or bond, one fragment that contains it is highlighted. Over a fragmentation line,
// the two fragments on either side of the nearest crossed bond are shown in contrasting colours.
void MassFragmentationAnalyzer::OnObjectEnter(const ObjectHighlighterBase& highlighter, const ZVObject* object)
{
    if (object == nullptr)
        return;
    if (dynamic_cast<const ZVAtom*>(object) != nullptr || dynamic_cast<const ZVBond*>(object) != nullptr) {
        // A fragment that is already shown and contains the object becomes the current one, so
        // moving about inside it does not switch to another. The search runs from the heaviest
        // down.
        for (auto it = m_fragments.rbegin(); it != m_fragments.rend(); ++it)
            if ((*it)->highlighted && (*it)->Contains(object)) {
                m_current = *it;
                break;
            }
        if (m_current != nullptr) {
            HighlightCurrentFragment(highlighter, object, m_current);
        } else {
            // With nothing current, the first match is taken, which is the lightest fragment
            // containing the object because the list is ordered by mass.
            for (MassSpecFragment* fragment : m_fragments) {
                HighlightCurrentFragment(highlighter, object, fragment);
                if (m_current != nullptr)
                    break;
            }
        }
    } else if (const auto* curve = dynamic_cast<const ZVSpline*>(object); curve != nullptr &&
               curve->IsMassFragmentation() && !curve->IsPagesCurrentSpline() && m_page != nullptr) {
        // Two fragments are shown for a line, so neither is current. OnObjectExit sees the null
        // and repaints the whole analysed area.
        m_current = nullptr;
        Point mouse;
        if (CwPortBase* port = m_page->GetPort(); port != nullptr && m_page->GetScale() != nullptr) {
            const auto p = port->GetMousePos();
            mouse = {m_page->GetScale()->CurToInternXCoord(p.x), m_page->GetScale()->CurToInternYCoord(p.y), 0};
        }
        const ZVObjectSet<ZVBond*> crossed = CrossedOnPage(*curve);
        if (crossed.empty())
            return;
        // A line can cross several bonds; the one whose middle is nearest to the mouse decides
        // which pair of fragments is shown.
        ZVBond* bond = GetClosestBond(mouse, crossed);
        ZVFragment* structure = bond->GetFragment();
        // The fragments come from the analyzer of the bond's own structure, which need not be this
        // one.
        auto* analyzer = structure != nullptr
            ? dynamic_cast<MassFragmentationAnalyzer*>(structure->GetFragmentationAnalyzer(true))
            : nullptr;
        if (analyzer == nullptr)
            return;
        // Finds the lightest fragment that contains the atom and is bounded by this bond. The
        // whole structure contains the atom too, but it has no cut bonds and so never matches.
        const auto side = [&](const ZVAtom* atom) -> MassSpecFragment* {
            for (MassSpecFragment* f : analyzer->m_fragments)
                if (f->Contains(atom) && f->cutBonds.count(bond) != 0)
                    return f;
            return nullptr;
        };
        MassSpecFragment* f1 = side(bond->GetAtom1());
        MassSpecFragment* f2 = side(bond->GetAtom2());
        if (f1 != nullptr && f2 != nullptr) {
            ZVColor c = curve->GetColor();
            c.alpha = static_cast<std::uint16_t>(kHalfAlpha * 65535);
            const ZVColor complement = c.Complement();
            // The lighter fragment takes the line's colour and the heavier one the complement.
            // With equal masses the second takes the line's colour.
            const bool firstLighter = f1->exactMass < f2->exactMass;
            f1->color = firstLighter ? c : complement;
            f2->color = firstLighter ? complement : c;
            // The fragment that reaches higher on the page gets its label above, the other one
            // below, so the two labels do not meet between them. If the tops are equal, the second
            // gets the upper label.
            const int p1 =
                static_cast<long>(f1->basis.GetRect().top) < static_cast<long>(f2->basis.GetRect().top) ? 3 : 4;
            const std::pair<MassSpecFragment*, int> both[] = {{f1, p1}, {f2, p1 == 3 ? 4 : 3}};
            for (const auto& [f, placement] : both)
                if (!f->highlighted) {
                    f->Highlight(highlighter, placement);
                    f->highlighted = true;
                    analyzer->HighlightFragmentPeak(f, highlighter);
                }
        }
    }
    HighlightSpectrumPeaks();
}

void MassFragmentationAnalyzer::OnObjectExit(const ObjectHighlighterBase&, const ZVObject* object)
{
    if (m_page != nullptr)
        if (CwPortBase* port = m_page->GetPort(); port != nullptr && m_page->GetScale() != nullptr) {
            const auto p = port->GetMousePos();
            const Point mouse{m_page->GetScale()->CurToInternXCoord(p.x), m_page->GetScale()->CurToInternYCoord(p.y),
                              0};
            // An exit reported while the same object is still under the mouse is ignored, so the
            // highlight stays.
            if (m_page->FindObject(mouse, nullptr) == object)
                return;
        }
    // The flags are cleared before the repaint is requested, because HighlightShownFragments draws
    // whatever is still flagged.
    for (MassSpecFragment* fragment : m_fragments)
        fragment->highlighted = false;
    if (m_current != nullptr)
        m_current->UnHighlight();
    else
        InvalidateRect();
    m_current = nullptr;
}

// ---- stepping ----

void MassFragmentationAnalyzer::DoHotKey(char key, ZVObject* object, bool shift)
{
    InvalidateRect();
    // Key 9, the ASCII tab, steps to another fragment, backwards with shift; key 127, the ASCII
    // delete, removes the fragmentation line.
    if (key == 9) {
        if (object != nullptr && m_current != nullptr)
            IncrementFragmentSelection(object, m_current, shift || KB_TestKeyDown(kShiftKey));
    } else if (key == 127) {
        // The structure drops this analyzer when its line goes: nothing may follow the deletion.
        if (auto* curve = dynamic_cast<ZVSpline*>(object); curve != nullptr && curve->IsMassFragmentation())
            curve->Delete();
    }
}

// Steps through the fragments in mass order, wrapping at the ends, until one contains the object.
// If the object lies in the second and fourth of four, a step forward from the second skips the
// third, and the next step wraps past the first back to the second. Returning to old ends the loop
// and changes nothing.
void MassFragmentationAnalyzer::IncrementFragmentSelection(const ZVObject* object, MassSpecFragment* old, bool shift)
{
    if (old == nullptr || !old->Contains(object))
        return;
    do {
        if (shift)
            GetPreviousFragment();
        else
            GetNextFragment();
    } while (m_current != nullptr && m_current != old && !m_current->Contains(object));
    if (m_current != nullptr && !m_current->Equals(*old)) {
        // The redraw shows the fragment stepped to in place of the one left.
        old->highlighted = false;
        // m_current is flagged and coloured directly, without drawing, as the repaint requested
        // below does that.
        m_current->highlighted = true;
        m_current->color = kRed;
        m_current->color.alpha = 0x7F7F;
        InvalidateView(m_page);
    }
}

void MassFragmentationAnalyzer::GetNextFragment()
{
    if (m_fragments.empty())
        return;
    // The last fragment wraps to the first here, which keeps std::next below from reaching the end
    // of the list. A current fragment that is not in the list is left as it is.
    if (m_current == nullptr || m_current == m_fragments.back()) {
        m_current = m_fragments.front();
        return;
    }
    const auto it = std::find(m_fragments.begin(), m_fragments.end(), m_current);
    if (it != m_fragments.end())
        m_current = *std::next(it);
}

void MassFragmentationAnalyzer::GetPreviousFragment()
{
    if (m_fragments.empty())
        return;
    if (m_current == nullptr) {
        m_current = m_fragments.front();
        return;
    }
    // Handled before the search, as std::prev must not be applied to the first element. With no
    // current fragment, stepping back starts at the front, just as stepping forward does.
    if (m_current == m_fragments.front()) {
        m_current = m_fragments.back();
        return;
    }
    const auto it = std::find(m_fragments.begin(), m_fragments.end(), m_current);
    if (it != m_fragments.end())
        m_current = *std::prev(it);
}

// ---- selection ----

void MassFragmentationAnalyzer::SelectNone(const ZVObject* object)
{
    // A null object stands for all fragments. Clearing one can unmark atoms of others that overlap
    // it, so the flags are worked out again afterwards.
    for (MassSpecFragment* fragment : m_fragments)
        if (object == nullptr || fragment->Contains(object))
            fragment->SetSelected(false);
    UpdateSelection();
}

// Clears flags only and requests no repaint, so the picture changes at the next redraw.
void MassFragmentationAnalyzer::HighlightNone(const ZVObject* object)
{
    for (MassSpecFragment* fragment : m_fragments)
        if (object == nullptr || fragment->Contains(object))
            fragment->highlighted = false;
}

// Derives the selected flags from the marks on the atoms: a fragment is selected when all its
// atoms are marked. If {A, B} and {C, D} are both selected, the whole structure A-B-C-D becomes
// selected too.
void MassFragmentationAnalyzer::UpdateSelection()
{
    // The marks are gathered before anything is deselected, because SetSelected(false) removes
    // them from the atoms.
    ZVObjectSet<ZVAtom*> marked;
    for (const MassSpecFragment* fragment : m_fragments)
        for (ZVAtom* atom : fragment->Atoms())
            if (atom->IsHighlighted())
                marked.insert(atom);
    // All fragments are deselected before any is selected; in a single pass, clearing a later
    // fragment would unmark atoms shared with one just selected.
    for (MassSpecFragment* fragment : m_fragments)
        fragment->SetSelected(false);
    for (MassSpecFragment* fragment : m_fragments) {
        const std::vector<ZVAtom*> atoms = fragment->Atoms();
        // The test for an empty list is needed because all_of is true for no atoms, which would
        // select a fragment without any.
        if (!atoms.empty() &&
            std::all_of(atoms.begin(), atoms.end(), [&marked](ZVAtom* a) { return marked.count(a) != 0; }))
            fragment->SetSelected(true);
    }
}

std::vector<MassSpecFragment*> MassFragmentationAnalyzer::GetSelectedFragments() const
{
    std::vector<MassSpecFragment*> selected;
    std::copy_if(m_fragments.begin(), m_fragments.end(), std::back_inserter(selected),
                 [](const MassSpecFragment* f) { return f->selected; });
    return selected;
}

// Narrows the selected fragments to those lying wholly within the given atoms; one that has even a
// single atom outside is dropped.
std::vector<MassSpecFragment*> MassFragmentationAnalyzer::GetSelectedFragments(const ZVObjectSet<ZVAtom*>& atoms) const
{
    std::vector<MassSpecFragment*> selected;
    for (MassSpecFragment* fragment : GetSelectedFragments()) {
        const std::vector<ZVAtom*> own = fragment->Atoms();
        if (std::all_of(own.begin(), own.end(), [&atoms](ZVAtom* a) { return atoms.count(a) != 0; }))
            selected.push_back(fragment);
    }
    return selected;
}

// A basis can also hold ring marks, which are left out here. Objects shared by several selected
// fragments appear once, because out is a set.
void MassFragmentationAnalyzer::GetAllSelectedAtomsAndBonds(ZVObjectSet<ZVObject*>& out) const
{
    for (const MassSpecFragment* fragment : GetSelectedFragments())
        for (ZVObject* object : fragment->basis)
            if (dynamic_cast<ZVAtom*>(object) != nullptr || dynamic_cast<ZVBond*>(object) != nullptr)
                out.insert(object);
}

// Works as a toggle: a double click inside a selected fragment clears the selection, and one
// elsewhere selects the last and so heaviest fragment. UpdateSelection then adds the smaller
// fragments whose atoms are all marked by that.
void MassFragmentationAnalyzer::OnMouseDblClick(const ZVObject* object)
{
    const std::vector<MassSpecFragment*> selected = GetSelectedFragments();
    if (std::any_of(selected.begin(), selected.end(),
                    [object](const MassSpecFragment* f) { return f->Contains(object); }))
        SelectNone(nullptr);
    else if (!m_fragments.empty())
        m_fragments.back()->SetSelected(true);
    UpdateSelection();
    m_current = nullptr;
    InvalidateRect();
}

// The result is in window pixels, with a margin of 60 for highlighting drawn beyond the objects.
qk::RectTemplate<long> MassFragmentationAnalyzer::GetInvalidationRect() const
{
    return Grown(PixelBounds(m_analyzed), 60);
}

void MassFragmentationAnalyzer::InvalidateRect() const
{
    if (m_page != nullptr)
        m_page->InvalWindowPixels(GetInvalidationRect());
}

void MassFragmentationAnalyzer::HighlightShownFragments(Page& page, CwPortBase* port) const
{
    for (const MassSpecFragment* fragment : m_fragments)
        if (fragment->highlighted) {
            const std::unique_ptr<ObjectHighlighterBase> highlighter =
                ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, page, port, nullptr);
            // The overload with a placement keeps the color stored in each fragment; the other one
            // would turn them all red.
            fragment->Highlight(*highlighter, 3);
        }
}

// Returns null when the structure holds no fragmentation line, so a caller has to expect a
// structure without an analyzer. Otherwise the caller owns the result, which works in the mode
// given by the preference.
std::unique_ptr<FragmentationAnalyzer> MakeMassFragmentationAnalyzer(ZVFragment& structure)
{
    ZVObjectSet<ZVObject*> members;
    structure.GetAllContainedObjects(members);
    if (std::none_of(members.begin(), members.end(), IsLine))
        return nullptr;
    return std::make_unique<MassFragmentationAnalyzer>(&structure,
                                                       ZvServices::Preferences()->GetPrefInteger("fragmentationMode"));
}

CommandStatus PredictMassSpec(const ZvSelection& selection)
{
    (void)selection.GetVrMolecule();
    return 0;
}

void RegisterMassFragmentationCommands()
{
    // The handler registers itself and lives as long as the program.
    new OSErrCommandHandlerWhichobj(372, "predictMassFragmentation", PredictMassSpec, EnableIfAtomsSelected, nullptr);
}
