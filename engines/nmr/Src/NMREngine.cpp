/*
 * Runs a prediction from the drawn molecule to the filled results. CalcNMR puts the settings into
 * the shared resource manager; EstimateParameters copies the molecule into an exchange table,
 * estimates the shifts and, for hydrogen, goes through ProtonStages for couplings, spectrum and
 * peaks. Failures travel as thrown int or short codes, which become a status text in one global
 * string that CalcNMR returns. Because that string and the manager are shared between calls, one
 * prediction has to end before the next begins. The label functions translate between atom labels,
 * internal element codes and symbol numbers.
 */
#include "NMREngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "NMRExchange.h"
#include "NMRResources.h"
#include "NMRResults.h"
#include "NMRShiftEstimation.h"
#include "NMRShiftMolecule.h"
#include "NMRSpinAtoms.h"
#include "NMRSymmetry.h"
#include "OssenInput.h"

namespace {

std::string gStatusMessage;

// Symbols by atomic number, 1 to 103.
const char* const kSymbols[] = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl",
    "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br",
    "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",
    "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu",
    "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};
constexpr int kMaxZ = 103;

// The codes follow z but leave extra places: 2 is D, and C, N and O have three codes each, plain,
// plus and minus (7, 8, 9 for carbon). From neon on the offset is 7. Convert_Symbol_to_TGF undoes
// the same layout, so the two must change together.
int CodeOfAtomicNumber(int z)
{
    switch (z) {
    case 1:
        return 1;
    case 2:
    case 3:
    case 4:
    case 5:
        return z + 1;
    case 6:
        return 7;
    case 7:
        return 10;
    case 8:
        return 13;
    case 9:
        return 16;
    default:
        return z + 7;
    }
}

int ElementCode(const std::string& part)
{
    // Convert_to_Symbol has already taken out the hydrogen mark, so the label "H" arrives here
    // empty and means hydrogen. A null or empty label gives the same code.
    if (part.empty())
        return 1;
    struct Named {
        const char* text;
        int code;
    };
    static const Named named[] = {{"R", 0},   {"D", 2},   {"C+", 8},  {"Cp", 8},  {"+C", 8},  {"C-", 9},  {"Cn", 9},
                                  {"-C", 9},  {"N+", 11}, {"Np", 11}, {"+N", 11}, {"N-", 12}, {"Nn", 12}, {"-N", 12},
                                  {"O+", 14}, {"Op", 14}, {"+O", 14}, {"O-", 15}, {"On", 15}, {"-O", 15}};
    // The charged forms are tried before the element symbols, so "Np" gives 11, the code of N+,
    // and not that of z = 93.
    for (const Named& entry : named)
        if (part == entry.text)
            return entry.code;
    for (int z = 1; z <= kMaxZ; ++z)
        if (part == kSymbols[z])
            return CodeOfAtomicNumber(z);
    return kUnknownElement;
}

}  // namespace

namespace Spinquill {

PredictionStages& Stages()
{
    static PredictionStages* stages = new PredictionStages(BuiltInStages());
    return *stages;
}

void StageMissing(const char* what)
{
    // The text is set before the throw, because EstimateParameters passes -100 on without a
    // message of its own.
    Report_Error(std::string(what) + " is not available in this build");
    throw -100;
}

std::vector<std::string> SGetSolventTypes() { return ResourceManager::SGetSolventTypes(); }

}  // namespace Spinquill

const std::string& StatusMessage() { return gStatusMessage; }

// Keeps only the latest text; an empty one leaves the earlier message in place.
void Report_Error(const std::string& text)
{
    if (!text.empty())
        gStatusMessage = text + "!";
}

