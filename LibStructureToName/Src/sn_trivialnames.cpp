// Retained names from the built-in table.

#include "sn_trivialnames.h"

#include "sn_basetype.h"
#include "sn_exception.h"
#include "sn_stringdata.h"
#include "sn_structname.h"

#include "vrMolSource.h"
#include "vrMolecule.h"

#include <algorithm>
#include <optional>

SNTrivialNameSpec::SNTrivialNameSpec(const SNQueryGroupConfig& query, const std::string& trivialName,
                                     const bool& allowSubs, const bool& isFullName, const bool& interpretStereo,
                                     const std::string& explicitSubName, const std::string& specificationLine)
    : SNQueryGroupConfig(query)
    , interpretStereo(interpretStereo)
    , allowSubs(allowSubs)
    , isFullName(isFullName)
    , specificationLine(specificationLine)
    , explicitSubName(explicitSubName)
    , trivialName(trivialName)
{
}

void SNTrivialNameGenerator::Add(const SNQueryGroupConfig& query, const std::string& trivialName, const bool& allowSubs,
                                 const bool& isFullName, const bool& interpretStereo,
                                 const std::string& explicitSubName, const std::string& specificationLine)
{
    m_entries.emplace_back(query, trivialName, allowSubs, isFullName, interpretStereo, explicitSubName,
                           specificationLine);
}

std::unique_ptr<SNTrivialName> SNTrivialNameGenerator::GetTrivialName(bool useFirst, const vrMolecule& firstMolecule,
                                                                      const vrMolecule& secondMolecule,
                                                                      const vrSet& firstAttachments,
                                                                      const vrSet& secondAttachments) const
{
    // The targets' counts and search data serve every entry.
    const vrSharedTargetScope firstSearched(firstMolecule);
    std::optional<vrSharedTargetScope> secondSearched;
    if (&secondMolecule != &firstMolecule)
        secondSearched.emplace(secondMolecule);
    const SNQueryTarget firstCounts(firstMolecule);
    const std::optional<SNQueryTarget> secondCounts =
        &secondMolecule == &firstMolecule ? std::nullopt : std::optional<SNQueryTarget>(secondMolecule);
    for (const SNTrivialNameSpec& entry : m_entries) {
        const bool first = useFirst && entry.allowSubs;
        const vrMolecule& mol = first ? firstMolecule : secondMolecule;
        const vrSet& attachments = first ? firstAttachments : secondAttachments;
        if (!entry.QualifiesForSearch(first || !secondCounts ? firstCounts : *secondCounts, entry.allowSubs))
            continue;
        SNQueryGroup group(entry);
        if (!group.MatchesQuery(mol, nullptr, nullptr, nullptr, nullptr))
            continue;
        const int needed = entry.functionalAttachment.Count();
        for (const auto& [kind, matches] : group.GetMatches()) {
            for (const SNQueryMatch& match : matches) {
                if (needed > 0 && attachments.Count() != needed)
                    continue;
                // An attachment on a position the name keeps free refuses the match.
                bool refused = false;
                const std::vector<int>& tToQ = match.targetToQueryAtoms.m_map;
                for (int a = attachments.NextMem(-1); a >= 0 && !refused; a = attachments.NextMem(a)) {
                    const int q = a < static_cast<int>(tToQ.size()) ? tToQ[a] : -1;
                    refused = q >= 0 && !entry.functionalAttachment.IsMem(q) && entry.notFunctionalAttachment.IsMem(q);
                }
                if (!refused)
                    return std::make_unique<SNTrivialName>(entry, match);
            }
        }
    }
    return nullptr;
}

SNTrivialNameParentGroup::SNTrivialNameParentGroup(const SNTrivialName& name)
    : explicitSubName(name.explicitSubName)
    , trivialName(name.trivialName)
    , name(name)
{
}

vrSet SNTrivialNameParentGroup::MapQuerySet(const vrSet& query, const AbasHitMap::Map& queryToTarget) const
{
    vrSet mapped;
    const std::vector<int>& map = queryToTarget.m_map;
    for (int q = query.NextMem(-1); q >= 0; q = query.NextMem(q))
        if (q < static_cast<int>(map.size()) && map[q] >= 0)
            mapped.SetMem(map[q]);
    return mapped;
}

const vrSet* SNTrivialNameParentGroup::GetBaseGroupAtoms()
{
    if (!baseGroupAtoms) {
        vrSet atoms;
        const std::vector<int>& tToQ = name.targetToQueryAtoms.m_map;
        const std::vector<int>& qToT = name.queryToTargetAtoms.m_map;
        for (int a = name.atoms.NextMem(-1); a >= 0; a = name.atoms.NextMem(a)) {
            const int q = a < static_cast<int>(tToQ.size()) ? tToQ[a] : -1;
            if (q >= 0 && q < static_cast<int>(qToT.size()) && qToT[q] >= 0)
                atoms.SetMem(qToT[q]);
        }
        baseGroupAtoms = std::make_unique<vrSet>(atoms);
    }
    return baseGroupAtoms.get();
}

