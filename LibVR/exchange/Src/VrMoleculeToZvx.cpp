// Writing a core molecule as an exchange document: the entry point, the document frame, the
// coordinate mapping and everything written per fragment (nodes, bonds, stereo orderings, the
// absolute-stereo mark, superatoms and alternative groups).
#include "VrToZvx.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrDelocAtom.h"
#include "vrDrawingSettings.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrReaction.h"
#include "vrSmallestBoundingRect.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrSuperatom.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>

namespace {

// The generic types without a name in the periodic table's header.

// The window a structure is fitted into: 264 by 204 standard bonds from (1.523, 1.523).
const vrExtents3D kTargetWindow(1.523, 1.523, 402.072, 310.692, 0.0, 0.0);

// Charges beyond this are not written.
constexpr int kLargestWrittenCharge = 30;

// Converts to a 32-bit coordinate, cutting the fraction towards zero and stopping at the ends of
// the range: -3.9 gives -3 and 1e12 gives 2147483647. The tests are written negated on purpose:
// every comparison with NaN is false, so NaN takes the first return instead of reaching a cast
// that is undefined for it.
std::int32_t Saturated(double v)
{
    if (!(v > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (!(v < std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(v));
}

// An element of the current element table (1 to 112 always count).
bool IsRealElement(int element)
{
    if (element >= 1 && element <= 112)
        return true;
    if (element <= 0)
        return false;
    // Elements above 112 count only when the table in force knows them; the default table decides
    // while no active table is set.
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (!table)
        table = &qk::qkPeriodicTable::m_defaultTable;
    return table->IsValid(element);
}

ZVXRadical RadicalFor(vrRadicalCode code)
{
    switch (code) {
    case vrRadical::Doublet:
        return kZVXRadical_Doublet;
    case vrRadical::Singlet:
        return kZVXRadical_Singlet;
    case vrRadical::Triplet:
        return kZVXRadical_Triplet;
    default:
        return kZVXRadical_None;
    }
}

// Codes without a counterpart become single bonds. WriteFragmentBonds also ORs these results
// together for a bond list, so they are used there as bits.
std::int32_t OrderFor(vrBondCode code)
{
    switch (code) {
    case vrBondCodes::Any:
        return kZVXBondOrder_Any;
    case vrBondCodes::Single:
        return kZVXBondOrder_Single;
    case vrBondCodes::Double:
        return kZVXBondOrder_Double;
    case vrBondCodes::Triple:
        return kZVXBondOrder_Triple;
    case vrBondCodes::Quadruple:
        return kZVXBondOrder_Quadruple;
    case vrBondCodes::Dative:
        return kZVXBondOrder_Dative;
    case vrBondCodes::Deloc:
        return kZVXBondOrder_OneHalf;
    default:
        return kZVXBondOrder_Single;
    }
}

// The wedges all map to the variants that begin at the bond's first atom. That holds only as long
// as WriteFragmentBonds connects each bond from GetAtom1 to GetAtom2; with the ends exchanged, a
// wedge would start at the wrong atom.
ZVXBondDisplay DisplayFor(vrGStereoCode code)
{
    switch (code) {
    case vrGStereo::Up:
        return kZVXBondDisplay_WedgeBegin;
    case vrGStereo::Down:
        return kZVXBondDisplay_WedgedHashBegin;
    case vrGStereo::Either:
        return kZVXBondDisplay_Wavy;
    case vrGStereo::RectangHash:
        return kZVXBondDisplay_Hash;
    case vrGStereo::RectangSolid:
        return kZVXBondDisplay_Bold;
    case vrGStereo::WedgeHollow:
        return kZVXBondDisplay_HollowWedgeBegin;
    case vrGStereo::LineDash:
        return kZVXBondDisplay_Dash;
    case vrGStereo::SchematicDash:
        return kZVXBondDisplay_Dot;
    case vrGStereo::WavyCut:
        return kZVXBondDisplay_DashDot;
    default:
        return kZVXBondDisplay_Solid;
    }
}

ZVXBondReactionParticipation ParticipationFor(vrRxnCenterMark mark)
{
    switch (mark) {
    case vrRxnCenter::Involved:
        return kZVXBondRxnParticipation_ReactionCenter;
    case vrRxnCenter::MadeOrBroken:
        return kZVXBondRxnParticipation_MakeOrBreak;
    case vrRxnCenter::Changed:
        return kZVXBondRxnParticipation_ChangeType;
    case vrRxnCenter::NotInvolvedQuery:
        return kZVXBondRxnParticipation_NotReactionCenter;
    case vrRxnCenter::MadeBrokenOrChangedQuery:
        return kZVXBondRxnParticipation_MakeAndChange;
    case vrRxnCenter::NotModifiedQuery:
        return kZVXBondRxnParticipation_NoChange;
    case vrRxnCenter::Unmapped:
        return kZVXBondRxnParticipation_Unmapped;
    default:
        return kZVXBondRxnParticipation_Unspecified;
    }
}

// The external connection type a bracketed one-character label names, or -1.
int ConnectionTypeForLabel(const std::string& label, bool anyCharacter)
{
    // The label must be exactly three characters long, so "[*]" passes while "[12]" and "*" give
    // -1.
    if (label.size() != 3 || label[0] != '[' || label[2] != ']')
        return -1;
    switch (label[1]) {
    case '*':
        return kZVXExternalConnectionType_Star;
    case '@':
        return kZVXExternalConnectionType_PolymerBead;
    case 'x':
        return kZVXExternalConnectionType_Diamond;
    case '~':
        return kZVXExternalConnectionType_Wavy;
    default:
        // The caller decides about other characters. A blob label such as "[q]" is still a
        // connection of unspecified type, whereas WriteRLabel gets -1 and goes on to look the
        // label up in the R-group table.
        return anyCharacter ? kZVXExternalConnectionType_Unspecified : -1;
    }
}

// A molecule inside a reaction uses the reaction's table and its own is not consulted, even when
// the reaction has none. The result can be null, so callers test it first.
const vrRGroupTable* ApplicableRGroupTable(const vrMolecule& mol)
{
    if (const vrMoleculeOrReaction* rxn = mol.GetOwningReaction())
        return rxn->PeekRGroupTable();
    return mol.PeekRGroupTable();
}

}  // namespace

// What one fragment's writing passes from step to step.
struct VrToZvx::FragmentObjects {
    ZVXFragment* fragment;
    const vrMolecule& mol;
    const vrSet& atoms;
    const vrSet& bonds;
    // Exchange ids by atom index, 0 where nothing was written. It must already be as long as the
    // molecule's atom count, because the writers index it without a check.
    std::vector<long>& atomIds;
    std::vector<long>& bondIds;
    // Atoms of a superatom's inner molecule that stand for its connections to the outside; null
    // when there are none to mark.
    const std::vector<int>* externalPoints;
    // Nodes by atom index, owned by the fragment. An atom without an entry was given no node, and
    // bonds that end at it are left out.
    std::map<int, ZVXNode*> nodes;
    std::map<int, ZVXBond*> bondObjects;
    // Superatoms, variable attachments and delocalised nodes, which are finished after the loop
    // over the atoms because they refer to other atoms' ids or hold whole fragments.
    std::vector<int> setAside;
    // Unnecessary non-graphical stereo atoms, found on first need.
    std::unique_ptr<vrSet> unnecessary;
};

// ---------------------------------------------------------------------------------------------
// Entry point and document frame

std::unique_ptr<ZVXDocument> VrMoleculeToZvx(const vrMoleculeOrReaction& structure, const char* text,
                                             vrZvxIdsPerMolecule* atomIds, vrZvxIdsPerMolecule* bondIds, unsigned flags,
                                             bool rethrow, const vrRect2D*, const vrDrawingSettings* settings)
{
    // Failures derived from std::exception, including a failed reference cast further down, end
    // here: the caller gets null, or the exception itself when it asked for that. Anything else
    // thrown passes through.
    try {
        VrToZvx writer(structure, text, atomIds, bondIds, flags, settings);
        writer.Execute();
        return writer.TakeDocument();
    } catch (const std::exception&) {
        if (rethrow)
            throw;
        return nullptr;
    }
}

// Fixes the two things every later coordinate depends on: m_mapping, which moves core points into
// the document's frame, and m_scale, the document units given to one standard bond. Nothing is
// written until Execute runs.
VrToZvx::VrToZvx(const vrMoleculeOrReaction& structure, const char* text, vrZvxIdsPerMolecule* atomIds,
                 vrZvxIdsPerMolecule* bondIds, unsigned flags, const vrDrawingSettings* settings)
    : m_flags(flags)
    , m_structure(structure)
    , m_text(text ? text : "")
    , m_hasText(text != nullptr)
    , m_atomIds(atomIds ? *atomIds : m_ownAtomIds)
    , m_bondIds(bondIds ? *bondIds : m_ownBondIds)
    , m_settings(settings)
{
    // Entries from an earlier conversion would otherwise mix with the new ones, since the maps are
    // keyed by molecule address.
    m_atomIds.clear();
    m_bondIds.clear();
    m_hasZ = structure.HasZCoordinates();

    const double bondLength = kCoreBondLength;
    m_scaler.SetUp(structure, true, &bondLength, &kTargetWindow);
    // Without bonds, or with all atoms in one place, the median is practically zero and would
    // collapse every coordinate. The standard length takes its place, which leaves a usable scale.
    double median = structure.MedianBondLength(nullptr, k2Dimensions);
    if (median < 2 * 1e-50)
        median = kCoreBondLength;
    // When the scaler brings the median bond exactly to kCoreBondLength, this comes out as
    // kStandardScale. A median that ends up twice as long gives twice that scale.
    m_scale = median * m_scaler.GetFactor() / kCoreBondLength * kStandardScale;

    m_mapping = m_scaler.GetScaler();
    const vrExtents3D& source = m_scaler.GetSource();
    const double height = source.bottom - source.top;
    // Coordinates in Angstrom are written unscaled (flipped): the document's bond length then
    // carries the scale, and a reader gets the coordinates back as they were. Anything else is
    // fitted to the standard bond by the scaler (the core's answer is -1 for bond lengths that
    // are not Angstrom, 0 only without bonds).
    const int angstroms = structure.IsInAngstroms();
    if (angstroms == 1 || (angstroms == 0 && structure.GetNB() > 0)) {
        // Only the sign of y changes. The offset of the height plus one standard bond makes up for
        // the mirroring.
        m_mapping.m_scale[0] = 1.0;
        m_mapping.m_scale[1] = -1.0;
        m_mapping.m_scale[2] = 1.0;
        m_mapping.m_postOffset[1] = height + kCoreBondLength;
    } else {
        // Offsets between zero and one standard bond are kept; others are replaced so that the
        // drawing starts near the origin. For y the scaled height is taken into account: with a y
        // scale of -1 and a height of 6 the offset becomes one standard bond plus 6.
        if (m_mapping.m_postOffset[0] < 0.0 || m_mapping.m_postOffset[0] > kCoreBondLength)
            m_mapping.m_postOffset[0] = kCoreBondLength;
        if (m_mapping.m_postOffset[1] < 0.0 || m_mapping.m_postOffset[1] > kCoreBondLength)
            m_mapping.m_postOffset[1] = kCoreBondLength - height * m_mapping.m_scale[1];
    }
}

VrToZvx::~VrToZvx() = default;

// Hands the document over, so a second call returns null. m_page points into that document and is
// cleared first, as the writer no longer controls how long the page lives.
std::unique_ptr<ZVXDocument> VrToZvx::TakeDocument()
{
    m_page = nullptr;
    return std::move(m_document);
}

// Takes a value in core units that m_mapping has already moved. The scale is cut to a whole number
// before it is applied: with m_scale at 100.8, a value of one and a half standard bonds gives 150,
// not 151.
std::int32_t VrToZvx::Coordinate(double v) const
{
    const double s = std::trunc(m_scale);
    return Saturated(v / kCoreBondLength * s);
}

void VrToZvx::CtoX_SetPosition(ZVXGraphicObject* object, const vrPoint3D& point, bool hasZ) const
{
    // The mapping works in place, hence the copy; the caller's point stays as it was.
    vrPoint3D p = point;
    m_mapping.ScalePoint(p);
    const std::int32_t x = Coordinate(p.x);
    const std::int32_t y = Coordinate(p.y);
    object->position2D.Set(ZVXPoint2D{x, y});
    // The 3D position repeats the x and y of the 2D one and carries z with its sign reversed. It
    // is set only for structures that have z coordinates, so flat ones have no 3D position at all.
    if (hasZ) {
        const std::int32_t z = Coordinate(p.z);
        object->position3D.Set(ZVXPoint3D{x, y, z == std::numeric_limits<std::int32_t>::min() ? -z - 1 : -z});
    }
}

// Returns the position of the colour in the document's table. New colours go to the end, so
// indices handed out earlier, such as m_redIndex, stay valid.
int VrToZvx::FindOrAddColor(const ZVXColor& color)
{
    ZVXColorTable& table = m_document->colorTable;
    const int found = table.GetColorsIndex(color, true, false);
    if (found >= 0)
        return found;
    table.Append(color);
    return static_cast<int>(table.size()) - 1;
}

// Builds the tree from the top down: document, settings, colours, box, page, and then the
// structure. The order matters because FindOrAddColor needs the document, coloured atoms need
// m_redIndex, and named alternative groups are hung on m_page.
void VrToZvx::Execute()
{
    m_document = std::make_unique<ZVXDocument>(NextId());
    ZVXDocument& doc = *m_document;

    std::string creator;
    if (m_hasText)
        creator = m_text + " / ";
    creator += "QK ZVX driver ";
    creator += m_version;
    creator += " / ";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant forms fill the local buffers here and leave the C library's shared static ones
    // alone, so conversions in several threads do not overwrite each other's time.
    localtime_r(&now, &local);
    // The C library's text of the time without the weekday and the line end.
    char stamp[64] = {};
    // The library's text has the form "Www Mmm dd hh:mm:ss yyyy" and a line end, 25 characters in
    // all. Skipping four leaves 21, and the limit of 20 cuts off the line end.
    if (asctime_r(&local, stamp) && std::strlen(stamp) > 4)
        creator += std::string(stamp + 4, std::min<size_t>(20, std::strlen(stamp) - 4));
    doc.creationProgram = ZVXString(creator);
    if (!m_structure.GetName().empty())
        doc.name = ZVXString(m_structure.GetName());

    // The cap comes before the rounding so that the result fits 32 bits: a scale of 3e9 is written
    // as 2147483647.
    doc.settings.bondLength.Set(static_cast<std::int32_t>(std::lround(std::min(m_scale, 2147483647.0))));
    doc.windowPosition.present = true;
    doc.windowSize.present = true;
    // Values without their presence flags: a file written from the tree leaves them out.
    doc.settings.showAtomQuery.value = true;
    doc.settings.showBondQuery.value = true;
    const bool showStereo = m_settings && m_settings->m_settings[1] != 0;
    doc.settings.showAtomStereo.value = showStereo;
    doc.settings.showBondStereo.value = showStereo;

    // Red is kept by index because coloured atoms and bonds refer to it. The other colours are
    // only put into the table.
    m_redIndex = static_cast<std::uint16_t>(FindOrAddColor(ZVXColor{65535, 0, 0}));
    FindOrAddColor(ZVXColor{0, 0, 65535});
    FindOrAddColor(ZVXColor{65535, 65535, 0});
    FindOrAddColor(ZVXColor{0, 65535, 0});
    FindOrAddColor(ZVXColor{0, 65535, 65535});
    FindOrAddColor(ZVXColor{65535, 0, 65535});

    // The box of the structure as its nodes are placed.
    vrExtents3D box = m_scaler.GetSource();
    m_mapping.ScaleRect(box);
    // Mapping can mirror y and so exchange top and bottom; taking the smaller one first keeps the
    // rectangle in order. The values go in as top, left, bottom, right.
    doc.boundingBox.Set(ZVXRectangle{Coordinate(std::min(box.top, box.bottom)), Coordinate(box.left),
                                     Coordinate(std::max(box.top, box.bottom)), Coordinate(box.right)});

    auto page = std::make_unique<ZVXPage>(NextId());
    // The plain pointer is taken before the page is moved into the document, which owns it from
    // then on.
    m_page = page.get();
    doc.AddChild(std::move(page));
    CtoX_WriteStrOrRxn(m_page, &m_structure, m_atomIds, m_bondIds, nullptr);
}

// Gives 0 for a molecule or atom that has not been written. It searches with find because indexing
// the maps would add empty entries, which a const method cannot do.
std::int32_t VrToZvx::IdOfAtom(const vrMolecule* mol, int atom) const
{
    const auto perMol = m_idPerAtom.find(mol);
    if (perMol == m_idPerAtom.end())
        return 0;
    const auto found = perMol->second.find(atom);
    return found == perMol->second.end() ? 0 : found->second;
}

ZVXObject* VrToZvx::AddText(ZVXObject* parent, const std::string& text)
{
    auto* object = parent->AddChild(std::make_unique<ZVXText>(NextId()));
    object->text = ZVXString(text);
    return object;
}

// Deletes the object when it has no children. After a true result the caller's pointer is
// dangling. An object without a parent is deleted directly, so it must have been allocated with
// new.
bool VrToZvx::CtoX_RemoveFragmentIfEmpty(ZVXObject* object)
{
    if (!object || object->HasChildren())
        return false;
    if (ZVXObject* parent = object->GetParent())
        parent->DeleteChild(object);
    else
        delete object;
    return true;
}

// Appends to the vector without clearing it and leaves out atoms that have no id, so the result
// can be shorter than the set: atoms 0, 2 and 5 with the ids 11, 0, 13 give 11 and 13.
void VrToZvx::ConvertAtomSetToZVXObjectIDVector(const vrSet& atoms, std::vector<std::int32_t>& out,
                                                const std::vector<long>& ids)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (a < static_cast<int>(ids.size()) && ids[static_cast<size_t>(a)] != 0)
            out.push_back(static_cast<std::int32_t>(ids[static_cast<size_t>(a)]));
}

// ---------------------------------------------------------------------------------------------
// Molecules

void VrToZvx::CtoX_WriteStrOrRxn(ZVXObject* parent, const vrMoleculeOrReaction* structure, vrZvxIdsPerMolecule& atomIds,
                                 vrZvxIdsPerMolecule& bondIds, const std::vector<int>* externalPoints)
{
    if (!structure)
        return;
    // A reaction goes to its own writer, where the external points play no part. A null structure,
    // or one that is neither reaction nor molecule, writes nothing.
    if (const auto* rxn = dynamic_cast<const vrReaction*>(structure)) {
        WriteReaction(parent, *rxn, atomIds, bondIds);
        return;
    }
    if (const auto* mol = dynamic_cast<const vrMolecule*>(structure))
        CtoX_WriteNonRxn(parent, *mol, nullptr, atomIds, bondIds, false, externalPoints);
}

// Writes the chosen atoms of one molecule, or all of them when subset is null. Unattached texts
// come first, then one fragment per connected piece. Geometry, constraints and properties come
// last because by then the ids of the atoms are known.
void VrToZvx::CtoX_WriteNonRxn(ZVXObject* parent, const vrMolecule& mol, const vrSet* subset,
                               vrZvxIdsPerMolecule& atomIds, vrZvxIdsPerMolecule& bondIds, bool groupTexts,
                               const std::vector<int>* externalPoints)
{
    const int na = mol.GetNA();
    vrSet atoms(std::max(1, na));
    if (subset) {
        for (int a = subset->NextMem(-1); a >= 0 && a < na; a = subset->NextMem(a))
            atoms.SetMem(a);
    } else if (na > 0) {
        atoms.FillRange(0, na - 1);
    }
    // Empty atom slots are taken out once here, so the loop over the texts below can use GetAtom
    // without testing for null.
    for (int a = 0; a < na; ++a)
        if (!mol.GetAtom(a))
            atoms.SetMem(a, false);
    std::vector<long>& atomIdVector = atomIds[&mol];
    std::vector<long>& bondIdVector = bondIds[&mol];
    // Resizing keeps ids that are already present and fills the rest with 0. Writing another
    // subset of the same molecule into the same maps therefore adds to the earlier ids instead of
    // erasing them.
    atomIdVector.resize(static_cast<size_t>(na), 0);
    bondIdVector.resize(static_cast<size_t>(mol.GetNB()), 0);

    // Null only for a molecule without atoms. The atom set is empty then, so neither loop below
    // reaches it.
    const vrAdj* adj = na > 0 ? mol.GetAdjInfo() : nullptr;
    // A text atom with no attachments becomes a text object of its own and leaves the set. One
    // that has attachments stays and is written later as a node holding the text.
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() != vrGenericTypes::Text || adj->GetAtchs(a).Count() != 0)
            continue;
        ZVXObject* holder = parent;
        if (groupTexts) {
            holder = parent->AddChild(std::make_unique<ZVXGroup>(NextId()));
        }
        const ZVXObject* text = AddText(holder, atom->GetLabel());
        atomIdVector[static_cast<size_t>(a)] = text->GetID();
        m_idPerAtom[&mol][a] = text->GetID();
        atoms.SetMem(a, false);
    }