// Splits a label into symbol, hydrogen count and the rest. "CH3" gives count 3 and "C", code 7;
// "NH2+" gives count 2 and, with the plus joined on again, "N+", code 11. Only the digits 2 to 5
// are read as a count; otherwise the H counts as one. The hydrogens pointer may be null.
int Convert_to_Symbol(const char* label, int* hydrogens)
{
    int count = 0;
    std::string part;
    const size_t length = label ? std::strlen(label) : 0;
    size_t i = 0;
    // An "H" that starts He, Hf, Hg or Ho names that element, not hydrogens.
    auto isHydrogenMark = [&](size_t at) {
        if (label[at] != 'H')
            return false;
        const char next = at + 1 < length ? label[at + 1] : '\0';
        return next != 'g' && next != 'e' && next != 'f' && next != 'o';
    };
    for (; i < length && !isHydrogenMark(i); ++i)
        part += label[i];
    if (i < length) {
        if (i + 1 < length && label[i + 1] >= '2' && label[i + 1] <= '5') {
            count = label[i + 1] - '0';
            i += 2;
        } else {
            count = 1;
            i += 1;
        }
        part.append(label + i, label + length);
    }
    if (hydrogens)
        *hydrogens = count;
    return ElementCode(part);
}

// The charge is lost: 7, 8 and 9 all give "C". The limit 110 is z = 103 plus the offset 7, the end
// of the symbol table. R and D have their own cases because their numbers, 106 and 104, lie beyond
// that table.
std::string Convert_Symbol(int code)
{
    if (code < 0 || code > 110)
        return "?";
    switch (code) {
    case 0:
        return "R";
    case 1:
        return "H";
    case 2:
        return "D";
    case 8:
    case 9:
        return "C";
    case 11:
    case 12:
        return "N";
    case 14:
    case 15:
        return "O";
    default:
        return kSymbols[Convert_Symbol_to_TGF(code)];
    }
}

int Convert_Symbol_to_TGF(int code)
{
    if (code == 0)
        return 106;
    if (code == 1)
        return 1;
    if (code == 2)
        return 104;
    if (code >= 3 && code <= 6)
        return code - 1;
    if (code >= 7 && code <= 9)
        return 6;
    if (code >= 10 && code <= 12)
        return 7;
    if (code >= 13 && code <= 15)
        return 8;
    return code - 7;
}

bool LoadNMRData(const std::string& systemFolder, const std::string& userFolder)
{
    std::cout << "LoadNMRData() called" << std::endl;
    return Spinquill::ResourceManager::GetInstance().LoadResources(systemFolder, userFolder);
}

// Folder and name are joined as they are, so folder has to end with its separator. The test is
// only that the files open; their contents are not read.
bool HasNMRDataFiles(const std::string& folder)
{
    static const char* const kFiles[] = {"substrkey.c13", "substrkey0.h1", "substrkey1.h1", "incremkey.c13",
                                         "incremkey0.h1", "incremkey1.h1", "couplkey.h1"};
    for (const char* name : kFiles) {
        std::FILE* file = std::fopen((folder + name).c_str(), "rb");
        if (!file)
            return false;
        std::fclose(file);
    }
    return true;
}

std::vector<std::string> GetSolventTypes() { return Spinquill::SGetSolventTypes(); }

std::string CalcNMR(Spinquill::Molecule* molecule, int nucleus, Spinquill::Results* results, double frequency,
                    int solventIndex, bool useSystemData, bool useUserData, double lowerLimit, double upperLimit,
                    int points, double halfWidth)
{
    gStatusMessage.clear();
    const std::vector<std::string> solvents = GetSolventTypes();
    // An index outside the list keeps the solvent of the last prediction.
    const bool knownSolvent = solventIndex >= 0 && solventIndex < static_cast<int>(solvents.size());
    if (!results) {
        Report_Error("For programmer: Results is NULL");
        return gStatusMessage;
    }
    Spinquill::ResourceManager& resources = Spinquill::ResourceManager::GetInstance();
    // The settings have to be in the shared manager before the estimation starts, and they stay
    // there after the call. The code from EstimateParameters is dropped, so the caller sees a
    // failure only through the returned text.
    resources.useSystemData = useSystemData;
    resources.useUserData = useUserData;
    if (knownSolvent)
        resources.SetSolvent(solvents[solventIndex]);
    resources.frequency = frequency;
    EstimateParameters(molecule, results, true, nucleus, frequency, lowerLimit, upperLimit, points, halfWidth);
    return gStatusMessage;
}

