/*
 * Holds R-groups, each a list of superatom values with a parallel list of tags, in a table that
 * finds a group by label or by internal number, which is its position in m_groups. Two maps,
 * number to label and label to number, must mirror each other and the group list.
 * FindOrCreateRGroup and Merge extend all three together, and IsValid checks that they agree.
 * Copying a table runs through Merge, which joins groups of equal label and appends the others.
 */
#include "vrRGroupTable.h"

#include "vrMoleculeOrReaction.h"
#include "vrOutput.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

// ---------------------------------------------------------------------------------------------
// vrRGroup

int vrRGroup::AddValue(vrSuperatom& value, unsigned long tag, TransferOwnership transfer)
{
    // The first value fixes the number of attachment points, and a value with another number of
    // links throws before anything has changed. Unload keeps that number, so a group fixed at 2
    // links still refuses a value with 1 link afterwards.
    const int links = static_cast<int>(value.GetLinks().size());
    if (m_attachments != links) {
        if (m_attachments != 0 || !m_values.empty())
            throw std::runtime_error("R-value has unexpected number of attachment points");
        m_attachments = links;
    }
    const int position = NumValues();
    // The index starts only with a first value whose tag is not 0 and is extended from then on.
    // Once it has been cleared while values remain, later additions leave it empty.
    if (!m_tagIndex.empty() || (position == 0 && tag != 0))
        m_tagIndex[tag].push_back(position);
    m_tags.push_back(tag);
    if (transfer == kTakeOwnership) {
        // Swapping into a fresh element spares a copy of the superatom, at the price of changing
        // the caller's object.
        m_values.emplace_back();
        m_values.back().Swap(value);
    } else {
        m_values.push_back(value);
    }
    return position;
}

void vrRGroup::DeleteValue(int position)
{
    m_values.erase(m_values.begin() + position);
    m_tags.erase(m_tags.begin() + position);
    // Values behind the deleted one move down by one place, so the positions stored in the index
    // no longer hold.
    m_tagIndex.clear();
}

void vrRGroup::Unload()
{
    m_values.clear();
    m_tags.clear();
    m_tagIndex.clear();
}

void vrRGroup::AppendRValues(const vrRGroup& other, TransferOwnership)
{
    // Copies either way: the other group may be this one.
    const std::vector<vrSuperatom> values = other.m_values;
    const std::vector<unsigned long> tags = other.m_tags;
    m_values.insert(m_values.end(), values.begin(), values.end());
    m_tags.insert(m_tags.end(), tags.begin(), tags.end());
    m_tagIndex.clear();
}

void vrRGroup::swap(vrRGroup& other)
{
    std::swap(m_attachments, other.m_attachments);
    m_values.swap(other.m_values);
    m_tags.swap(other.m_tags);
    m_tagIndex.swap(other.m_tagIndex);
}

bool vrRGroup::IsValid(const vrMoleculeOrReaction*, vrErr** errors) const
{
    for (const vrSuperatom& value : m_values)
        if (!value.Validate(0, -1, nullptr, errors))
            return false;
    return true;
}

// Splits a label that begins with A or R, in either case, into prefix and number. R12 gives R and
// 12, and a lone R succeeds with number -1. A longer label without a number, such as Rest, fails,
// though prefix and number have been written by then.
bool vrRGroup::ParseRLabel(const std::string& label, std::string& prefix, int& number)
{
    if (label.empty())
        return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    if (first != 'A' && first != 'R')
        return false;
    const size_t n = label.size();
    const char last = label[n - 1];
    if ((n == 2 || (n == 3 && label[1] == '_')) && last >= 'a' && last <= 'z') {
        prefix = n == 2 ? "R" : "R_";
        // The letters a to z give 80 to 105, since 'a' is 97 in ASCII: Rb yields 81, and R_b
        // yields the same number with the prefix R_.
        number = last - 17;
        return true;
    }
    size_t digits = n;
    // The first character is known to be a letter, so the scan stops at index 1 at the latest and
    // the prefix is never empty.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(label[digits - 1])))
        --digits;
    prefix = label.substr(0, digits);
    if (!prefix.empty())
        prefix[0] = first;
    if (digits < n) {
        // Saturates rather than overflows on absurdly long numbers.
        long long value = 0;
        for (size_t i = digits; i < n; ++i)
            value = std::min<long long>(value * 10 + (label[i] - '0'), 0x7FFFFFFF);
        number = static_cast<int>(value);
        return true;
    }
    number = -1;
    return n == 1;
}

