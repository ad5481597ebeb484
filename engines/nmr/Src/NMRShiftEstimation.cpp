#include "NMRShiftEstimation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "NMREngine.h"
#include "NMRExchange.h"
#include "NMRResources.h"
#include "NMRShiftMolecule.h"
#include "NMRSubstructures.h"
#include "NMRSymmetry.h"
#include "NumToStr.h"

namespace {

Spinquill::ResourceManager& Resources() { return Spinquill::ResourceManager::GetInstance(); }

std::string Format(const char* format, const std::string& a, const std::string& b, const std::string& c = {})
{
    char text[512];
    std::snprintf(text, sizeof text, format, a.c_str(), b.c_str(), c.c_str());
    return text;
}

bool IsHydrogenAtom(const ExchangeType* exchange, int index) { return exchange->a[index]->atomicNumber == 1; }

bool HasPosition(const ProtonType* p) { return p->position[0] != 5000.0 && p->position[1] != 5000.0; }

bool IsCarbonType(int type) { return type >= 7 && type <= 9; }

const SubListType* Row(int number)
{
    const auto& rows = Resources().gSubList;
    return number > 0 && number < static_cast<int>(rows.size()) ? &rows[number] : nullptr;
}

const XNameType* Entry(int id)
{
    const auto& entries = Resources().xNameList;
    return id >= 0 && id < static_cast<int>(entries.size()) && entries[id].id == id ? &entries[id] : nullptr;
}

std::string FromFirstLetter(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && !std::isalpha(static_cast<unsigned char>(text[i])))
        ++i;
    return text.substr(i);
}

// Exchange index of a shift atom among the first n exchange atoms, -1 when there is none.
int ExchangeIndexOf(const ExchangeType* exchange, int shiftIndex, int n)
{
    int heavy = 0;
    for (int i = 0; i < n && i < exchange->nAtoms(); ++i) {
        if (IsHydrogenAtom(exchange, i))
            continue;
        if (heavy++ == shiftIndex)
            return i;
    }
    return -1;
}

// An id for an added atom: the one its position suggests unless an atom already carries it.
int FreeId(const ExchangeType* exchange, int wanted)
{
    int highest = wanted - 1;
    bool taken = false;
    for (const auto& atom : exchange->a) {
        taken = taken || atom->id == wanted;
        highest = std::max(highest, atom->id);
    }
    return taken ? highest + 1 : wanted;
}

}  // namespace

int DetermineValency(int code)
{
    switch (code) {
    case 2:
    case 15:
    case 16:
    case 24:
    case 42:
    case 60:
        return 1;
    case 12:
    case 13:
    case 23:
        return 2;
    case 8:
    case 9:
    case 10:
    case 14:
    case 22:
        return 3;
    case 7:
    case 11:
    case 21:
        return 4;
    default:
        return 0;
    }
}