void ReleaseNMRData() { Spinquill::ResourceManager::GetInstance().ReleaseResources(); }

// Atoms labelled "H" do not count: 255 others pass, 256 throw -56.
void CheckNumAtomsRestriction(Spinquill::Molecule* molecule, ExchangeType*)
{
    int count = 0;
    for (const Spinquill::Atom* atom : molecule->GetAtoms())
        if (atom->GetType() != "H")
            ++count;
    if (count >= 256)
        throw -56;
}

// Appends atoms and bonds in the order of the molecule; bonds refer to atom ids, not to indices.
// An empty molecule throws a short, which a handler for int does not catch, so EstimateParameters
// has one for each type.
int ReadInput(Spinquill::Molecule* molecule, ExchangeType* exchange)
{
    const auto atoms = molecule->GetAtoms();
    if (atoms.empty())
        throw static_cast<short>(-50);
    for (const Spinquill::Atom* atom : atoms) {
        auto& target = *exchange->a[exchange->NewAtom()];
        target.id = atom->GetId();
        const Spinquill::Point2 xy = atom->GetXy();
        target.x = xy.x;
        target.y = xy.y;
        target.z = 0.0;
        target.s = atom->GetType();
        const double charge = atom->GetCharge();
        // Converting NaN, infinity or a huge double to int is undefined in C++, so such charges
        // become 0. Others are cut towards zero: -1.9 becomes -1.
        target.charge = std::isfinite(charge) && std::fabs(charge) < 1e6 ? static_cast<int>(std::trunc(charge)) : 0;
    }
    for (const Spinquill::Bond* bond : molecule->GetBonds()) {
        auto& target = *exchange->b[exchange->NewBond()];
        target.id1 = bond->GetAtomId1();
        target.id2 = bond->GetAtomId2();
        target.type = bond->GetType();
        target.draw = bond->GetAttr();
    }
    return 0;
}

bool IsDiastereotopicMethylene(const AtomExchangeType* atom)
{
    return atom->atomicNumber == 6 && atom->nNuclei == 2 && atom->diaDelta != 0.0;
}

double CalcPeakRange(ExchangeType* exchange, int atomIndex)
{
    return Lorimel::spin::peakRange(SpinAtoms{exchange}, atomIndex);
}

void AdjustDiastereotopicCH2Shifts(ExchangeType* exchange, int atomIndex, int otherIndex, int distance)
{
    static const double kDelta[] = {0.125, 0.05, 0.015, 0.0, 0.0, 0.0001};
    const double delta = distance >= 1 && distance <= 6 ? kDelta[distance - 1] : 0.0;
    if (otherIndex < 0) {
        exchange->a[atomIndex]->diaDelta = delta;
    } else {
        exchange->a[atomIndex]->shift += delta;
        exchange->a[otherIndex]->shift -= delta;
    }
}