const vrSet* SNTrivialNameParentGroup::GetIgnoredAtomStereo()
{
    if (!ignoredAtomStereo)
        ignoredAtomStereo = std::make_unique<vrSet>(MapQuerySet(name.ignoreStereoAtoms, name.queryToTargetAtoms));
    return ignoredAtomStereo.get();
}

const vrSet* SNTrivialNameParentGroup::GetIgnoredBondStereo()
{
    if (!ignoredBondStereo)
        ignoredBondStereo = std::make_unique<vrSet>(MapQuerySet(name.ignoreStereoBonds, name.queryToTargetBonds));
    return ignoredBondStereo.get();
}

const vrSet* SNTrivialNameParentGroup::GetSubstitutedPositions()
{
    if (!substitutedPositions)
        substitutedPositions = std::make_unique<vrSet>(MapQuerySet(name.substituentBase, name.queryToTargetAtoms));
    return substitutedPositions.get();
}

const SNFixedABASLocants* SNTrivialNameParentGroup::GetLocants()
{
    if (!locants)
        locants = std::make_unique<SNFixedABASLocants>(name.isNumbered, name.fixedNumbering, name.queryToTargetAtoms);
    return locants.get();
}

namespace {

// A flag field reads as yes when it is a leading part of "yes" (the empty field too).
bool ReadsYes(const std::string& field) { return field.size() <= 3 && std::string("yes").rfind(field, 0) == 0; }

const std::pair<const char*, trivialNameType> kKinds[] = {
    {"acid", acid},
    {"aminoAcid", aminoAcid},
    {"nitrile", nitrile},
    {"amide", amide},
    {"global", global},
    {"globalAromatic", globalAromatic},
    {"globalSubstituted", globalSubstituted},
    {"globalAromaticSubstituted", globalAromaticSubstituted},
};

}  // namespace

void StructName::LoadTrivialNameSpecifications()
{
    const SNConfig* config = &m_config;
    for (const char* const* entry = sn_trivial_names; *entry && **entry; ++entry) {
        const std::string line = std::string(*entry).substr(0, 1023);
        DebugPrint(config, "Processing trivial name table line: %s\n", line.c_str());
        static const char* const kFieldNames[] = {"baseType",        "SMILES",         "allowSubs",
                                                  "interpretStereo", "isFullName",     "hasExplicitSubName",
                                                  "trivialName",     "explicitSubName"};
        std::vector<std::string> fields;
        size_t start = 0;
        while (start <= line.size() && fields.size() < 8) {
            size_t end = line.find(':', start);
            // The name runs to the end of the line unless a substituent name follows it.
            const bool toEnd = (fields.size() == 6 && fields[5].rfind("no", 0) == 0) || fields.size() == 7;
            if (toEnd || end == std::string::npos)
                end = line.size();
            fields.push_back(line.substr(start, end - start));
            DebugPrint(config, "Set %s to: %s\n", kFieldNames[fields.size() - 1], fields.back().c_str());
            start = end + 1;
        }
        if (fields.size() < 7)
            continue;
        const auto kind =
            std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return fields[0] == k.first; });
        if (kind == std::end(kKinds))
            continue;
        const bool allowSubs = ReadsYes(fields[2]);
        const bool interpretStereo = ReadsYes(fields[3]);
        const bool isFullName = ReadsYes(fields[4]);
        const std::string explicitSubName =
            fields[5].rfind("yes", 0) == 0 && fields.size() > 7 ? fields[7] : std::string();
        const molecularBaseType baseType = GetBaseTypeFromString(fields[0]);
        trivialNameQueries.push_back(GetQueryGroupConfig(fields[1].c_str(), baseType, nullptr));
        const SNQueryGroupConfig& query = *trivialNameQueries.back();
        const trivialNameType filed = kind->second == aminoAcid ? acid : kind->second;
        if (kind->second == acid)
            acidOnlyTrivialNames.Add(query, fields[6], allowSubs, isFullName, interpretStereo, explicitSubName, line);
        trivialNameGenerators[filed].Add(query, fields[6], allowSubs, isFullName, interpretStereo, explicitSubName,
                                         line);
    }
}

SNTrivialNameGenerator* StructName::GetTrivialNameGenerator(trivialNameType kind)
{
    if (trivialNameGenerators.empty()) {
        try {
            LoadTrivialNameSpecifications();
        } catch (...) {
            // A half-loaded table would miss trivial names silently: this name fails with the
            // loader's error, and the next one loads the whole table again.
            trivialNameGenerators.clear();
            acidOnlyTrivialNames.Clear();
            trivialNameQueries.clear();
            throw;
        }
    }
    if (!m_config.useGlobalTrivialNames && kind == acid)
        return &acidOnlyTrivialNames;
    return &trivialNameGenerators[kind];
}