void GetErrorMessage(int code, std::string& message, int nucleus)
{
    const std::string suffix = nucleus == 1 ? "h1" : "c13";
    const std::string program = "Spinquill";
    std::string text;
    switch (code) {
    case 0:
        text = "";
        break;
    case 2:
        text = "Note that you can take the stereochemistry into account by drawing a cyclohexane ring in chair "
               "conformation";
        break;
    case 3:
        text = "Note that it was not possible to determine topological symmetry";
        break;
    case -1:
        text = "Not enough memory available to get clipboard data";
        break;
    case -2:
        text = "No molecule (connection table) found in the clipboard";
        break;
    case -3:
        text = "Error encountered while reading clipboard data";
        break;
    case -4:
        text = "Not enough memory available to read clipboard data";
        break;
    case -5:
        text = "Estimation not possible";
        break;
    case -6:
        text = "The file 'sub." + suffix + "' must be in the 'Spinquill' directory";
        break;
    case -7:
        text = "Probably byte alignment error -> byte alignment should be 1";
        break;
    case -8:
        text = "Not possible to read 'substrkey." + suffix + "'";
        break;
    case -9:
        text = "Error encountered while reading 'substrkey." + suffix + "'";
        break;
    case -10:
        text = "Not enough memory available";
        break;
    case -11:
        text = "Error: Internal array gSubList is too small";
        break;
    case -12:
        text = "The file 'inc." + suffix + "' must be in the 'Spinquill' directory";
        break;
    case -13:
        text = "Not enough memory to load 'increm." + suffix + "'";
        break;
    case -14:
        text = "Not possible to read 'incremkey." + suffix + "'";
        break;
    case -15:
        text = "Error encountered while reading 'increm." + suffix + "'";
        break;
    case -16:
        text = "Not enough memory to read 'increm." + suffix + "'";
        break;
    case -18:
        text = "Error in 'increm." + suffix + "': 2 increment columns needed with 'alpha'";
        break;
    case -19:
        text = "Not possible to create a result file";
        break;
    case -20:
        text = "Not possible to show the results with Zelvane";
        break;
    case -21:
        text = "Not possible to open the clipboard";
        break;
    case -22:
        text = "Not possible to show the results with NotePad";
        break;
    case -23:
        text = "Error encountered while reading 'inc." + suffix + "'";
        break;
    case -24:
        text = "Not possible to create a Preferences file";
        break;
    case -25:
        text = "Not possible to read the selected file";
        break;
    case -26:
        text = "Table of steric corrections is missing in the increment file";
        break;
    case -27:
        text = "Table of alpha corrections is missing in the increment file";
        break;
    case -28:
        text = "Table of gamma corrections is missing in the increment file";
        break;
    case -29:
        text = "Error encountered while reading 'sub." + suffix + "'";
        break;
    case -30:
        text = "Not possible to create the new file";
        break;
    case -31:
        text = "Number of increments per substituent exceed available space";
        break;
    case -32:
        text = "Number of double bonds exceed available space";
        break;
    case -33:
        text = "Fatal error in symmetry rearrangement";
        break;
    case -34:
        text = "Not possible to read input molecule";
        break;
    case -35:
        text = "Error encountered while reading molfile";
        break;
    case -36:
        text = "Charges other than '+1' and '-1' are not handled";
        break;
    case -37:
        text = "Error encountered while reading TGF file";
        break;
    case -38:
        text = "Only %i characters are allowed for atom labels";
        break;
    case -39:
        text = "Input file not found";
        break;
    case -40:
        text = "Not possible to determine topological symmetry";
        break;
    case -41:
        text = program + " can't handle this complex ring system in an appropriate way";
        break;
    case -50:
        text = "Parameter error";
        break;
    case -51:
        text = program + " cannot predict spectra for nuclei other than C13 and H1";
        break;
    case -52:
        text = "Not possible to read 'similkey." + suffix + "'";
        break;
    case -53:
        text = "Not possible to read 'couplkey." + suffix + "'";
        break;
    case -55:
        text = program + " cannot calculate shifts for structures containing atom lists";
        break;
    case -56:
        text = "Too many atoms";
        break;
    case -90:
        text = "System directory not found";
        break;
    case -91:
        text = "Buffer for system path is too small";
        break;
    case -94:
        text = "Not possible to save path in shift.ini";
        break;
    case -95:
        text = "No valid command line when starting " + program;
        break;
    case -100:
        text = " ";
        break;
    default:
        text = "System Error encountered: " + NumToStr(code);
        break;
    }
    if (text != " ")
        message = text;
}

std::string ShiftString(int value)
{
    if (Resources().currentSettings == 1)
        return NumToStr(value / 100.0, 3, 2);
    return NumToStr(value / 10.0, 4, 1);
}

int GetIndex(ExchangeType* exchange, int index)
{
    if (index < 0 || index >= exchange->nAtoms() || IsHydrogenAtom(exchange, index))
        return 3000;
    int hydrogens = 0;
    for (int i = 0; i < index; ++i)
        if (IsHydrogenAtom(exchange, i))
            ++hydrogens;
    return index - hydrogens;
}

int FindHost(ExchangeType* exchange, int hydrogen, int& host)
{
    // A hydrogen without a bond has no host.
    host = 3000;
    for (const auto& bond : exchange->b) {
        if (bond->atom1 == hydrogen)
            host = GetIndex(exchange, bond->atom2);
        else if (bond->atom2 == hydrogen)
            host = GetIndex(exchange, bond->atom1);
    }
    return host;
}