    while (!atoms.IsEmpty()) {
        // Each round starts from the lowest atom left and takes what can be reached from it. The
        // intersection keeps atoms outside the subset or already written from coming in, and
        // putting the first atom back guarantees that every round removes at least one, so the
        // loop ends.
        const int first = atoms.NextMem(-1);
        vrSet piece = adj->Path_AA_WithAltNodes(first, nullptr);
        piece &= atoms;
        piece.SetMem(first);
        const vrSet bonds = adj->JoiningBonds(piece);
        atoms -= piece;
        auto* fragment = parent->AddChild(std::make_unique<ZVXFragment>(NextId()));
        CtoX_WriteFragment(fragment, mol, piece, bonds, atomIdVector, bondIdVector, externalPoints);
        // A piece made of geometry atoms alone yields no nodes and would leave an empty fragment
        // behind. The pointer must not be used after this call.
        CtoX_RemoveFragmentIfEmpty(fragment);
    }

    CtoX_WriteGeometry(parent, mol, atomIdVector);
    CtoX_WriteConstraints(parent, mol);
    CtoX_WriteMoleculeProperties(parent, parent, mol, mol.GetProperties(), nullptr);
}

// The order of the three steps is fixed: bonds look up the nodes made for the atoms, and the
// stereo orderings list the ids of the bonds. The absolute-stereo mark comes last.
void VrToZvx::CtoX_WriteFragment(ZVXFragment* fragment, const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds,
                                 std::vector<long>& atomIds, std::vector<long>& bondIds,
                                 const std::vector<int>* externalPoints)
{
    FragmentObjects objects{fragment, mol, atoms, bonds, atomIds, bondIds, externalPoints, {}, {}, {}, {}};
    WriteFragmentAtoms(objects);
    WriteFragmentBonds(objects);
    BrandStereochemistry(objects);

    // The mark needs both the molecule's chiral flag and a centre with a definite configuration in
    // this very fragment. In a molecule of two pieces with centres in only one, only that one gets
    // the mark.
    if (!mol.GetFlags().IsSet(vrMolFlags::Chiral) || atomIds.empty() || objects.nodes.empty())
        return;
    const vrStereo* stereo = mol.GetStereo();
    bool anyCentre = false;
    for (int a = atoms.NextMem(-1); a >= 0 && !anyCentre; a = atoms.NextMem(a)) {
        const vrStereoCode code = stereo->Atoms().GetCode(a);
        anyCentre = code == vrStereoCodes::P1 || code == vrStereoCodes::P2;
    }
    if (!anyCentre)
        return;
    vrExtents3D box;
    // The box covers this fragment's atoms alone, so the mark sits at its own corner and not at
    // that of the whole molecule.
    vrSmallestBoundingRect(mol, box, &atoms);
    CtoX_CreateChiralGraphic(fragment, vrPoint3D(box.right, box.bottom, 0.0));
}

