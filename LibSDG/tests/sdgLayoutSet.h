#pragma once
// The layout gate's molecule set (LibSDG/tests/data/layout_set.json, written by
// tools/fixtures/make_layout_fixtures.py): the MDL records with hydrogens removed and their
// source coordinates and marks, the hard set given as SMILES, and for every molecule the
// reference toolkit's default depiction (coordinates and marks) of the same atoms and bonds.

#include "vrAdj.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct LayoutRecord {
    std::string name;
    std::string subset;  // "cdk2", "first_200" or "hard"
    std::unique_ptr<vrMolecule> input;
    std::unique_ptr<vrMolecule> reference;
};

// A drawn code of the fixture (1 wedge, 2 hash with the narrow end at narrow, 3 wavy) on a bond.
inline void SetLayoutMark(vrMolecule& mol, int bond, int code, int narrow)
{
    if (code == 1)
        mol.GetBond(bond)->SetGStereo(vrGStereo::Up, narrow);
    else if (code == 2)
        mol.GetBond(bond)->SetGStereo(vrGStereo::Down, narrow);
    else if (code == 3)
        mol.GetBond(bond)->SetGStereo(vrGStereo::Either);
}

// An atom index of the fixture; one outside the molecule is a broken fixture.
inline int AtomOfLayoutRecord(const vrMolecule& mol, const nlohmann::json& index, const std::string& name)
{
    const int atom = index.get<int>();
    if (atom < 0 || atom >= mol.GetNA())
        throw std::out_of_range("atom index " + std::to_string(atom) + " outside " + name);
    return atom;
}

// Throws on a fixture that lacks a field or names an atom it does not hold.
inline std::vector<LayoutRecord> LoadLayoutSet(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    const nlohmann::json records = nlohmann::json::parse(in);
    std::vector<LayoutRecord> out;
    for (const auto& r : records) {
        LayoutRecord rec;
        rec.name = r.at("name").get<std::string>();
        rec.subset = r.at("subset").get<std::string>();
        if (r.contains("smiles")) {
            vrErr* errors = nullptr;
            std::unique_ptr<vrMoleculeOrReaction> s(
                vrSmilesToMol(r.at("smiles").get<std::string>(), 0, nullptr, nullptr, &errors));
            delete errors;
            if (!s || s->IsRxn())
                throw std::runtime_error("unreadable SMILES for " + rec.name);
            rec.input.reset(static_cast<vrMolecule*>(s.release()));
        } else {
            rec.input = std::make_unique<vrMolecule>();
            for (const auto& a : r.at("atoms")) {
                vrAtom* atom = vrMolecule::MakeAtom(a.at(0).get<int>(), a.at(2).get<double>(), a.at(3).get<double>(),
                                                    a.at(4).get<double>());
                atom->SetCharge(a.at(1).get<int>());
                rec.input->AddAtom(atom);
            }
            for (const auto& b : r.at("bonds")) {
                const int from = AtomOfLayoutRecord(*rec.input, b.at(0), rec.name);
                const int to = AtomOfLayoutRecord(*rec.input, b.at(1), rec.name);
                const int order = b.at(2).get<int>();
                const int bond = rec.input->AddBond(
                    vrMolecule::MakeBond(from, to, order == 4 ? vrBondCodes::Deloc : static_cast<vrBondCode>(order)));
                SetLayoutMark(*rec.input, bond, b.at(3).get<int>(), from);
            }
            rec.input->Modified();
        }
        // The reference drawing: the input's atoms and bonds at the stored positions and marks,
        // with no stored codes.
        rec.reference = std::make_unique<vrMolecule>(*rec.input);
        vrMolecule& ref = *rec.reference;
        const auto& depiction = r.at("ref");
        for (int a = 0; a < ref.GetNA(); ++a) {
            ref.GetAtom(a)->GetPos() = vrPoint3D(depiction.at("x").at(static_cast<size_t>(a)).get<double>(),
                                                 depiction.at("y").at(static_cast<size_t>(a)).get<double>(), 0.0);
            ref.GetAtom(a)->GetFlags().SetStereoNG(0);
        }
        for (int b = 0; b < ref.GetNB(); ++b) {
            ref.GetBond(b)->SetGStereo(vrGStereo::NoStereo);
            ref.GetBond(b)->GetFlags().SetStereoNG(0);
        }
        for (const auto& d : depiction.at("drawn")) {
            const int from = AtomOfLayoutRecord(ref, d.at(0), rec.name);
            const int b = ref.GetAdjInfo()->FindBond(from, AtomOfLayoutRecord(ref, d.at(1), rec.name));
            if (b >= 0)
                SetLayoutMark(ref, b, d.at(2).get<int>(), from);
        }
        ref.Modified();
        out.push_back(std::move(rec));
    }
    return out;
}
