/*
 * Keeps running totals of numeric data and, separately, sets of atoms or bonds keyed by molecule.
 * AddDatum feeds the sums, extremes and count that Init resets, and StandardDeviation works from
 * such sums alone. vrSetPerMolecule merges its sets molecule by molecule and dumps them either as
 * one flat set or per component. vrComponentAtom yields its atom only after checking the index.
 */
#include "vrStatistics.h"

#include "vrMolecule.h"
#include "vrOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

void vrStatistics::Init()
{
    m_sum = 0.0;
    m_sumOfSquares = 0.0;
    m_min = 0.0;
    m_max = 0.0;
    m_count = 0;
}

void vrStatistics::AddDatum(double x)
{
    if (m_keepValues)
        m_values.push_back(x);
    m_sum += x;
    m_sumOfSquares += x * x;
    // The first datum must seed both extremes; against Init's zeros, data of 5 and 7 would report
    // a minimum of 0.
    if (m_count == 0) {
        m_min = x;
        m_max = x;
    } else {
        m_min = std::min(m_min, x);
        m_max = std::max(m_max, x);
    }
    ++m_count;
}

double vrStatistics::StandardDeviation(int n, double sum, double sumOfSquares, bool sample)
{
    if (n < 2)
        return 0.0;
    const double dn = n;
    // fabs keeps a difference that rounding has pushed below zero out of the square root. For 1,
    // 2, 3 the sums are 6 and 14, so e = 14 * 3 - 36 = 6: the sample form gives 1, the other about
    // 0.816.
    const double e = std::fabs(sumOfSquares * dn - sum * sum);
    return sample ? std::sqrt(e / ((dn - 1.0) * dn)) : std::sqrt(e) / dn;
}

const vrSetPerMolecule vrSetPerMolecule::kNullSet;

vrSetPerMolecule& vrSetPerMolecule::operator|=(const vrSetPerMolecule& other)
{
    for (const auto& [mol, set] : other) {
        auto [it, inserted] = try_emplace(mol, set);
        if (!inserted)
            it->second += set;
    }
    return *this;
}

void vrSetPerMolecule::Dump(const vrMoleculeOrReaction& owner, const char* title, DumpConversionType type, int width,
                            bool skipWhenEmpty) const
{
    if (skipWhenEmpty && empty())
        return;
    if (type == kAtoms || type == kBonds) {
        vrSet all(0);
        int offset = 0;
        for (const vrMolecule* mol = owner.GetNextComponent(nullptr); mol; mol = owner.GetNextComponent(mol)) {
            const int count = type == kAtoms ? mol->GetNA() : mol->GetNB();
            if (const auto it = find(mol); it != end()) {
                all.Resize(std::max(all.Size(), offset + count));
                for (int m = it->second.NextMem(-1); m >= 0; m = it->second.NextMem(m))
                    all.SetMem(offset + m);
            }
            // Grows for components without a set too, so numbering stays continuous: member 2 of
            // the second component prints as 7 when the first has 5 atoms.
            offset += count;
        }
        if (skipWhenEmpty)
            all.WSNZ(title, width);
        else
            all.Dump(title, width);
        return;
    }
    if (title)
        vrOut << title << ":" << std::endl;
    vrIndenter indent(3, vrOut);
    std::vector<const vrMolecule*> components;
    for (const vrMolecule* mol = owner.GetNextComponent(nullptr); mol; mol = owner.GetNextComponent(mol))
        components.push_back(mol);
    const auto write = [&](const std::string& label, const vrSet& set) {
        if (skipWhenEmpty)
            set.WSNZ(label.c_str(), 12);
        else
            set.Dump(label.c_str(), -1);
    };
    for (size_t k = 0; k < components.size(); ++k)
        if (const auto it = find(components[k]); it != end())
            write("comp# " + std::to_string(k) + ": ", it->second);
    // Sets keyed by a molecule outside owner are still printed here, while the flat form above
    // leaves them out.
    for (const auto& [mol, set] : *this)
        if (std::find(components.begin(), components.end(), mol) == components.end())
            write("(unknown component)", set);
}

const vrComponentAtom vrComponentAtom::kNullComponentAtom;
const vrComponentBond vrComponentBond::kNullComponentBond;

bool vrComponentAtom::IsLegal() const { return m_mol && m_index >= 0 && m_index < m_mol->GetNA(); }

const vrAtom* vrComponentAtom::GetAtom() const { return IsLegal() ? m_mol->GetAtom(m_index) : nullptr; }