void VrToZvx::CtoX_CreateChiralGraphic(ZVXObject* parent, const vrPoint3D& corner)
{
    vrPoint3D p = corner;
    m_mapping.ScalePoint(p);
    const std::int32_t x = Coordinate(p.x);
    const std::int32_t y = Coordinate(p.y);
    auto* graphic = parent->AddChild(std::make_unique<ZVXGraphic>(NextId()));
    graphic->GraphicType = kZVXGraphicType_Symbol;
    graphic->SymbolType = kZVXSymbolType_Absolute;
    // The box has no extent: top equals bottom and left equals right, so it only says where the
    // symbol stands.
    graphic->boundingBox.Set(ZVXRectangle{y, x, y, x});
}

// ---------------------------------------------------------------------------------------------
// Nodes

void VrToZvx::WriteFragmentAtoms(FragmentObjects& objects)
{
    const vrMolecule& mol = objects.mol;
    for (int a = objects.atoms.NextMem(-1); a >= 0; a = objects.atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        // Geometry atoms get no node here. Their id stays 0, and bonds to them are dropped in
        // WriteFragmentBonds.
        if (!atom || atom->GetElement() == vrGenericTypes::Geom)
            continue;
        auto* node = objects.fragment->AddChild(std::make_unique<ZVXNode>(NextId()));
        objects.nodes[a] = node;
        m_idPerAtom[&mol][a] = node->GetID();
        objects.atomIds[static_cast<size_t>(a)] = node->GetID();
        CtoX_SetPosition(node, atom->GetPos(), m_hasZ);

        // A connection point carries its id, position and type and nothing else; the element and
        // attributes of the core atom behind it are not written.
        if (objects.externalPoints &&
            std::find(objects.externalPoints->begin(), objects.externalPoints->end(), a) !=
                objects.externalPoints->end()) {
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
            continue;
        }
        node->NodeType = kZVXNodeType_Element;
        WriteAtomAttributes(objects, a, node);
        // The query test comes first, so a query atom is never set aside, whatever else it is. Its
        // attributes also have to come before WriteElementOrGeneric, which leaves the link node
        // type in place for nicknames.
        if (atom->IsQuery()) {
            WriteQueryAttributes(objects, a, node);
        } else if (atom->IsSuperatom() || atom->IsDelocNode() || atom->IsVarAttach()) {
            // Attachment lists name other atoms by id, and an atom with a higher index has none
            // yet at this point.
            objects.setAside.push_back(a);
            continue;
        }
        WriteElementOrGeneric(objects, a, node);
        // A zero on a generic nickname would read as a stated count of no hydrogens, so it is
        // replaced by the value for no count given.
        if (!node->GenericNickname.empty() && node->NumHydrogens == 0)
            node->NumHydrogens = ZVXNode::kNoHydrogenCount;
    }
    WriteSetAsideAtoms(objects);
}

