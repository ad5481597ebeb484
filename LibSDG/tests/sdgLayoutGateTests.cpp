// The layout gate: every molecule of the committed set (the MDL records with hydrogens removed
// and the hard set given without coordinates) is drawn from scratch and measured: contacts,
// crossings, atoms on bonds, bond-length spread, and whether the stereochemistry survives a
// round trip through a molfile. The reference toolkit's default depiction of the same molecules,
// stored in the fixture, is measured the same way, and the library must do no worse.

#include "sdgCleanUp.h"
#include "sdgLayoutSet.h"
#include "sdgTestSupport.h"

#include "ZVXDocument.h"
#include "ZVXObject.h"
#include "ZvxToVrMolecule.h"
#include "ffMDL.h"
#include "vrAdj.h"
#include "vrErr.h"
#include "vrPeriodicTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Measurements of one drawing. The counts are per pair, so an atom lying near two bonds adds two
// to onBond. rms and off5 are taken relative to the drawing's own median bond length, which lets
// drawings made at different scales be compared.
struct Metrics {
    int close = 0;
    int crossings = 0;
    int onBond = 0;
    double rms = 0.0;
    int off5 = 0;
    int bonds = 0;
    // Only contacts, crossings and atoms on bonds make a defect; uneven bond lengths are tracked
    // apart, in rms and off5.
    bool Defect() const { return close + crossings + onBond > 0; }
};

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// negative when right, zero when collinear. Measure uses only the sign.
double Cross(const vrPoint2D& o, const vrPoint2D& a, const vrPoint2D& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Distance from p to the segment, not to its infinite line: the projection parameter t is clamped
// to the segment's ends. For p (5,4), a (0,0), b (2,0), t is 10/4 = 2.5, clamped to 1, so the
// result is the distance to b, hypot(3,4) = 5.
double PointSegment(const vrPoint2D& p, const vrPoint2D& a, const vrPoint2D& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment has no direction; t = 0 then gives the plain distance to a instead of
    // a division by zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// bl is the median bond length: element n/2 of the sorted lengths.
Metrics Measure(const vrMolecule& mol)
{
    Metrics m;
    const int nb = mol.GetNB();
    m.bonds = nb;
    // Without bonds there is no median length to scale the thresholds by, so every measure stays
    // zero.
    if (nb == 0)
        return m;
    std::vector<double> lengths;
    for (int b = 0; b < nb; ++b)
        lengths.push_back(std::hypot(
            SdgAtomPoint(mol, mol.GetBond(b)->GetAtom1()).x - SdgAtomPoint(mol, mol.GetBond(b)->GetAtom2()).x,
            SdgAtomPoint(mol, mol.GetBond(b)->GetAtom1()).y - SdgAtomPoint(mol, mol.GetBond(b)->GetAtom2()).y));
    std::vector<double> sorted = lengths;
    std::sort(sorted.begin(), sorted.end());
    // For an even count this is the upper of the two middle values: lengths 1, 1, 2, 2 give 2.
    const double bl = sorted[sorted.size() / 2];
    double sum2 = 0.0;
    for (double l : lengths) {
        const double d = l / bl - 1.0;
        sum2 += d * d;
        // With a median of 1.5, a bond of 1.6 deviates by 0.067 and counts, while one of 1.55
        // deviates by 0.033 and does not.
        if (std::fabs(d) > 0.05)
            ++m.off5;
    }
    // The spread is about the median, not the mean, and is a fraction; the printing code
    // multiplies it by 100.
    m.rms = std::sqrt(sum2 / nb);
    const vrAdj& adj = *mol.GetAdjInfo();
    // Unbonded pairs closer than half a bond length, 0.75 at a median of 1.5. Two neighbours of
    // one atom count as well: with equal bonds they fall under the limit when their angle is below
    // about 29 degrees.
    for (int a = 0; a < mol.GetNA(); ++a)
        for (int b = a + 1; b < mol.GetNA(); ++b)
            if (adj.FindBond(a, b) < 0 &&
                std::hypot(SdgAtomPoint(mol, a).x - SdgAtomPoint(mol, b).x,
                           SdgAtomPoint(mol, a).y - SdgAtomPoint(mol, b).y) < 0.5 * bl)
                ++m.close;
    for (int i = 0; i < nb; ++i) {
        const int a1 = mol.GetBond(i)->GetAtom1();
        const int a2 = mol.GetBond(i)->GetAtom2();
        // Only the bond's own ends are exempt, so a neighbour folded back along the bond is
        // counted too.
        for (int a = 0; a < mol.GetNA(); ++a)
            if (a != a1 && a != a2 &&
                PointSegment(SdgAtomPoint(mol, a), SdgAtomPoint(mol, a1), SdgAtomPoint(mol, a2)) < 0.25 * bl)
                ++m.onBond;
        // Starting at i + 1 visits each pair of bonds once.
        for (int j = i + 1; j < nb; ++j) {
            const int b1 = mol.GetBond(j)->GetAtom1();
            const int b2 = mol.GetBond(j)->GetAtom2();
            // Bonds that share an atom meet there by construction, which is not a crossing.
            if (a1 == b1 || a1 == b2 || a2 == b1 || a2 == b2)
                continue;
            const vrPoint2D p = SdgAtomPoint(mol, a1), q = SdgAtomPoint(mol, a2), r = SdgAtomPoint(mol, b1),
                            s = SdgAtomPoint(mol, b2);
            // Each bond must have its ends strictly on opposite sides of the other; one test alone
            // would also accept a segment that only cuts the other's extension. An end lying
            // exactly on the other bond gives a zero product and is no crossing, but the onBond
            // count catches it.
            if (Cross(p, q, r) * Cross(p, q, s) < 0 && Cross(r, s, p) * Cross(r, s, q) < 0)
                ++m.crossings;
        }
    }
    return m;
}

// A minimal V2000 record: coordinates, elements, charges, orders and wedge codes, no parity.
std::string WriteV2000(const vrMolecule& mol, const std::string& title = "")
{
    std::ostringstream out;
    // The molfile header is exactly three lines: title, program line and an empty comment line.
    out << title << "\n  gate\n\n";
    char line[128];
    // The count fields are three characters wide, so the record holds at most 999 atoms and 999
    // bonds.
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", mol.GetNA(), mol.GetNB());
    out << line;
    // Charges are gathered here with 1-based atom numbers and written after the bond block, where
    // the format expects property lines; the atom lines keep a zero charge field.
    std::vector<std::pair<int, int>> charges;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n",
                      atom->GetPos().x, atom->GetPos().y, 0.0, kvrPTable.GetSymbol(atom->GetElement()).c_str());
        out << line;
        if (atom->GetCharge() != 0)
            charges.emplace_back(a + 1, atom->GetCharge());
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        // Any bond code other than the three tested below is written as a single bond.
        int order = 1;
        if (bond->GetCode() == vrBondCodes::Double)
            order = 2;
        else if (bond->GetCode() == vrBondCodes::Triple)
            order = 3;
        else if (bond->GetCode() == vrBondCodes::Deloc)
            order = 4;
        // The molfile's stereo codes. The format puts a wedge's narrow end at the first atom of
        // the bond line, so GetAtom1 has to be the narrow end for the mark to keep its meaning.
        int stereo = 0;
        if (bond->GetGStereo() == vrGStereo::Up)
            stereo = 1;
        else if (bond->GetGStereo() == vrGStereo::Down)
            stereo = 6;
        else if (bond->GetGStereo() == vrGStereo::Either)
            stereo = order == 2 ? 3 : 4;  // a crossed double bond, or a wavy single bond
        std::snprintf(line, sizeof line, "%3d%3d%3d%3d\n", bond->GetAtom1() + 1, bond->GetAtom2() + 1, order, stereo);
        out << line;
    }
    // One property line per charged atom keeps clear of the format's limit of eight entries per
    // line. Atom index 4 with charge -1 becomes "M  CHG  1   5  -1".
    for (const auto& [atom, charge] : charges) {
        std::snprintf(line, sizeof line, "M  CHG  1 %3d %3d\n", atom, charge);
        out << line;
    }
    out << "M  END\n";
    return out.str();
}