namespace {

// An id for an added atom: the new atom count unless an input atom already carries it, so that
// bonds found by id never reach the wrong atom.
int AddedAtomId(const ExchangeType* exchange)
{
    // Called after NewAtom, so the count includes the new atom, and the loop leaves that last one
    // out. Input ids 1, 2, 3 give 4; with ids 1, 2, 4 the 4 is taken and the result is 5.
    const int wanted = exchange->nAtoms();
    int highest = wanted - 1;
    bool taken = false;
    for (int i = 0; i + 1 < exchange->nAtoms(); ++i) {
        taken = taken || exchange->a[i]->id == wanted;
        highest = std::max(highest, exchange->a[i]->id);
    }
    return taken ? highest + 1 : wanted;
}

// Steps 5 to 12 of a 1H prediction: explicit phosphorus hydrogens, diastereotopic methylenes,
// couplings, the simulated spectrum and its peak list.
void ProtonStages(NMRMolType* shiftMolecule, ExchangeType* exchange, Spinquill::Molecule* molecule,
                  Spinquill::Results* results, std::vector<std::string>& lines, double frequency, double lowerLimit,
                  double upperLimit, int points, double halfWidth)
{
    Spinquill::PredictionStages& stages = Spinquill::Stages();
    const int nA = exchange->nAtoms();
    const int nB = exchange->nBonds();
    for (int i = 0; i < exchange->nAtoms(); ++i) {
        if (exchange->a[i]->atomicNumber != 15)
            continue;
        // Each pass moves one nucleus from the phosphorus to a new hydrogen with the same shift
        // and quality, until none is left. The new atoms go to the end of the table, where they
        // can be removed again.
        while (exchange->a[i]->nNuclei > 0) {
            const int index = exchange->NewAtom();
            AtomExchangeType& hydrogen = *exchange->a[index];
            AtomExchangeType& phosphorus = *exchange->a[i];
            hydrogen.id = AddedAtomId(exchange);
            hydrogen.s = "H";
            hydrogen.atomicNumber = 1;
            hydrogen.shift = phosphorus.shift;
            hydrogen.quality = phosphorus.quality;
            hydrogen.nNuclei = 1;
            hydrogen.neighbors = {i};
            phosphorus.neighbors.push_back(index);
            --phosphorus.nNuclei;
            BondExchangeType& bond = *exchange->b[exchange->NewBond()];
            bond.id1 = phosphorus.id;
            bond.id2 = hydrogen.id;
            bond.type = 1;
            bond.draw = 0;
        }
    }
    exchange->RenumberIndices();
    exchange->PrepareNeighborArrays();

    int hydrogensSeen = 0;
    for (int i = 0; i < exchange->nAtoms(); ++i) {
        AtomExchangeType& atom = *exchange->a[i];
        if (atom.atomicNumber == 1) {
            ++hydrogensSeen;
            continue;
        }
        if (atom.nH != 2 || atom.diaDelta != 0.0)
            continue;
        // The shift molecule does not count explicit hydrogens, hence the subtraction, which
        // matches FindAtomIndex. The result is then used as the distance to the stereocentre.
        const int d = RelevantStereocenterFound(shiftMolecule, i - hydrogensSeen);
        if (d <= 0)
            continue;
        // Marks the group for the coupling stage, which lets hydrogens on the same atom couple
        // only if diaDelta is above 0. When both hydrogens are implicit, the call below replaces
        // the mark by the half split.
        atom.diaDelta = 1.0;
        if (atom.nNuclei > 1) {
            AdjustDiastereotopicCH2Shifts(exchange, i, -1, d);
            continue;
        }
        int first = -1, last = -1;
        for (int j = 0; j < exchange->nAtoms(); ++j) {
            const AtomExchangeType& other = *exchange->a[j];
            if (other.atomicNumber != 1 || other.neighbors.empty() || other.neighbors.front() != i)
                continue;
            if (first < 0)
                first = j;
            else
                last = j;
        }
        if (first < 0)
            continue;
        // With a single explicit hydrogen, the other is implicit and its shift is that of the atom
        // itself. Shifts that already differ are left alone.
        const int second = last >= 0 ? last : i;
        if (exchange->a[first]->shift == exchange->a[second]->shift)
            AdjustDiastereotopicCH2Shifts(exchange, first, second, d);
    }

    if (!stages.estimateCouplingConstants || !stages.correctCouplingConstants)
        Spinquill::StageMissing("The coupling constant estimation");
    // The correction only overwrites couplings that the estimation has stored, so this order is
    // needed.
    stages.estimateCouplingConstants(shiftMolecule, exchange);
    stages.correctCouplingConstants(exchange, molecule);

    if (!stages.convertToOssen2 || !stages.ossen)
        Spinquill::StageMissing("The spectrum simulator");
    stages.convertToOssen2(exchange, lines, frequency, lowerLimit, upperLimit, points, halfWidth);
    stages.ossen(lines, results->plot);

    Ossen_Plot* plot = results->plot;
    // Two places per atom, because a methylene with two implicit hydrogens adds two peaks; nPeaks
    // tells how many places are used.
    const std::size_t room = 2 * static_cast<std::size_t>(exchange->nAtoms());
    plot->peakIds.assign(room, 0);
    plot->peakShifts.assign(room, 0.0);
    plot->peakRanges.assign(room, 0.0);
    plot->nPeaks = 0;
    for (int j = 0; j < exchange->nAtoms(); ++j) {
        const double range = CalcPeakRange(exchange, j);
        if (range <= 0)
            continue;
        const AtomExchangeType& atom = *exchange->a[j];
        auto add = [&](double shift) {
            plot->peakIds[plot->nPeaks] = atom.id;
            plot->peakShifts[plot->nPeaks] = shift;
            plot->peakRanges[plot->nPeaks] = range;
            ++plot->nPeaks;
        };
        if (IsDiastereotopicMethylene(&atom)) {
            add(atom.shift - atom.diaDelta);
            add(atom.shift + atom.diaDelta);
        } else {
            add(atom.shift);
        }
    }

    // Takes the added hydrogens off again, last one first, so that the results see the table in
    // its former size. Couplings that point to a removed hydrogen are first turned to its
    // phosphorus.
    while (exchange->nAtoms() > nA) {
        const int last = exchange->nAtoms() - 1;
        AtomExchangeType& added = *exchange->a[last];
        const int host = added.neighbors.empty() ? -1 : added.neighbors.front();
        if (host < 0 || host >= nA) {
            exchange->DeleteLastAtom();
            continue;
        }
        for (int k = 0; k < nA; ++k)
            for (Coupling& coupling : exchange->a[k]->coupl) {
                if (coupling.partner < 0)
                    break;
                if (coupling.partner == last)
                    coupling.partner = host;
            }
        AtomExchangeType& phosphorus = *exchange->a[host];
        ++phosphorus.nNuclei;
        if (!phosphorus.neighbors.empty())
            phosphorus.neighbors.pop_back();
        // With several hydrogens on one phosphorus, the list of the first one added remains, since
        // it is copied last.
        phosphorus.coupl = added.coupl;
        exchange->DeleteLastAtom();
    }
    while (exchange->nBonds() > nB)
        exchange->DeleteLastBond();
}

}  // namespace