void VrToZvx::WriteAtomAttributes(FragmentObjects& objects, int a, ZVXNode* node)
{
    const vrMolecule& mol = objects.mol;
    const vrAtom& atom = *mol.GetAtom(a);
    const int charge = atom.GetCharge();
    // A charge outside the limit is not clipped; the node simply keeps the charge it was created
    // with.
    if (charge >= -kLargestWrittenCharge && charge <= kLargestWrittenCharge)
        node->Charge = charge * ZVXNode::kChargeUnit;
    node->Radical = RadicalFor(atom.GetRadical());
    // The core packs two values into one word: the isotope in the low 16 bits and the abundance in
    // the high 16. The word 0x0002000D gives isotope 13 and abundance 2.
    node->Isotope = static_cast<std::int16_t>(atom.GetIsotope() & 0xFFFFu);
    node->IsotopicAbundance = static_cast<ZVXAbundance>(atom.GetIsotope() >> 16);
    // The hydrogen count is written only when the atom's valence was set by hand. Otherwise the
    // node keeps its default and the count is left to the usual valence rules.
    if (atom.GetValenceOverride() != 0)
        node->NumHydrogens = static_cast<std::uint16_t>(mol.GetValenceInfo()->NumImplicitHydrogens(a));
    node->EnhancedStereoType = static_cast<ZVXEnhancedStereoType>(atom.GetEnhancedStereoType());
    node->EnhancedStereoGroupNum = static_cast<std::int16_t>(atom.GetEnhancedStereoGroup());
    switch (atom.GetFlags().GetRxnStereo()) {
    case vrRxnStereoCodes::NoStereo:
        break;
    case vrRxnStereoCodes::Inversion:
        node->RxnStereo = kZVXReactionStereo_Inversion;
        break;
    // Every code other than none and inversion is written as retention.
    default:
        node->RxnStereo = kZVXReactionStereo_Retention;
        break;
    }
    if (atom.GetFlags().IsSet(vrAtomFlags::Colored))
        node->foregroundColor.Set(m_redIndex);

    const vrStereoCodeNG ng = atom.GetFlags().GetStereoNG();
    // The hydrogen mark states a configuration that no wedge shows. It applies to carbon with
    // exactly three attachments, where the fourth place belongs to a hydrogen that is not drawn.
    if ((ng == vrStereoCodesNG::P1 || ng == vrStereoCodesNG::P2) && atom.GetElement() == 6 &&
        mol.GetAdjInfo()->GetAtchs(a).Count() == 3) {
        if (!objects.unnecessary) {
            // The set is worked out for the whole molecule at once and kept for the fragment's
            // other atoms. Atoms found in it get no mark.
            objects.unnecessary = std::make_unique<vrSet>();
            vrSet bonds;
            mol.GetStereo()->IdentifyUnnecessaryNonGraphStereo(*objects.unnecessary, bonds);
        }
        if (!objects.unnecessary->IsMem(a))
            node->hydrogenMark = vrGetHDotFromStereo(mol, a, ng) == vrHDot::kDash ? ZVXNode::kZVXProp_Node_HDash
                                                                                  : ZVXNode::kZVXProp_Node_HDot;
    }

    node->AtomNumber = atom.GetAtomNumberString();
    // An atom without a number of its own is given its index, counted from zero.
    if (node->AtomNumber.empty())
        node->AtomNumber = std::to_string(a);
    // Both flags come from the global drawing settings, not from the settings handed to this
    // writer.
    node->settings.showAtomStereo.Set(vrDrawingSettings::gvrDrawingSettings.m_settings[1] != 0);
    node->settings.showAtomNumber.Set(vrDrawingSettings::gvrDrawingSettings.m_flags[0]);
}

