#pragma once
// Helpers of the CIP descriptor tests: the perceptions a calculation needs, the committed
// drawings with the reference labels, and descriptor names.

#include "vrJsonMolecule.h"
#include "vrStereoCIP.h"
#include "vrSymmetryTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

// The letter of a descriptor ("R", "S", "r", "s", "E", "Z") or "" for anything else.
inline std::string AtomLabel(vrCIPAtomType d)
{
    static const char* const names[] = {"", "", "R", "S", "r", "s", "", ""};
    return d >= 0 && d < 8 ? names[d] : "?";
}

inline std::string BondLabel(vrCIPBondType d)
{
    return d == vrCIPBondTypes::E ? "E" : d == vrCIPBondTypes::Z || d == vrCIPBondTypes::SmallRingCis ? "Z" : "";
}

// A drawing of the committed fixtures: coordinates and drawn marks as recorded.
inline std::unique_ptr<vrMolecule> DrawingFromJson(const nlohmann::json& record)
{
    std::unique_ptr<vrMolecule> mol = MoleculeFromJson(record);
    int i = 0;
    for (const auto& b : record.at("bonds"))
        mol->GetBond(i++)->SetGStereo(b.value("drawn", 0));
    mol->Modified();
    return mol;
}

inline nlohmann::json LoadFixture(const std::string& name)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + name);
    if (!in)
        throw std::runtime_error("cannot open " + name);
    return nlohmann::json::parse(in);
}

// The calculation the editor's CIP display makes: unspecified units analysed when some bond
// carries a drawn stereo mark, every item computed.
inline std::unique_ptr<vrStereoCIP> EditorCIP(const vrMolecule& mol)
{
    bool marked = false;
    for (int b = 0; b < mol.GetNB(); ++b)
        marked = marked || (mol.GetBond(b)->GetGStereo() >= 1 && mol.GetBond(b)->GetGStereo() <= 7);
    return std::make_unique<vrStereoCIP>(mol, marked ? vrStereoCIP::kUnspecifiedToo : vrStereoCIP::kSpecifiedOnly,
                                         false, false, true);
}

// Labels of every atom and bond that has a real descriptor, keyed by index.
struct CIPLabels {
    std::map<int, std::string> atoms;
    std::map<int, std::string> bonds;
    bool operator==(const CIPLabels&) const = default;
};

inline CIPLabels LabelsOf(vrStereoCIP& cip, const vrMolecule& mol)
{
    CIPLabels labels;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const std::string l = AtomLabel(cip.GetAtomStereo(a, true)); !l.empty())
            labels.atoms[a] = l;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const std::string l = BondLabel(cip.GetBondStereo(b, true)); !l.empty())
            labels.bonds[b] = l;
    return labels;
}

inline CIPLabels ReferenceLabels(const nlohmann::json& labels)
{
    CIPLabels out;
    for (const auto& [k, v] : labels.at("atoms").items())
        out.atoms[std::stoi(k)] = v.get<std::string>();
    for (const auto& [k, v] : labels.at("bonds").items())
        out.bonds[std::stoi(k)] = v.get<std::string>();
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const CIPLabels& l)
{
    os << "atoms {";
    for (const auto& [k, v] : l.atoms)
        os << " " << k << ":" << v;
    os << " } bonds {";
    for (const auto& [k, v] : l.bonds)
        os << " " << k << ":" << v;
    return os << " }";
}

// A drawing of a committed fixture file, by name.
inline std::unique_ptr<vrMolecule> FixtureDrawing(const std::string& file, const std::string& name)
{
    static std::map<std::string, nlohmann::json> loaded;
    if (!loaded.count(file))
        loaded[file] = LoadFixture(file);
    for (const auto& record : loaded[file])
        if (record.at("name") == name)
            return DrawingFromJson(record);
    throw std::runtime_error("no drawing " + name + " in " + file);
}

inline std::unique_ptr<vrMolecule> CaseDrawing(const std::string& name)
{
    return FixtureDrawing("cip_cases.json", name);
}

inline std::unique_ptr<vrMolecule> ListDrawing(const std::string& name)
{
    return FixtureDrawing("cip_smiles.json", name);
}