std::string vrRGroup::SynthesizeLabel(const std::string& prefix, int number) { return prefix + std::to_string(number); }

void vrRGroup::Dump(int maxValues, bool header) const
{
    std::unique_ptr<vrIndenter> indent;
    if (header) {
        vrOut << "R-Group has " << NumValues() << " values:" << std::endl;
        indent = std::make_unique<vrIndenter>(3, vrOut);
        vrOut << "          External Internal" << std::endl;
        vrOut << " Tag Can  Anc Con Anc Con  MF" << std::endl;
    }
    for (int v = 0; v < NumValues() && v < maxValues; ++v) {
        const vrSuperatom& value = m_values[static_cast<size_t>(v)];
        const vrMolecule& inner = value.GetInnerMolecule();
        bool explicitH = false;
        // An explicit hydrogen is a value with one link whose two atoms are one connection point
        // and one simple hydrogen. A null atom adds to neither tally, so the test then fails.
        if (value.GetLinks().size() == 1 && inner.GetNA() == 2) {
            int points = 0;
            int hydrogens = 0;
            for (int i = 0; i < 2; ++i) {
                const vrAtom* a = inner.GetAtom(i);
                points += a && a->GetElement() == vrSuperatom::kConnectionPointType;
                hydrogens += a && a->GetElement() == 1 && a->IsSimple() && a->ObjType() == 1;
            }
            explicitH = points == 1 && hydrogens == 1;
        }
        vrOut.Format("%5lu ", m_tags[static_cast<size_t>(v)]);
        vrOut << (explicitH ? "ExpH" : "    ");
        const std::string smiles = inner.GetSMILES(0, kvrErrDiscard);
        if (value.GetLinks().empty())
            vrOut << "(no links)" << std::endl;
        bool first = true;
        for (const vrSuperatom::Link& link : value.GetLinks()) {
            // Further links line up under the first: the tag field takes 6 characters and the ExpH
            // column 4.
            if (!first)
                vrOut << std::string(10, ' ');
            first = false;
            vrOut.Format("%4d%4d%4d%4d", value.GetAnchor(), link.externalConnection, link.internalAnchor,
                         link.internalConnection);
            vrOut << "  " << smiles << std::endl;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// vrRGroupTable

vrRGroupTable::vrRGroupTable(const vrRGroupTable& other) { Merge(const_cast<vrRGroupTable&>(other), kCopyOwnership); }

vrRGroupTable& vrRGroupTable::operator=(const vrRGroupTable& other)
{
    if (this != &other) {
        Clear();
        // Casting away const is sound because Merge changes the other table only when it takes
        // ownership.
        Merge(const_cast<vrRGroupTable&>(other), kCopyOwnership);
    }
    return *this;
}

void vrRGroupTable::Clear()
{
    m_groups.clear();
    m_labels.clear();
    m_internals.clear();
}

void vrRGroupTable::Unload()
{
    // Groups, labels and attachment numbers stay, so values can be added again under the same
    // internal numbers.
    for (vrRGroup& g : m_groups)
        g.Unload();
}

// Only the group list changes here. A group added this way needs SetLabel before IsValid can
// succeed.
void vrRGroupTable::SetNumRGroups(unsigned count) { m_groups.resize(count); }

int vrRGroupTable::TotalNumValues() const
{
    int total = 0;
    for (const vrRGroup& g : m_groups)
        total += g.NumValues();
    return total;
}

int vrRGroupTable::LabelToInternal(const std::string& label) const
{
    const auto it = m_internals.find(label.empty() ? std::string("R") : label);
    return it == m_internals.end() ? -1 : it->second;
}

std::string vrRGroupTable::InternalToLabel(int internal) const
{
    if (m_labels.empty())
        return std::string();
    const auto it = m_labels.find(internal);
    // A number without a label gets the first label in the map, so a non-empty result does not
    // prove that the group is labelled.
    return it == m_labels.end() ? m_labels.begin()->second : it->second;
}

int vrRGroupTable::FindOrCreateRGroup(const std::string& label)
{
    const std::string key = label.empty() ? std::string("R") : label;
    if (const int known = LabelToInternal(key); known >= 0)
        return known;
    // Taken before the group is added, so the number equals the position the new group will have.
    const int n = NumRGroups();
    m_groups.emplace_back();
    m_labels[n] = key;
    m_internals[key] = n;
    return n;
}

void vrRGroupTable::SetLabel(int internal, const std::string& label)
{
    m_labels[internal] = label;
    m_internals[label] = internal;
}

std::string vrRGroupTable::CreateUnusedRLabel() const
{
    if (m_groups.empty() && m_labels.empty())
        return "R1";
    std::string prefix;
    int number = -1;
    vrRGroup::ParseRLabel(InternalToLabel(0), prefix, number);
    // If group 0 is R5 the search starts at R6 and goes on to R7 when R6 is taken. A bare R has
    // number -1, so its search starts at R0.
    for (long long n = static_cast<long long>(number) + 1;; ++n) {
        const std::string candidate = vrRGroup::SynthesizeLabel(prefix, static_cast<int>(n));
        if (LabelToInternal(candidate) < 0)
            return candidate;
    }
}

void vrRGroupTable::Merge(vrRGroupTable& other, TransferOwnership transfer)
{
    // A table merged into itself must stop here, or its values would double and the closing Clear
    // could wipe it.
    if (&other == this || other.m_groups.empty())
        return;
    // An empty table takes over the other's numbering as it is, while a filled one renumbers. With
    // R1 and R2 here, an incoming R2 adds its values to group 1 and an incoming R3 becomes group
    // 2.
    if (m_groups.empty()) {
        Clear();
        m_labels = other.m_labels;
        m_internals = other.m_internals;
        if (transfer == kTakeOwnership)
            m_groups.swap(other.m_groups);
        else
            m_groups = other.m_groups;
    } else {
        for (int c = 0; c < other.NumRGroups(); ++c) {
            const std::string label = other.InternalToLabel(c);
            const vrRGroup& theirs = other.m_groups[static_cast<size_t>(c)];
            if (const int known = LabelToInternal(label); known >= 0) {
                m_groups[static_cast<size_t>(known)].AppendRValues(theirs, transfer);
                continue;
            }
            const int n = NumRGroups();
            m_groups.push_back(theirs);
            m_labels[n] = label;
            m_internals[label] = n;
        }
    }
    if (transfer == kTakeOwnership)
        other.Clear();
}

bool vrRGroupTable::IsValid(const vrMoleculeOrReaction* owner, vrErr** errors) const
{
    const size_t n = m_groups.size();
    // With three groups, both maps must hold three entries. The round trip below then shows that
    // each number has its own label, and it also catches an unlabelled group, whose fallback label
    // leads back to another number.
    if (m_labels.size() != n || m_internals.size() != n)
        return false;
    for (int i = 0; i < static_cast<int>(n); ++i)
        if (LabelToInternal(InternalToLabel(i)) != i)
            return false;
    return std::all_of(m_groups.begin(), m_groups.end(), [&](const vrRGroup& g) { return g.IsValid(owner, errors); });
}

void vrRGroupTable::Dump(int flag) const
{
    vrOut << "RGroup table holds a total of " << TotalNumValues() << " values among " << NumRGroups() << " R-groups"
          << std::endl;
    if (m_groups.empty())
        return;
    vrIndenter indent(3, vrOut);
    int width = 3;
    for (const auto& [internal, label] : m_labels)
        width = std::max(width, static_cast<int>(label.size()));
    // Labels get between 3 and 12 columns; longer ones are cut to fit in the rows below.
    width = std::min(width, 12);
    const bool details = flag != 0 && TotalNumValues() != 0;
    // A row has 8 columns before its label: 4 for the count, 3 for the number and one space. The
    // inner indent uses the same sum, so the two must change together.
    if (details)
        vrOut << std::string(static_cast<size_t>(width + 8), ' ') << "          External Internal" << std::endl;
    vrOut << "#Val R# Lab";
    if (details)
        vrOut << std::string(static_cast<size_t>(width - 2), ' ') << " Tag Can  Anc Con Anc Con  MF";
    vrOut << std::endl;
    for (int i = 0; i < NumRGroups(); ++i) {
        const vrRGroup& g = m_groups[static_cast<size_t>(i)];
        std::string label = InternalToLabel(i).substr(0, static_cast<size_t>(width));
        const size_t pad = static_cast<size_t>(width) - label.size();
        // Centres the label, with an odd spare column going to the right: in 5 columns R1 gets one
        // space before it and two after.
        label = std::string(pad / 2, ' ') + label + std::string(pad - pad / 2, ' ');
        vrOut.Format("%4d%3d %3s", g.NumValues(), i, label.c_str());
        if (details && g.NumValues() > 0) {
            vrIndenter inner(width + 8, vrOut);
            g.Dump(g.NumValues(), false);
        } else {
            vrOut << std::endl;
        }
    }
}