void VrToZvx::WriteQueryAttributes(FragmentObjects& objects, int a, ZVXNode* node)
{
    const vrMolecule& mol = objects.mol;
    // The cast to a reference throws if an atom calls itself a query without being a vrQueryAtom;
    // the entry point turns that into a null document or passes it on.
    const auto& q = dynamic_cast<const vrQueryAtom&>(*mol.GetAtom(a));
    if (q.GetRingBondCountMin() != kvrUnsetRange)
        node->RingBondCount = static_cast<ZVXRingBondCount>(q.GetRingBondCountMin());
    if (q.GetUnsaturation() != vrQueryAtom::kUnsatAny)
        node->UnsaturatedBonds = q.GetUnsaturation() == vrQueryAtom::kUnsatSaturated ? kZVXUnsaturation_MustBeAbsent
                                                                                     : kZVXUnsaturation_MustBePresent;
    if (q.GetHCountMin() == 0 && q.GetHCountMax() == 0)
        node->ImplicitHydrogens = true;

    const int min = q.GetSubstituentCountMin();
    const int max = q.GetSubstituentCountMax();
    if (min != kvrUnsetRange || max != kvrUnsetRange) {
        // Counts the neighbours drawn, n, and the hydrogens among them, h. Neighbours that may be
        // any atom or hydrogen are left out of both, so n - h is the number of definite
        // non-hydrogen substituents.
        const vrSet neighbours = mol.Alpha_AA(a);
        int n = 0;
        int h = 0;
        for (int k = neighbours.NextMem(-1); k >= 0; k = neighbours.NextMem(k)) {
            const vrAtom* other = mol.GetAtom(k);
            if (!other || other->GetElement() == vrGenericTypes::AnyAtomOrH)
                continue;
            ++n;
            if (other->GetElement() == 1)
                ++h;
        }
        std::uint16_t tag = 0;
        int value = 0;
        // Free sites are the allowed maximum less the non-hydrogen neighbours already drawn: with
        // a maximum of 4 and three neighbours, one of them hydrogen, the value is 1 + 4 - 3 = 2.
        const auto freeSites = [&] {
            tag = ZVXNode::kZVXProp_Node_FreeSites;
            value = h + max - n;
        };
        const auto exactly = [&] {
            tag = ZVXNode::kZVXProp_Node_SubstituentsExactly;
            value = min;
        };
        const auto upTo = [&] {
            tag = ZVXNode::kZVXProp_Node_SubstituentsUpTo;
            value = max;
        };
        switch (q.GetSubstituentCountKind()) {
        case vrQueryAtom::kSubstExactly:
            exactly();
            break;
        case vrQueryAtom::kSubstFreeSites:
            freeSites();
            break;
        case vrQueryAtom::kSubstUpTo:
            upTo();
            break;
        default:
            // Without a recorded kind, the bounds decide. With two non-hydrogen neighbours drawn,
            // 2 to 4 becomes two free sites, 3 to 3 becomes exactly 3, and 0 to 3 becomes up to 3.
            if (min == n - h)
                freeSites();
            else if (min == max)
                exactly();
            else
                upTo();
            break;
        }
        // A count that rests on an unset bound says nothing.
        const bool usesUnset = (tag == ZVXNode::kZVXProp_Node_SubstituentsExactly ? min : max) == kvrUnsetRange;
        // The count is stored in eight bits. A value that does not fit, such as 200, is left out
        // altogether, since a cut one would state a different query.
        if (!usesUnset && value >= std::numeric_limits<std::int8_t>::min() &&
            value <= std::numeric_limits<std::int8_t>::max()) {
            node->substituentsKind = tag;
            node->substituentsCount = static_cast<std::int8_t>(value);
        }
    }

    // A repeat count makes the node a link node. Without an upper bound the lower one serves for
    // both, so a minimum of 2 alone is written as 2 to 2.
    if (q.GetRepeatCountMin() != kvrUnsetRange) {
        node->NodeType = kZVXNodeType_LinkNode;
        node->LinkCountLow = static_cast<std::int16_t>(q.GetRepeatCountMin());
        node->LinkCountHigh = static_cast<std::int16_t>(q.GetRepeatCountMax() == kvrUnsetRange ? q.GetRepeatCountMin()
                                                                                               : q.GetRepeatCountMax());
        node->NumHydrogens = static_cast<std::uint16_t>(q.GetHCountMin() == kvrUnsetRange ? 0 : q.GetHCountMin());
    }
}

