#include "vrColorManager.h"

#include "vrBond.h"
#include "vrMolecule.h"

#include <algorithm>
#include <iterator>

void vrColoringData::AppendColorData(const vrColoringData& other)
{
    m_rainbows.insert(m_rainbows.end(), other.m_rainbows.begin(), other.m_rainbows.end());
}

void vrColoringData::AppendRainbow(vrSetArray& rainbow, TransferOwnership transfer)
{
    m_rainbows.push_back(rainbow);
    if (transfer == kTransferOwnership)
        rainbow = vrSetArray();
}

void vrColoringData::AppendRainbow(const vrSetArray& rainbow) { m_rainbows.push_back(rainbow); }

void vrColoringData::AppendRainbow(const vrSet& colour)
{
    vrSetArray rainbow(1, colour.Size());
    rainbow[0] = colour;
    m_rainbows.push_back(std::move(rainbow));
}

vrSet vrColoringData::AllMembers() const
{
    vrSet all(0);
    for (const vrSetArray& rainbow : m_rainbows)
        for (int c = 0; c < rainbow.Count(); ++c)
            all += rainbow[c];
    return all;
}

void vrColoringData::ApplyDimension(int size)
{
    for (vrSetArray& rainbow : m_rainbows) {
        vrSetArray resized(rainbow.Count(), size);
        for (int c = 0; c < rainbow.Count(); ++c) {
            vrSet colour = rainbow[c];
            colour.Resize(size);
            resized[c] = colour;
        }
        rainbow = std::move(resized);
    }
}

void vrColorManager::Empty()
{
    m_frozen = false;
    m_atomRainbows = vrColoringData();
    m_bondRainbows = vrColoringData();
    m_working.clear();
}

bool vrColorManager::HasColorData() const
{
    if (m_frozen)
        return !m_working.empty();
    return !m_atomRainbows.IsEmpty() || !m_bondRainbows.IsEmpty();
}

void vrColorManager::FreezeAndPerceiveColors(const vrMolecule& mol)
{
    if (m_frozen)
        return;
    m_frozen = true;
    m_working.clear();
    const int na = mol.GetNA();
    for (const vrSetArray& rainbow : m_atomRainbows.Rainbows()) {
        Rainbow colours;
        for (int c = 0; c < rainbow.Count(); ++c)
            colours.push_back(rainbow[c]);
        m_working.push_back(std::move(colours));
    }
    for (const vrSetArray& rainbow : m_bondRainbows.Rainbows()) {
        Rainbow colours;
        for (int c = 0; c < rainbow.Count(); ++c) {
            vrSet atoms(na);
            const vrSet& bonds = rainbow[c];
            for (int b = bonds.NextMem(-1); b >= 0 && b < mol.GetNB(); b = bonds.NextMem(b))
                if (const vrBond* bond = mol.GetBond(b)) {
                    atoms.SetMem(bond->GetAtom1());
                    atoms.SetMem(bond->GetAtom2());
                }
            colours.push_back(std::move(atoms));
        }
        m_working.push_back(std::move(colours));
    }
}

void vrColorManager::PrepareToApply(const vrMolecule& mol)
{
    FreezeAndPerceiveColors(mol);
    if (HasColorData())
        PromoteUniqueSizesToOwnRainbow();
}

bool vrColorManager::PromoteUniqueSizesToOwnRainbow()
{
    bool split = false;
    for (size_t r = 0; r < m_working.size(); ++r) {
        if (m_working[r].size() < 2)
            continue;
        std::vector<int> counts;
        for (const vrSet& colour : m_working[r])
            counts.push_back(colour.Count());
        std::sort(counts.begin(), counts.end());
        counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
        if (counts.size() < 2)
            continue;
        split = true;
        // Each smaller count goes into a rainbow inserted right after this one, so they end in
        // decreasing order of count behind the largest, which stays.
        for (int count : counts) {
            const Rainbow& rainbow = m_working[r];
            vrSet chosen(static_cast<int>(rainbow.size()));
            for (size_t c = 0; c < rainbow.size(); ++c)
                if (rainbow[c].Count() == count)
                    chosen.SetMem(static_cast<int>(c));
            SplitRainbow(static_cast<int>(r), chosen);
        }
    }
    return split;
}

bool vrColorManager::SplitRainbow(int rainbowIndex, const vrSet& chosen)
{
    Rainbow& rainbow = m_working[static_cast<size_t>(rainbowIndex)];
    const int n = static_cast<int>(rainbow.size());
    int numChosen = 0;
    for (int c = chosen.NextMem(-1); c >= 0 && c < n; c = chosen.NextMem(c))
        ++numChosen;
    if (numChosen == 0 || numChosen == n)
        return false;
    Rainbow moved;
    for (int c = chosen.PrevMem(n); c >= 0; c = chosen.PrevMem(c)) {
        moved.push_back(std::move(rainbow[static_cast<size_t>(c)]));
        if (static_cast<size_t>(c) != rainbow.size() - 1)
            rainbow[static_cast<size_t>(c)] = std::move(rainbow.back());
        rainbow.pop_back();
    }
    m_working.insert(m_working.begin() + rainbowIndex + 1, std::move(moved));
    return true;
}

bool vrColorManager::SplitElementsOutOfRainbow(int rainbowIndex, const vrSet& atoms)
{
    Rainbow& rainbow = m_working[static_cast<size_t>(rainbowIndex)];
    if (rainbow.empty())
        return false;
    size_t j = 0;
    for (size_t k = 0; k < rainbow.size(); ++k)
        if (rainbow[k].Intersects(atoms)) {
            if (k != j)
                std::swap(rainbow[k], rainbow[j]);
            ++j;
        }
    if (j == 0 || j == rainbow.size())
        return false;
    Rainbow rest(std::make_move_iterator(rainbow.begin() + static_cast<std::ptrdiff_t>(j)),
                 std::make_move_iterator(rainbow.end()));
    rainbow.resize(j);
    m_working.insert(m_working.begin() + rainbowIndex + 1, std::move(rest));
    return true;
}

bool vrColorManager::SplitAColorGroup()
{
    if (!HasColorData())
        return false;
    for (size_t r = 0; r < m_working.size(); ++r)
        if (m_working[r].size() >= 2) {
            Rainbow last;
            last.push_back(std::move(m_working[r].back()));
            m_working[r].pop_back();
            m_working.insert(m_working.begin() + static_cast<std::ptrdiff_t>(r) + 1, std::move(last));
            return true;
        }
    return false;
}

vrSet vrColorManager::AllWorkingMembers(int size) const
{
    vrSet all(size);
    for (size_t r = 0; r < m_working.size(); ++r)
        all += RainbowMembers(static_cast<int>(r), size);
    return all;
}

vrSet vrColorManager::RainbowMembers(int rainbow, int size) const
{
    vrSet members(size);
    for (const vrSet& colour : m_working[static_cast<size_t>(rainbow)])
        members += colour;
    return members;
}

bool vrColorManager::RemoveFromSingleColour(int rainbow, const vrSet& atoms)
{
    vrSet& colour = m_working[static_cast<size_t>(rainbow)].front();
    colour -= atoms;
    if (!colour.IsEmpty())
        return false;
    m_working.erase(m_working.begin() + rainbow);
    return true;
}
