// A reaction of an exchange tree as an RXN file: one table per reactant and product of the
// first step that names any, atom maps from every step, and the text in either version.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXReactionStep.h"
#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffTreeLayout.h"
#include "ffUtils.h"

namespace {

// Adds the entries of more that ids lacks, in order. The search runs over ids as it grows, so {4,
// 7} with {7, 9, 9} becomes {4, 7, 9}, and a component listed both as a reactant and above the
// arrow gets one table.
void AppendNew(std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& more)
{
    for (const std::int32_t id : more)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
}

// The fragments of a component: itself, or those among its children, looking through groups.
std::vector<const ZVXObject*> FragmentsOf(const ZVXObject* object)
{
    if (object->GetTag() == ZVXFragment::kTag)
        return {object};
    return mdlwrite::ChildrenOfType(object, ZVXFragment::kTag);
}

}  // namespace

// Delegates to the default constructor, so an early return leaves a complete reaction without
// tables. Steps are read before components, because the components need the finished map numbers.
MDLRxnFile::MDLRxnFile(const ZVXObject* tree, const qkDateTimeRec* when)
    : MDLRxnFile()
{
    // A reaction without a drawing is written from a layout of its components, which keeps their
    // configurations.
    const std::unique_ptr<ZVXDocument> laidOut = ffLaidOutIfUndrawn(tree);
    // From here on tree points into laidOut, which has to live until the constructor ends, since
    // page and the fragments are read through it.
    if (laidOut)
        tree = laidOut.get();
    const mdlwrite::TreePage first = mdlwrite::FirstPageOf(tree);
    const ZVXObject* page = first.page;
    if (page == nullptr)
        return;
    const ZVXDocument* document = first.document;
    const bool hideAtomNumbers = first.hideAtomNumbers;
    if (document != nullptr) {
        name = document->name.Text();
        comment = document->comment.Text();
    }

    // The components come from the first step that names any; every step's map counts.
    std::vector<std::int32_t> reactantIDs, productIDs;
    // Node ID to map number, shared by both sides of the arrow. A node in several pairs keeps the
    // number of the last one.
    std::map<std::int32_t, int> mapNumbers;
    int nextMap = 1;
    // Ignores whatever is not a reaction step, so it can be run over all children of a scheme or
    // page.
    const auto readStep = [&](const ZVXObject* object) {
        const auto* step = dynamic_cast<const ZVXReactionStep*>(object);
        if (step == nullptr)
            return;
        // A step that names components on either side closes both lists to later steps. Objects
        // above and below the arrow are written as reactants.
        if (reactantIDs.empty() && productIDs.empty()) {
            AppendNew(reactantIDs, step->ReactionStepReactants);
            AppendNew(reactantIDs, step->ReactionStepObjectsAboveArrow);
            AppendNew(reactantIDs, step->ReactionStepObjectsBelowArrow);
            AppendNew(productIDs, step->ReactionStepProducts);
        }
        // Both atoms of a pair get one number, and counting goes on across steps: pairs (11, 21)
        // and (12, 22) give 1 to 11 and 21, and 2 to 12 and 22.
        for (const ZVXIDPair& pair : step->ReactionStepAtomMap) {
            mapNumbers[pair.first] = nextMap;
            mapNumbers[pair.second] = nextMap;
            ++nextMap;
        }
    };
    // Steps inside schemes come before steps lying directly on the page, so a scheme's components
    // win when both name some.
    for (const auto& [tag, scheme] : page->Children())
        if (dynamic_cast<const ZVXReactionScheme*>(scheme) != nullptr)
            for (const auto& [stepTag, step] : scheme->Children())
                readStep(step);
    for (const auto& [tag, step] : page->Children())
        readStep(step);
    // These count the IDs named. readComponent skips an ID it can't find or that has no fragments,
    // so there may be fewer tables, and str() counts the tables.
    reactantCount = static_cast<int>(reactantIDs.size());
    productCount = static_cast<int>(productIDs.size());

    const MDLPropertyList properties = mdlwrite::PropertiesOf(page);
    MDLIdNumbers altGroupNumbers;
    // Has to precede the components, whose fragments are read with the numbers assigned here.
    ReadAltGroups(page, altGroupNumbers, hideAtomNumbers);

    bool any3D = false;
    const auto readComponent = [&](std::int32_t id, std::vector<MDLMolFile>& tables) {
        const ZVXObject* object = page->FindByIDRecursive(id);
        if (object == nullptr)
            return;
        const std::vector<const ZVXObject*> fragments = FragmentsOf(object);
        if (fragments.empty())
            return;
        MDLMolFile table(true);
        // These maps belong to one component but are shared by its fragments, so bonds can be
        // reconnected only after the last fragment is read.
        MDLIdNumbers bondNumbers;
        MDLIdAtomSets crossingAtoms;
        for (const ZVXObject* fragment : fragments)
            table.ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, &table.rgroups, nullptr,
                               hideAtomNumbers);
        table.ReconnectBondsBetweenSGroups(bondNumbers, crossingAtoms);
        mdlwrite::ReadPageExtras(table, page, bondNumbers, properties, true);
        table.KekulizeAromaticBonds();
        table.StateUnusualValences();
        table.CleanRacRelCollectionNames();
        table.Rescale(tree);
        // An atom that no step maps is explicitly given 0.
        for (const auto& [nodeID, atom] : table.objectAtoms) {
            const auto found = mapNumbers.find(static_cast<std::int32_t>(nodeID));
            table.SetAANum(atom, found != mapNumbers.end() ? found->second : 0);
        }
        // is3D has to be read before the table is moved from.
        any3D = any3D || table.is3D;
        tables.push_back(std::move(table));
    };
    for (const std::int32_t id : reactantIDs)
        readComponent(id, reactants);
    for (const std::int32_t id : productIDs)
        readComponent(id, products);
    // Waits for the components because any3D is known only after the last one.
    programLine = when != nullptr ? GetMDLCreationString(any3D, nullptr, *when) : GetMDLCreationString(any3D, nullptr);
}