void VrToZvx::WriteElementOrGeneric(FragmentObjects& objects, int a, ZVXNode* node)
{
    const vrMolecule& mol = objects.mol;
    const vrAtom& atom = *mol.GetAtom(a);
    const int type = atom.GetElement();
    const auto nickname = [&](const std::string& text) {
        // A link node that is also generic keeps its type, because the repeat count written by
        // WriteQueryAttributes belongs to that type; the nickname is added beside it.
        if (node->NodeType != kZVXNodeType_LinkNode)
            node->NodeType = kZVXNodeType_GenericNickname;
        node->GenericNickname = text;
    };

    if (IsRealElement(type)) {
        node->Element = static_cast<std::uint16_t>(type);
        if (type != 6 || atom.GetCharge() != 0 || atom.GetRadical() != 0 || atom.GetIsotope() != 0)
            return;
        const vrAdj::Atchs& list = mol.GetAdjInfo()->GetAtchs(a);
        // A plain carbon is normally shown by its bonds alone. With no attachments, or between two
        // double bonds in a straight line, nothing would show where it is, so it gets a visible
        // label.
        bool labelled = list.Count() == 0;
        if (list.Count() == 2)
            labelled = mol.GetBond(list.Bond(0))->GetCode() == vrBondCodes::Double &&
                mol.GetBond(list.Bond(1))->GetCode() == vrBondCodes::Double;
        if (!labelled)
            return;
        const int hydrogens = mol.GetValenceInfo()->NumImplicitHydrogens(a);
        // The count is spelt out from two hydrogens on: a lone carbon with four gives "CH4", one
        // with a single hydrogen "CH", and the middle carbon of allene just "C".
        std::string text = "C";
        if (hydrogens >= 1)
            text += "H";
        if (hydrogens >= 2)
            text += std::to_string(hydrogens);
        AddText(node, text);
        return;
    }

    switch (type) {
    case vrGenericTypes::AnyNonH:
    case vrGenericTypes::Halogen:
    case vrGenericTypes::Heteroatom:
    case vrGenericTypes::Metal:
        nickname(kvrPTable.GetSymbol(type));
        // The nickname alone carries the meaning; the visible symbol is added only when the caller
        // asks for generic labels.
        if (m_flags & VrToZvxOptions::kGenericLabels)
            AddText(node, kvrPTable.GetSymbol(type));
        break;
    case vrGenericTypes::List: {
        node->NodeType = kZVXNodeType_ElementList;
        const auto* q = dynamic_cast<const vrQueryAtom*>(&atom);
        if (!q)
            break;
        vrSet list = q->GetFlexType();
        // The core holds an exclusion as a list of its own kind. It is turned round into the
        // elements it names, and the flag keeps the meaning, so the order of the test and the
        // conversion matters.
        if (vrIsReallyANotList(list)) {
            list = vrNotListToYesList(list);
            node->notList = true;
        }
        node->ElementList = std::make_unique<std::vector<std::int16_t>>();
        for (int m = list.NextMem(-1); m >= 0; m = list.NextMem(m))
            node->ElementList->push_back(static_cast<std::int16_t>(m));
        break;
    }
    case vrGenericTypes::Superatom:  // without their objects
    case vrDelocAtom::kType:
    case vrVarAttachAtom::kType:
        break;
    case vrGenericTypes::AnyAtomOrH:
    case vrGenericTypes::ConnectionPoint:
        WriteRLabel(objects, a, node);
        break;
    case vrGenericTypes::Text:
        AddText(node, atom.GetLabel());
        break;
    case vrGenericTypes::Cutoff:
        node->NodeType = kZVXNodeType_ExternalConnectionPoint;
        node->ExternalConnectionType = kZVXExternalConnectionType_Star;
        break;
    case vrGenericTypes::Alkyl:
        nickname("Alkyl");
        break;
    case vrGenericTypes::Aliphatic:
        nickname("Aliph");
        break;
    case vrGenericTypes::Aryl:
        nickname("Aryl");
        break;
    case vrGenericTypes::EWG:
        nickname("EWG");
        break;
    case vrGenericTypes::EDG:
        nickname("EDG");
        break;
    case vrGenericTypes::Custom:
        nickname("Cust");
        break;
    case vrGenericTypes::HydrogenBondAcceptor:  // their generic symbols read back as the same types
    case vrGenericTypes::HydrogenBondDonor:
        nickname(kvrPTable.GetSymbol(type));
        break;
    case vrGenericTypes::StaticBlob: {
        // Any bracketed single character counts here: "[*]" becomes a star connection and "[q]"
        // one of unspecified type, while a longer label becomes an unspecified node showing its
        // text.
        const int connection = ConnectionTypeForLabel(atom.GetLabel(), true);
        if (connection >= 0) {
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
            node->ExternalConnectionType = static_cast<ZVXExternalConnectionType>(connection);
        } else {
            node->NodeType = kZVXNodeType_Unspecified;
            AddText(node, atom.GetLabel());
        }
        break;
    }
    default:
        node->NodeType = kZVXNodeType_GenericNickname;
        node->GenericNickname = atom.GetLabel();
        break;
    }
}