// Parses a record into a molecule the caller owns. Null means that no document or molecule came
// out, or that the result was a reaction; Account counts null as lost stereochemistry.
std::unique_ptr<vrMolecule> ReadV2000(const std::string& record)
{
    std::istringstream stream(record);
    istreamTracker in(stream, '\n');
    MDLMolFile molfile(true);
    molfile.ParseMolFile(in);
    const std::unique_ptr<ZVXDocument> document = molfile.MakeDocument();
    if (!document)
        return nullptr;
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(
        ZvxToVrMolecule(document.get(), nullptr, nullptr, ZvxToVrOptions::kLenient, nullptr, &error));
    // The message is dropped because only the returned object decides success; deleting a null
    // pointer does nothing.
    delete error;
    if (!s || s->IsRxn())
        return nullptr;
    // The downcast relies on the IsRxn check above; release hands ownership to the new pointer.
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
}

// Sums of Metrics over one set of drawings. stereoMolecules counts only inputs that have
// configurations, and is the base for stereoMismatches.
struct Totals {
    int molecules = 0;
    int withDefect = 0;
    int close = 0;
    int crossings = 0;
    int onBond = 0;
    double rmsSum = 0.0;
    int off5 = 0;
    int bonds = 0;
    int stereoMolecules = 0;
    int stereoMismatches = 0;
    // Every molecule weighs the same whatever its size: RMS values of 0.02 and 0.04 average 0.03
    // even if one has ten times the bonds. An empty set gives 0.
    double MeanRms() const { return molecules ? rmsSum / molecules : 0.0; }
};

