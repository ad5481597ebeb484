/*
 * Moves, orders and prints tautomeric regions. The shifted copy renumbers a region's bond and atom
 * sets; operator< ranks regions by their sets and then their counts, and TrSorter applies that
 * order to pointers. DumpTautomericRegions sorts such pointers and has each region print itself,
 * beginning with the line that MakeText builds.
 */
#include "vrTautomericRegion.h"

#include "vrOutput.h"

#include <algorithm>
#include <string>

namespace {

void Shift(vrSet& s, int offset)
{
    // An offset of zero leaves the set untouched.
    if (offset != 0)
        s.ShiftBits(offset, 0);
}

}  // namespace

vrTautomericRegion::vrTautomericRegion(const vrTautomericRegion& other, int atomOffset, int bondOffset)
    : vrTautomericRegion(other)
{
    // The delocalized set holds bonds, so it moves by the bond offset, while the six sets below
    // hold atoms. The counts need no change.
    Shift(m_bsDelocalized, bondOffset);
    for (vrSet* atoms :
         {&m_asFocal, &m_asFocalH, &m_asFocalCharge, &m_asNonHyflips, &m_asHaveMigratingHydrogen, &m_asAcceptor})
        Shift(*atoms, atomOffset);
}

// Migrating hydrogens, acceptors and non-hyflips take no part, so regions that differ only in
// those compare as equivalent.
bool vrTautomericRegion::operator<(const vrTautomericRegion& other) const
{
    for (auto member : {&vrTautomericRegion::m_bsDelocalized, &vrTautomericRegion::m_asFocal,
                        &vrTautomericRegion::m_asFocalH, &vrTautomericRegion::m_asFocalCharge}) {
        const int c = vrSet::CompareFast(this->*member, other.*member);
        if (c != 0)
            return c < 0;
    }
    for (auto count : {&vrTautomericRegion::m_nMig, &vrTautomericRegion::m_nChg, &vrTautomericRegion::m_nSb,
                       &vrTautomericRegion::m_nDb})
        if (this->*count != other.*count)
            return this->*count < other.*count;
    return false;
}

std::string vrTautomericRegion::MakeText() const
{
    std::string text = "[" + std::to_string(m_nDb) + "," + std::to_string(m_nSb) + "," + std::to_string(m_nMig);
    if (m_nChg != 0)
        text += "," + std::to_string(m_nChg);
    text += "/" + std::to_string(m_bsDelocalized.Count()) + "," + std::to_string(m_asFocal.Count()) + "]";
    // The legend names Chg only when the charge count was written above.
    text += m_nChg != 0 ? "=[Db,Sb,Mig,Chg/Bd,EndPt]" : "=[Db,Sb,Mig/Bd,EndPt]";
    text += " Deloc bds = " + m_bsDelocalized.SetToText() + "; Endpts= " + m_asFocal.SetToText();
    return text;
}

void vrTautomericRegion::Dump(bool verbose) const
{
    vrOut << MakeText() << "\n";
    if (!verbose)
        return;
    vrIndenter indent(3, vrOut);
    m_asHaveMigratingHydrogen.Dump("m_asHaveMigratingHydrogen", -1);
    m_asNonHyflips.Dump("m_asNonHyflips", -1);
    m_asAcceptor.Dump("m_asAcceptor", -1);
    m_asFocal.Dump("m_asFocal", -1);
    m_asFocalH.Dump("m_asFocalH", -1);
}

bool TrSorter(const vrTautomericRegion* a, const vrTautomericRegion* b) { return *a < *b; }

void DumpTautomericRegions(const std::vector<vrTautomericRegion>& regions, bool verbose)
{
    vrOut << "There are " << static_cast<int>(regions.size()) << " tautomeric regions:"
          << "\n";
    std::vector<const vrTautomericRegion*> order;
    order.reserve(regions.size());
    for (const vrTautomericRegion& r : regions)
        order.push_back(&r);
    // Sorting pointers leaves the caller's vector as it was, and the stable sort keeps equivalent
    // regions in their input order.
    std::stable_sort(order.begin(), order.end(), TrSorter);
    for (const vrTautomericRegion* r : order)
        r->Dump(verbose);
}