// The label is tried in a fixed order: as a connection symbol, then as a name in the R-group
// table, and only then as a plain nickname. The text is added before the table is consulted, so a
// node that refers to a group still shows its label.
void VrToZvx::WriteRLabel(FragmentObjects& objects, int a, ZVXNode* node)
{
    const vrMolecule& mol = objects.mol;
    const vrAtom& atom = *mol.GetAtom(a);
    const std::string& label = atom.GetLabel();
    const int connection = ConnectionTypeForLabel(label, false);
    if (connection >= 0) {
        node->NodeType = kZVXNodeType_ExternalConnectionPoint;
        node->ExternalConnectionType = static_cast<ZVXExternalConnectionType>(connection);
        return;
    }
    ZVXString styled(label);
    if (!label.empty()) {
        // Only a label of one non-digit and one digit is styled: in "R1" the second style run
        // starts at character 1 and raises the digit. "R12" and "12" stay in one plain run.
        if (label.size() == 2 && std::isdigit(static_cast<unsigned char>(label[1])) &&
            !std::isdigit(static_cast<unsigned char>(label[0]))) {
            ZVXStyle plain;
            plain.startChar = 0;
            plain.font = 0xFFFF;
            plain.face = 0;
            plain.size = 0;
            plain.color = 3;
            ZVXStyle superscript = plain;
            superscript.startChar = 1;
            superscript.face = 64;
            styled.Styles() = {plain, superscript};
        }
        auto* text = node->AddChild(std::make_unique<ZVXText>(NextId()));
        text->text = styled;
    }
    if (!label.empty()) {
        const vrRGroupTable* table = ApplicableRGroupTable(mol);
        if (table && table->LabelToInternal(label) >= 0) {
            CtoX_MakeAlternativeGroup(mol, a, node, styled);
            return;
        }
    }
    // Reached only when the label names no R-group. A connection point then keeps its text but
    // gets no nickname.
    if (atom.GetElement() == vrGenericTypes::ConnectionPoint) {
        node->NodeType = kZVXNodeType_Unspecified;
        return;
    }
    if (node->NodeType != kZVXNodeType_LinkNode)
        node->NodeType = kZVXNodeType_GenericNickname;
    // An empty label still needs a name, so it becomes "R".
    node->GenericNickname = label.empty() ? std::string(1, 'R') : label;
}

// Runs after the loop over the atoms, when each node of the fragment has its id in atomIds. An
// attachment list can therefore name atoms of any index; those without an id are left out.
void VrToZvx::WriteSetAsideAtoms(FragmentObjects& objects)
{
    const vrMolecule& mol = objects.mol;
    for (int a : objects.setAside) {
        const vrAtom* atom = mol.GetAtom(a);
        ZVXNode* node = objects.nodes[a];
        if (const auto* super = dynamic_cast<const vrSuperatom*>(atom)) {
            node->NodeType = kZVXNodeType_Fragment;
            if (!super->GetLabel().empty())
                AddText(node, super->GetLabel());
            CtoX_WriteSuperatom(node, *super);
        } else if (const auto* var = dynamic_cast<const vrVarAttachAtom*>(atom)) {
            node->NodeType = kZVXNodeType_VariableAttachment;
            node->Attachments = std::make_unique<std::vector<std::int32_t>>();
            ConvertAtomSetToZVXObjectIDVector(var->GetAtoms(), *node->Attachments, objects.atomIds);
        } else if (const auto* deloc = dynamic_cast<const vrDelocAtom*>(atom)) {
            node->NodeType = kZVXNodeType_MultiAttachment;
            node->Attachments = std::make_unique<std::vector<std::int32_t>>();
            vrSet bonds = deloc->GetBonds();
            // Bond numbers beyond the molecule's own are dropped before the atoms at their ends
            // are looked up.
            bonds.ClearOutsideOfRange(0, mol.GetNB() - 1, false);
            ConvertAtomSetToZVXObjectIDVector(mol.Alpha_BA(bonds), *node->Attachments, objects.atomIds);
        }
    }
}

// Writes the inner molecule as one fragment under the parent, connected or not, unlike
// CtoX_WriteNonRxn, which splits by pieces. Superatoms inside it come back here through
// CtoX_WriteFragment, each level keeping its own saved map.
void VrToZvx::CtoX_WriteSuperatom(ZVXObject* parent, const vrSuperatom& superatom)
{
    std::vector<int> points;
    for (const vrSuperatom::Link& link : superatom.GetLinks())
        points.push_back(link.internalConnection);

    // The inner molecule's ids stay out of the map the reaction and bracket writers read.
    auto saved = std::move(m_idPerAtom);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    m_idPerAtom.clear();
    const vrMolecule& inner = superatom.GetInnerMolecule();
    // These ids are local: they serve the bonds and orderings of the inner fragment and never
    // reach the caller's maps.
    std::vector<long> atomIds(static_cast<size_t>(inner.GetNA()), 0);
    std::vector<long> bondIds(static_cast<size_t>(inner.GetNB()), 0);
    vrSet atoms(std::max(1, inner.GetNA()));
    vrSet bonds(std::max(1, inner.GetNB()));
    for (int a = 0; a < inner.GetNA(); ++a)
        if (inner.GetAtom(a))
            atoms.SetMem(a);
    for (int b = 0; b < inner.GetNB(); ++b)
        if (inner.GetBond(b))
            bonds.SetMem(b);
    auto* fragment = parent->AddChild(std::make_unique<ZVXFragment>(NextId()));
    // The outer map has to come back on failure too, otherwise the writer would be left with the
    // inner molecule's entries.
    try {
        CtoX_WriteFragment(fragment, inner, atoms, bonds, atomIds, bondIds, &points);
    } catch (...) {
        m_idPerAtom = std::move(saved);
        throw;
    }
    m_idPerAtom = std::move(saved);
    // With a single connection there is nothing to tell apart. From two on, the ids follow the
    // order of the superatom's links, not that of the atoms, and points without a node are passed
    // over.
    if (points.size() >= 2)
        for (int point : points)
            if (point >= 0 && point < static_cast<int>(atomIds.size()) && atomIds[static_cast<size_t>(point)] != 0)
                fragment->ConnectionOrder.push_back(static_cast<std::int32_t>(atomIds[static_cast<size_t>(point)]));
    CtoX_RemoveFragmentIfEmpty(fragment);
}

void VrToZvx::CtoX_MakeAlternativeGroup(const vrMolecule& mol, int atom, ZVXNode* node, const ZVXString& label)
{
    const vrRGroupTable* table = ApplicableRGroupTable(mol);
    const int internal = table ? table->LabelToInternal(label.Text()) : -1;
    if (internal < 0)
        return;
    const vrRGroup& group = table->GetRGroup(internal);
    // A label in brackets marks a group without a name to share. Its values are written inside the
    // node itself, and again for each further node that uses it.
    if (!label.Text().empty() && label.Text().front() == '[') {
        node->NodeType = kZVXNodeType_AnonymousAlternativeGroup;
        for (int v = 0; v < group.NumValues(); ++v)
            CtoX_WriteSuperatom(node, group.GetValue(v));
        return;
    }
    // A named group is written once per label. Later nodes with the same label only refer to it by
    // id, so two atoms labelled "R1" share one group.
    const auto written = m_namedGroups.find(label.Text());
    if (written != m_namedGroups.end()) {
        node->AltGroupID = written->second->GetID();
        node->NodeType = kZVXNodeType_NamedAlternativeGroup;
        return;
    }
    if (group.NumValues() == 0) {
        node->NodeType = kZVXNodeType_GenericNickname;
        return;
    }
    // The group hangs on the page, not on the fragment, because nodes of other fragments may refer
    // to it as well.
    auto* named = m_page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(NextId()));
    auto* text = named->AddChild(std::make_unique<ZVXText>(NextId()));
    text->text = label;
    // The number of neighbours is taken from the first atom that uses the label; later ones do not
    // change it.
    named->Valence = static_cast<std::int16_t>(mol.Alpha_AA(atom).Count());
    for (int v = 0; v < group.NumValues(); ++v)
        CtoX_WriteSuperatom(named, group.GetValue(v));
    m_namedGroups[label.Text()] = named;
    node->AltGroupID = named->GetID();
    node->NodeType = kZVXNodeType_NamedAlternativeGroup;
}