class SdgLayoutGate : public SdgTest {
public:
    // Measures one drawing and, when the input has configurations, reads it back through a
    // molfile and compares what the reader perceives with the input's codes.
    static void Account(const SdgStereoCodes& wanted, const vrMolecule& drawing, Totals& t, Metrics* out,
                        bool* mismatch)
    {
        const Metrics m = Measure(drawing);
        ++t.molecules;
        t.withDefect += m.Defect() ? 1 : 0;
        t.close += m.close;
        t.crossings += m.crossings;
        t.onBond += m.onBond;
        t.rmsSum += m.rms;
        t.off5 += m.off5;
        t.bonds += m.bonds;
        *out = m;
        *mismatch = false;
        // The geometry is already added and both outputs are set, so a molecule without
        // configurations can stop here.
        if (!wanted.Any())
            return;
        ++t.stereoMolecules;
        // The record carries no parity, so the configurations read back can come only from the
        // drawn coordinates and bond marks.
        auto back = ReadV2000(WriteV2000(drawing));
        const SdgStereoCodes got = back ? SdgPerceivedCodes(*back) : SdgStereoCodes{};
        *mismatch = !back || got.atoms != wanted.atoms || got.bonds != wanted.bonds;
        t.stereoMismatches += *mismatch ? 1 : 0;
    }

    static void Print(const char* who, const char* set, const Totals& t)
    {
        std::printf("%-8s %-16s %3d molecules, %3d with defect, close/cross/on-bond %d/%d/%d, mean RMS %.3f %%, "
                    "bonds >5%% off %d of %d, stereo mismatches %d of %d\n",
                    who, set, t.molecules, t.withDefect, t.close, t.crossings, t.onBond, 100.0 * t.MeanRms(), t.off5,
                    t.bonds, t.stereoMismatches, t.stereoMolecules);
    }
};

// Index 0 holds the MDL records and index 1 the hard set. The name lists cover the hard set only,
// where defects are compared molecule by molecule.
struct Survey {
    Totals ours[2];
    Totals theirs[2];
    std::vector<std::string> hardDefects;
    std::vector<std::string> referenceHardDefects;
};