int GetPredictionQuality(NMRMolType* molecule, ProtonType* p, int atom)
{
    if (p->estimate > 4999)
        return 4;
    const SubListType* row = Row(p->increments[0].entryId);
    const int b = row && row->nMissing > 0 ? 2 : 0;
    const int c = p->missingAlpha > 0 ? 2 : b;
    const int quality = c | (p->missingBeta > 0 ? 1 : 0);
    const bool carbon = atom >= 0 && atom < molecule->nAtoms() && IsCarbonType(molecule->atoms[atom]->atomType);
    return carbon ? quality : 3;
}

void AssignPredictionQuality(NMRMolType* molecule, ExchangeType* exchange)
{
    int hydrogens = 0;
    for (int i = 0; i < exchange->nAtoms(); ++i) {
        AtomExchangeType& atom = *exchange->a[i];
        if (IsHydrogenAtom(exchange, i)) {
            ++hydrogens;
            int host = 3000;
            FindHost(exchange, i, host);
            if (host != 3000 && host < molecule->nAtoms() && molecule->atoms[host]->proton)
                atom.quality = GetPredictionQuality(molecule, molecule->atoms[host]->proton, host);
            continue;
        }
        const int k = i - hydrogens;
        if (k >= 0 && k < molecule->nAtoms()) {
            ProtonType* p = molecule->atoms[k]->proton;
            if (p && p->count != 0)
                atom.quality = GetPredictionQuality(molecule, p, k);
        }
    }
}

void ConvertProtocol(NMRMolType* molecule, ProtonType* p, std::string& protocol, bool& general)
{
    general = false;
    const int a = p->increments[0].entryId;
    if (a < 1) {
        if (p->estimate < 5000) {
            protocol = Format("%12s%6s%s", ShiftString(p->increments[1].value), " ", "basic value");
            general = true;
        } else if (p->atom >= 0 && p->atom < molecule->nAtoms() && IsCarbonType(molecule->atoms[p->atom]->atomType)) {
            protocol = Format("%12s%6s%s", "?  ", " ", "no substructure found");
        } else {
            protocol = Format("%12s%6s%s", "n.a.", " ", "not estimated");
        }
        return;
    }
    const SubListType* row = Row(a);
    const std::string rowName = row ? row->name : std::string("?");
    protocol = Format("%12s%6s%s", p->estimate < 5000 ? ShiftString(p->increments[0].value) : std::string("n.a."), " ",
                      rowName);
    int corrections = 0;
    for (int k = 1; k < 15 && p->increments[k].entryId != -1; ++k) {
        const IncType& increment = p->increments[k];
        const XNameType* entry = Entry(increment.entryId);
        std::string name = entry ? entry->text : std::string("?");
        if (entry && entry->assignment > 0 && entry->assignment != a) {
            const SubListType* other = Row(entry->assignment);
            if (other && FromFirstLetter(other->name) != FromFirstLetter(rowName))
                name += " from " + other->name;
        }
        if (name.find("general") != std::string::npos)
            general = true;
        if (name.find("correction") != std::string::npos) {
            if (increment.value < 5000)
                corrections += increment.value;
            continue;
        }
        protocol += Format("\n%29s%6s%s", increment.value > 4999 ? std::string("?  ") : ShiftString(increment.value),
                           " ", name);
    }
    if (corrections != 0 || general)
        protocol += Format("\n%29s%6sgeneral corrections", ShiftString(corrections), " ");
    const int missing = p->missingAlpha + (row ? row->nMissing : 0) + p->missingBeta;
    if (missing > 0 && !general) {
        char text[128];
        std::snprintf(text, sizeof text, "\n%35s-> %i increment(s) not found", " ", missing);
        protocol += text;
    }
}