int EstimateParameters(Spinquill::Molecule* molecule, Spinquill::Results* results, bool, int nucleus, double frequency,
                       double lowerLimit, double upperLimit, int points, double halfWidth)
{
    // These are element codes, 7 for carbon and 1 for hydrogen; a nucleus value other than 1
    // selects hydrogen.
    const int nucleusCode = nucleus == 1 ? 7 : 1;
    int code = 0;
    std::unique_ptr<ExchangeType> exchange;
    std::unique_ptr<NMRMolType> shiftMolecule;
    std::vector<std::string> lines;
    auto failWith = [&](int failure) {
        std::string message;
        GetErrorMessage(failure, message, nucleusCode);
        Report_Error(message);
        if (exchange)
            exchange->errMssg = message;
        return failure;
    };
    try {
        exchange = std::make_unique<ExchangeType>(nucleusCode);
        if (!molecule)
            throw -50;
        CheckNumAtomsRestriction(molecule, exchange.get());
        ReadInput(molecule, exchange.get());
        exchange->MakeCanonical();
        const int inputCount = exchange->nAtoms();
        shiftMolecule = std::make_unique<NMRMolType>();
        EstimateShifts(shiftMolecule.get(), exchange.get());
        if (nucleusCode == 1)
            ProtonStages(shiftMolecule.get(), exchange.get(), molecule, results, lines, frequency, lowerLimit,
                         upperLimit, points, halfWidth);
        results->FillValues(exchange.get(), inputCount, nucleusCode);
    } catch (const std::bad_alloc&) {
        code = failWith(-108);
    } catch (int failure) {
        // StageMissing has already reported -100, and failWith would replace its text.
        code = failure == -100 ? -100 : failWith(failure);
    } catch (short failure) {
        code = failure == -100 ? -100 : failWith(failure);
    } catch (...) {
        code = -1;  // the engine's interface is a code: any other failure is its general one
    }
    // Reached after success and failure alike, since the handlers above only set the code.
    shiftMolecule.reset();
    lines.clear();
    exchange.reset();
    Spinquill::TempResourceManager::DeletePointers();
    return code;
}