// Every molecule drawn from scratch (bond length 1.5, no styles, no limit) and measured, the
// reference depiction beside it. With TOLVARINE_LAYOUT_GATE_SDF set, the drawings go to that
// file for tools/fixtures/compare_layout_rdkit.py.
Survey SurveyTheSet()
{
    auto records = LoadLayoutSet(std::string(TOLVARINE_TEST_DATA) + "/layout_set.json");
    // A non-fatal check, since the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(280u, records.size());
    Survey s;
    const char* sdPath = std::getenv("TOLVARINE_LAYOUT_GATE_SDF");
    std::ofstream sd;
    if (sdPath)
        sd.open(sdPath);
    for (LayoutRecord& r : records) {
        // Every subset name other than "hard" falls into set 0.
        const int set = r.subset == "hard" ? 1 : 0;
        // Taken from the input before anything is drawn, so both depictions are judged against the
        // same codes.
        const SdgStereoCodes wanted = SdgPerceivedCodes(*r.input);
        vrMolecule drawing(*r.input);
        sdgException err(0, nullptr);
        qkTimeout unlimited(0, false);
        // A failed layout is reported but still measured and counted, so the molecule totals do
        // not reveal failures; these checks do.
        EXPECT_TRUE(SDG_CleanUp(&drawing, kDeNovo, nullptr, nullptr, 1.5, nullptr, &unlimited, &err))
            << r.name << ": " << err.what();
        EXPECT_EQ(0, err.type) << r.name;
        Metrics m;
        Metrics mr;
        bool lost = false;
        bool lostRef = false;
        SdgLayoutGate::Account(wanted, drawing, s.ours[set], &m, &lost);
        // "$$$$" ends each record of an SD file.
        if (sd.is_open())
            sd << WriteV2000(drawing, r.name) << "$$$$\n";
        SdgLayoutGate::Account(wanted, *r.reference, s.theirs[set], &mr, &lostRef);
        if (set == 1 && m.Defect())
            s.hardDefects.push_back(r.name);
        if (set == 1 && mr.Defect())
            s.referenceHardDefects.push_back(r.name);
        if (m.Defect() || lost)
            std::printf("  %s: close %d cross %d on-bond %d rms %.3f %%%s\n", r.name.c_str(), m.close, m.crossings,
                        m.onBond, 100 * m.rms, lost ? ", stereo lost" : "");
    }
    const char* names[2] = {"cdk2+first_200", "hard"};
    for (int set = 0; set < 2; ++set) {
        SdgLayoutGate::Print("library", names[set], s.ours[set]);
        SdgLayoutGate::Print("ref", names[set], s.theirs[set]);
    }
    return s;
}

// The two counts add up to the 280 records expected by the survey and pin how they split. The
// layout checks themselves run inside SurveyTheSet.
TEST_F(SdgLayoutGate, EveryMoleculeIsLaidOut)
{
    const Survey s = SurveyTheSet();
    EXPECT_EQ(247, s.ours[0].molecules);
    EXPECT_EQ(33, s.ours[1].molecules);
}

// Draws the whole set again, as no survey is shared between tests. Ties pass, and the limits move
// with the stored reference drawings instead of being fixed numbers.
TEST_F(SdgLayoutGate, DrawsAtLeastAsWellAsTheReference)
{
    const Survey s = SurveyTheSet();
    // The MDL records: no more molecules with a defect, no higher mean RMS, no more bonds off
    // and no more stereo mismatches than the reference depiction.
    EXPECT_LE(s.ours[0].withDefect, s.theirs[0].withDefect);
    EXPECT_LE(s.ours[0].MeanRms(), s.theirs[0].MeanRms());
    EXPECT_LE(s.ours[0].off5, s.theirs[0].off5);
    EXPECT_LE(s.ours[0].stereoMismatches, s.theirs[0].stereoMismatches);
    // The hard set: whatever the reference draws cleanly is drawn cleanly, and no total is higher.
    for (const std::string& name : s.hardDefects)
        EXPECT_NE(std::find(s.referenceHardDefects.begin(), s.referenceHardDefects.end(), name),
                  s.referenceHardDefects.end())
            << name << " has a defect the reference drawing does not";
    EXPECT_LE(s.ours[1].close, s.theirs[1].close);
    EXPECT_LE(s.ours[1].crossings, s.theirs[1].crossings);
    EXPECT_LE(s.ours[1].onBond, s.theirs[1].onBond);
    EXPECT_LE(s.ours[1].MeanRms(), s.theirs[1].MeanRms());
    EXPECT_LE(s.ours[1].stereoMismatches, s.theirs[1].stereoMismatches);
}

}  // namespace