void AddSimVector(NMRMolType* molecule, ExchangeType* exchange, int host, int hydrogen, ProtonType* p, int n)
{
    Spinquill::PredictionStages& stages = Spinquill::Stages();
    int hostIndex = -1;
    int hydrogens = 0;
    for (int i = 0; i < n && i < exchange->nAtoms(); ++i) {
        if (IsHydrogenAtom(exchange, i))
            ++hydrogens;
        if (i == host + hydrogens) {
            hostIndex = i;
            break;
        }
    }
    if (hostIndex < 0)
        hostIndex = host;
    if (hostIndex < 0 || hostIndex >= exchange->nAtoms())
        return;
    AtomExchangeType& hostAtom = *exchange->a[hostIndex];
    AtomExchangeType& hydrogenAtom = *exchange->a[hydrogen];
    std::string vector = hostAtom.simVector;
    const bool first = host >= 0 && host < molecule->nAtoms() && molecule->atoms[host]->proton == p;
    if (!first) {
        if (!stages.createReverseSimVector)
            Spinquill::StageMissing("The similarity correction");
        vector = stages.createReverseSimVector(vector);
    } else {
        if (!stages.diastereotopicSimVector || !stages.findExchangeHIndex || !stages.createReverseSimVector)
            Spinquill::StageMissing("The similarity correction");
        if (stages.diastereotopicSimVector(vector)) {
            const int firstHydrogen = stages.findExchangeHIndex(exchange, hostIndex);
            double sign = 1.0;
            if (hydrogenAtom.z < 0 || (hydrogenAtom.z == 0 && hydrogen != firstHydrogen)) {
                vector = stages.createReverseSimVector(vector);
                sign = -1.0;
            }
            hydrogenAtom.shift += sign * hostAtom.diaDelta;
        }
    }
    hydrogenAtom.simVector = vector;
}