void MDLRxnFile::ReadAltGroups(const ZVXObject* page, MDLIdNumbers& altGroupNumbers, bool hideAtomNumbers)
{
    // Named groups are numbered 1, 2, ... in order before any is read, as in molfiles, so that
    // anonymous groups met inside them take later numbers.
    const std::vector<const ZVXObject*> groups = mdlwrite::ChildrenOfType(page, ZVXNamedAlternativeGroup::kTag);
    for (const ZVXObject* group : groups)
        altGroupNumbers.emplace(group->GetID(), static_cast<int>(altGroupNumbers.size()) + 1);
    // rgroups is indexed by group number, so group 3 needs a size of at least 4 and no named group
    // uses slot 0. A group whose valence is neither 1 nor 2 keeps its number and a default slot.
    for (const ZVXObject* object : groups) {
        const int n = altGroupNumbers[object->GetID()];
        if (rgroups.size() < static_cast<std::size_t>(n) + 1)
            rgroups.resize(static_cast<std::size_t>(n) + 1);
        const auto* group = dynamic_cast<const ZVXNamedAlternativeGroup*>(object);
        if (group == nullptr || (group->Valence != 1 && group->Valence != 2))
            continue;
        // The constructor is handed &rgroups and could grow it, so the slot is looked up only once
        // the group has been read.
        MDLConnTabRGroup read(group, altGroupNumbers, &rgroups, hideAtomNumbers);
        read.number = n;
        rgroups[static_cast<std::size_t>(n)] = std::move(read);
    }
}

// str() takes the version from a single table, so R-groups, reactants and products have to change
// together.
void MDLRxnFile::SetVersion(MDLConnTabVersion version)
{
    for (MDLConnTabRGroup& rgroup : rgroups)
        rgroup.SetVersion(version);
    for (MDLMolFile& table : reactants)
        table.SetVersion(version);
    for (MDLMolFile& table : products)
        table.SetVersion(version);
}

std::string MDLRxnFile::str(bool rgroupBlocks) const
{
    qkDateTimeRec now;
    ffGetTime(&now);
    return str(rgroupBlocks, now);
}

std::string MDLRxnFile::str(bool rgroupBlocks, const qkDateTimeRec& when) const
{
    const std::string eol = EOLText(lineEnding);
    // The first reactant decides, or the first product if there are no reactants. With no tables
    // at all the version is not V3000 and the plain $RXN form is written.
    const MDLConnTabVersion version = !reactants.empty() ? reactants.front().version
        : !products.empty()                              ? products.front().version
                                                         : kMDLVersionNone;
    const bool v3000 = version == kMDLVersionV3000;
    std::string out = v3000 ? "$RXN V3000" + eol : "$RXN" + eol;
    // programLine was fixed at construction, so the time passed to str() does not change this
    // header.
    out += mdlwrite::HeaderLines(name, programLine, comment, eol);
    const int r = static_cast<int>(reactants.size());
    const int p = static_cast<int>(products.size());
    out += v3000 ? "M  V30 COUNTS " + std::to_string(r) + " " + std::to_string(p) + eol
                 : mdlwrite::I3(r) + mdlwrite::I3(p) + eol;
    // This form returns early: it has no reactant or product blocks and ignores rgroupBlocks.
    // Reactants come first, and the two counts above tell where products begin.
    if (!v3000) {
        // Only a component with R-groups of its own (an R-group file) dates its text.
        for (const std::vector<MDLMolFile>* tables : {&reactants, &products})
            for (const MDLMolFile& table : *tables)
                out += "$MOL" + eol + mdlwrite::MolFileText(table, 0x7B, when, eol);
        return out;
    }
    // Both blocks are always written, empty or not, so that readers expecting them find them.
    out += "M  V30 BEGIN REACTANT" + eol;
    for (const MDLMolFile& table : reactants)
        out += mdlwrite::V3000Text(table, eol);
    out += "M  V30 END REACTANT" + eol + "M  V30 BEGIN PRODUCT" + eol;
    for (const MDLMolFile& table : products)
        out += mdlwrite::V3000Text(table, eol);
    out += "M  V30 END PRODUCT" + eol;
    if (rgroupBlocks)
        out += mdlwrite::V3000RGroupBlocks(rgroups, rgroupLogic, eol);
    return out + "M  END" + eol;
}