// ---------------------------------------------------------------------------------------------
// Bonds and stereo orderings

void VrToZvx::WriteFragmentBonds(FragmentObjects& objects)
{
    const vrMolecule& mol = objects.mol;
    for (int b = objects.bonds.NextMem(-1); b >= 0; b = objects.bonds.NextMem(b)) {
        const vrBond* bond = b < mol.GetNB() ? mol.GetBond(b) : nullptr;
        if (!bond)
            continue;
        auto object = std::make_unique<ZVXBond>(NextId());
        const auto begin = objects.nodes.find(bond->GetAtom1());
        const auto end = objects.nodes.find(bond->GetAtom2());
        // A bond is left out when either end has no node or both ends are the same one. Its object
        // already took an id, so the ids in the document can have gaps.
        if (begin == objects.nodes.end() || end == objects.nodes.end() || begin->second == end->second)
            continue;
        ZVXBond* z = object.get();
        objects.fragment->AddChild(std::move(object));
        // The order of the ends is kept from the core bond because the wedge displays are relative
        // to the first one.
        z->Connects(begin->second, end->second);
        objects.bondIds[static_cast<size_t>(b)] = z->GetID();
        objects.bondObjects[b] = z;

        const vrBondCode code = bond->GetCode();
        const auto* q = dynamic_cast<const vrQueryBond*>(bond);
        if (code == vrBondCodes::List) {
            // The allowed bond types are combined into one value, so single or double carries the
            // bits of both. Codes outside Any to Deloc count as single, and so does an empty list.
            std::int32_t order = 0;
            if (q)
                for (int c = q->GetFlexType().NextMem(-1); c >= 0; c = q->GetFlexType().NextMem(c))
                    order |= (c >= vrBondCodes::Any && c <= vrBondCodes::Deloc) ? OrderFor(c) : kZVXBondOrder_Single;
            z->Order = static_cast<ZVXBondOrder>(order == 0 ? kZVXBondOrder_Single : order);
        } else {
            z->Order = static_cast<ZVXBondOrder>(OrderFor(code));
            // The dashed second line makes a delocalised bond visible as such, beside its order of
            // one and a half.
            if (code == vrBondCodes::Deloc)
                z->Display2 = kZVXBondDisplay_Dash;
        }
        z->Display = DisplayFor(bond->GetGStereo());
        if (q && q->GetTopology() != vrQueryBond::kTopologyAny)
            z->Topology =
                q->GetTopology() == vrQueryBond::kTopologyRing ? kZVXBondTopology_Ring : kZVXBondTopology_Chain;
        z->RxnParticipation = ParticipationFor(bond->GetRxnCenter());
        if (bond->GetFlags().IsSet(vrBondFlags::Colored))
            z->foregroundColor.Set(m_redIndex);
    }
}

// States configurations by the order of bond ids, so that a reader need not work them out from the
// wedges. It depends on bondIds being filled, hence the call after WriteFragmentBonds.
void VrToZvx::BrandStereochemistry(FragmentObjects& objects)
{
    const vrMolecule& mol = objects.mol;
    if (objects.nodes.empty())
        return;
    const vrStereo* stereo = mol.GetStereo();
    // Gives 0 for a missing substituent and for a bond that was not written; the orderings use the
    // same 0 for an empty place.
    const auto idOfBond = [&](int b) -> std::int32_t {
        return b >= 0 && b < static_cast<int>(objects.bondIds.size())
            ? static_cast<std::int32_t>(objects.bondIds[static_cast<size_t>(b)])
            : 0;
    };

    for (const auto& [b, object] : objects.bondObjects) {
        const vrStereoCode code = stereo->Bonds().GetCode(b);
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
            continue;
        vrDbStereoEnv env(mol, b);
        // The list puts its first and third substituents trans: for cis, one side's two
        // substituents change places (exchanging the sides would keep the trans pair).
        if (code == vrStereoCodes::P1)
            env.SwapSide_1();
        std::vector<std::int32_t> ids(4);
        for (int k = 0; k < 4; ++k)
            ids[static_cast<size_t>(k)] = idOfBond(env.m_bonds[k]);
        // The first two ids belong to one end of the double bond and the last two to the other.
        // Each end needs at least one written bond, as a side without any leaves nothing to be cis
        // or trans to.
        if ((ids[0] != 0 || ids[1] != 0) && (ids[2] != 0 || ids[3] != 0))
            object->BondCircularOrdering = std::make_unique<std::vector<std::int32_t>>(ids);
    }

    const vrAdj* adj = mol.GetAdjInfo();
    for (const auto& [a, node] : objects.nodes) {
        const vrStereoCode code = stereo->Atoms().GetCode(a);
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
            continue;
        std::vector<std::int32_t> ids(4, 0);
        if (!stereo->IsNonSp3Tetrahedral(a)) {
            const vrAdj::Atchs& list = adj->GetAtchs(a);
            // The bonds are taken in the order of the attachment list. A centre with three of them
            // keeps 0 in the last place for the substituent that is not drawn.
            for (int k = 0; k < 4 && k < list.Count(); ++k)
                ids[static_cast<size_t>(k)] = idOfBond(list.Bond(k));
            // With two known bonds or fewer the order would not fix a configuration, so the node
            // gets none.
            if (std::count_if(ids.begin(), ids.end(), [](std::int32_t id) { return id != 0; }) <= 2)
                continue;
            // Exchanging two entries turns an arrangement into its mirror image: where P1 is
            // written as 21, 22, 23, 0, P2 becomes 22, 21, 23, 0.
            if (code == vrStereoCodes::P2)
                std::swap(ids[0], ids[1]);
        } else {
            // Centres that are not ordinary sp3 ones take their four bonds from a model instead of
            // the attachment list. All four must have been written here; one missing id leaves the
            // node without an ordering.
            const std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(mol, a, code);
            if (!model)
                continue;
            for (int k = 0; k < 4; ++k)
                ids[static_cast<size_t>(k)] = idOfBond(model->GetBond(k));
            if (std::count(ids.begin(), ids.end(), 0) != 0)
                continue;
            if (code == vrStereoCodes::P2)
                std::swap(ids[2], ids[3]);
        }
        node->Geometry = kZVXAtomGeometry_Tetrahedral;
        node->BondOrdering = std::make_unique<std::vector<std::int32_t>>(ids);
    }
}