void EstimateShifts(NMRMolType* molecule, ExchangeType* exchange)
{
    if (exchange->a.empty())
        throw -34;
    Spinquill::ResourceManager& resources = Resources();
    Spinquill::PredictionStages& stages = Spinquill::Stages();
    resources.currentSettings = exchange->nucleus;
    const bool proton = exchange->nucleus == 1;

    for (auto& pointer : exchange->a) {
        AtomExchangeType& atom = *pointer;
        if (atom.s == "L")
            throw -55;
        int labelHydrogens = 0;
        const int code = Convert_to_Symbol(atom.s.c_str(), &labelHydrogens);
        atom.atomicNumber = Convert_Symbol_to_TGF(code);
        if (code == 1)
            continue;
        NMRAtomType& target = *molecule->atoms[molecule->NewAtom()];
        target.atomType = code;
        target.hCount = labelHydrogens;
        if (code == kUnknownElement) {
            Report_Error("Unknown atom label '" + atom.s + "' encountered in molecule");
            throw -100;
        }
        if (code == 8 || code == 11 || code == 14)
            atom.charge = 1;
        else if (code == 9 || code == 12 || code == 15)
            atom.charge = -1;
        if (atom.charge == 1)
            target.atomType = (code == 7 || code == 8) ? 8
                : (code == 10 || code == 11)           ? 11
                : (code == 13 || code == 14)           ? 14
                                                       : 111;
        else if (atom.charge == -1)
            target.atomType = (code == 7 || code == 9) ? 9
                : (code == 10 || code == 12)           ? 12
                : (code == 13 || code == 15)           ? 15
                                                       : 111;
        else if (atom.charge != 0)
            target.atomType = 111;
        target.charge = atom.charge;
        target.x = atom.x;
        target.y = atom.y;
        target.z = atom.z;
    }
    if (molecule->atoms.empty())
        throw -5;

    ProtonType* lastRecord = nullptr;
    int k = 0;
    for (int j = 0; j < exchange->nAtoms() && k < molecule->nAtoms(); ++j) {
        if (IsHydrogenAtom(exchange, j))
            continue;
        NMRAtomType& atom = *molecule->atoms[k];
        double d = 0.0;
        for (const auto& bond : exchange->b) {
            if (bond->atom1 != j && bond->atom2 != j)
                continue;
            const int other = bond->atom1 == j ? bond->atom2 : bond->atom1;
            if (other < 0 || other >= exchange->nAtoms() || other == j)
                continue;
            if (IsHydrogenAtom(exchange, other)) {
                ++atom.hCount;
                continue;
            }
            atom.neighbors.push_back(GetIndex(exchange, other));
            atom.bondOrders.push_back(bond->type);
            // Aromatic bonds count one and a half; three of them (a fusion carbon of naphthalene)
            // fill a valence of four.
            if (bond->type > 3) {
                d += 1.5;
                if (d == 4.5)
                    d = 4.0;
            } else {
                d += bond->type;
            }
        }
        if (atom.atomType == 7)
            atom.hCount = 0;
        const AtomExchangeType& source = *exchange->a[j];
        if (source.valence != 0) {
            atom.hCount = static_cast<int>(source.valence - d);
        } else if (atom.hCount == 0) {
            const int valence = DetermineValency(atom.atomType);
            atom.hCount = valence == 0 ? 0 : static_cast<int>(valence - d);
            if (atom.hCount < 0 && (atom.atomType == 10 || atom.atomType == 22 || atom.atomType == 23))
                atom.hCount = 0;
        }
        if (atom.hCount < 0) {
            Report_Error("Found valence of " + Convert_Symbol(atom.atomType) + " is not supported");
            throw -100;
        }
        if ((proton && atom.hCount > 0) || (exchange->nucleus == 7 && IsCarbonType(atom.atomType))) {
            lastRecord = resources.NewProton(lastRecord, false);
            lastRecord->atom = k;
            lastRecord->count = 1;
            atom.proton = lastRecord;
        }
        ++k;
    }

    molecule->ConvertNitro();
    molecule->SortAtomNeighbors();
    resources.LoadStuff(resources.dataFolder, exchange->nucleus);
    ClassifyMolecule(molecule);

    for (auto& bond : exchange->b) {
        if (bond->atom1 < 0 || bond->atom1 >= exchange->nAtoms() || bond->atom2 < 0 ||
            bond->atom2 >= exchange->nAtoms())
            continue;
        int i1 = GetIndex(exchange, bond->atom1);
        int i2 = GetIndex(exchange, bond->atom2);
        if ((bond->draw == 1 || bond->draw == 6) &&
            (i1 == 3000 || (i2 != 3000 && molecule->atoms[i1]->ringCount == 0 && molecule->atoms[i2]->ringCount > 0))) {
            std::swap(bond->atom1, bond->atom2);
            i2 = i1;
        }
        if (bond->draw == 6)
            exchange->a[bond->atom2]->z = -1.0;
        else if (bond->draw == 1)
            exchange->a[bond->atom2]->z = 1.0;
        if (i2 != 3000)
            molecule->atoms[i2]->z = exchange->a[bond->atom2]->z;
    }

    AssignSubstructures(molecule);

    int status = 0;
    try {
        SymmetryCorrections(molecule);
        // A proton estimated from the cyclohexane table could take its axial or equatorial place
        // into account if the ring were drawn as a chair: status 2 tells the user so.
        if (proton)
            for (ProtonType* p = resources.protonList; p; p = p->nextProton) {
                const SubListType* row = p->increments[0].entryId > 0 ? Row(p->increments[0].entryId) : nullptr;
                if (row && row->name == "cyclohexane") {
                    status = 2;
                    break;
                }
            }
    } catch (int) {
        status = 0;
    }

    if (!stages.similarityVectors || !stages.similarityCorrections)
        Spinquill::StageMissing("The similarity correction");
    stages.similarityVectors(molecule, exchange);
    stages.similarityCorrections(molecule, exchange);
    exchange->status = status;

    for (ProtonType* p = resources.protonList; p; p = p->nextProton) {
        const bool valid = p->atom >= 0 && p->atom < molecule->nAtoms();
        p->count = (HasPosition(p) || !proton) ? 1 : valid ? molecule->atoms[p->atom]->hCount : 0;
    }

    const int n = exchange->nAtoms();
    if (proton) {
        for (int i = 0; i < n; ++i) {
            if (!IsHydrogenAtom(exchange, i))
                continue;
            int h = 3000;
            FindHost(exchange, i, h);
            if (h == 3000 || h >= molecule->nAtoms() || !molecule->atoms[h]->proton)
                continue;
            ProtonType* record = molecule->atoms[h]->proton;
            AtomExchangeType& hydrogen = *exchange->a[i];
            ProtonType* second = record->nextProton;
            if (HasPosition(record) && molecule->atoms[h]->hCount > 1 && second && second->atom == record->atom) {
                auto distance = [&](const ProtonType* q) {
                    return std::hypot(q->position[0] - hydrogen.x, q->position[1] - hydrogen.y);
                };
                if (distance(second) <= distance(record))
                    record = second;
            }
            hydrogen.shift = record->estimate / 100.0;
            hydrogen.quality = GetPredictionQuality(molecule, record, h);
            hydrogen.nNuclei = 1;
            hydrogen.atomicNumber = 1;
            hydrogen.simLevel = hydrogen.neighbors.empty() ? -1 : exchange->a[hydrogen.neighbors.front()]->simLevel;
            bool general = false;
            ConvertProtocol(molecule, record, hydrogen.protocol, general);
            if (general)
                hydrogen.quality = 0;
            --record->count;
            AddSimVector(molecule, exchange, h, i, record, n);
        }
    }

    k = 0;
    for (int e = 0; e < n && k < molecule->nAtoms(); ++e) {
        if (IsHydrogenAtom(exchange, e))
            continue;
        AtomExchangeType& atom = *exchange->a[e];
        NMRAtomType& shiftAtom = *molecule->atoms[k];
        atom.nH = shiftAtom.hCount;
        atom.symClass = shiftAtom.symClass;
        if (!(atom.s == "C" && atom.charge == 0 && molecule->nAtoms() > 1)) {
            std::string label = atom.s;
            if (atom.nH > 0)
                label += "H";
            if (atom.nH > 1)
                label += std::to_string(atom.nH);
            if (std::abs(atom.charge) > 1)
                label += std::to_string(std::abs(atom.charge));
            if (atom.charge > 0)
                label += "+";
            else if (atom.charge < 0)
                label += "-";
            atom.s = label;
        }
        ProtonType* p = shiftAtom.proton;
        if (p && p->count != 0 && !HasPosition(p)) {
            atom.shift = proton ? p->estimate / 100.0 : p->estimate / 10.0;
            atom.quality = GetPredictionQuality(molecule, p, k);
            atom.nNuclei = p->count;
            atom.nH = shiftAtom.hCount;
            bool general = false;
            ConvertProtocol(molecule, p, atom.protocol, general);
            if (general)
                atom.quality = 0;
        }
        ++k;
    }

    if (proton) {
        // Each added hydrogen comes with its bond to the host, so no bond points past the atoms.
        for (ProtonType* p = resources.protonList; p; p = p->nextProton) {
            if (!HasPosition(p) || p->count == 0)
                continue;
            const int hostIndex = ExchangeIndexOf(exchange, p->atom, n);
            if (hostIndex < 0)
                continue;
            const int index = exchange->NewAtom();
            AtomExchangeType& hydrogen = *exchange->a[index];
            hydrogen.id = FreeId(exchange, index + 1);
            hydrogen.s = "H";
            hydrogen.x = p->position[0];
            hydrogen.y = p->position[1];
            hydrogen.z = 0.0;
            hydrogen.atomicNumber = 1;
            hydrogen.shift = p->estimate / 100.0;
            hydrogen.quality = GetPredictionQuality(molecule, p, p->atom);
            hydrogen.nNuclei = 1;
            hydrogen.simLevel = exchange->a[hostIndex]->simLevel;
            bool general = false;
            ConvertProtocol(molecule, p, hydrogen.protocol, general);
            if (general)
                hydrogen.quality = 0;
            AddSimVector(molecule, exchange, p->atom, index, p, n);
            BondExchangeType& bond = *exchange->b[exchange->NewBond()];
            bond.atom1 = index;
            bond.atom2 = hostIndex;
            bond.type = 1;
            bond.draw = 0;
            bond.id1 = hydrogen.id;
            bond.id2 = exchange->a[hostIndex]->id;
        }
    }

    if (exchange->status != 0)
        GetErrorMessage(exchange->status, exchange->errMssg, exchange->nucleus);
    else
        exchange->errMssg = "Prediction finished";
}
