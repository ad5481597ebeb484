#pragma once
// What the layout tests share: the core started as a program starts it, the slots a test
// replaces put back afterwards, the debug word and the tick count restored, vrOut captured,
// molecules read from SMILES or drawn by hand, atom points and perceived stereo codes, and a
// layout state prepared as the driver prepares it.

#include "sdg.h"
#include "sdgCleanUp.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"
#include "vrStereo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

template <class Slot>
class SdgServiceGuard {
public:
    explicit SdgServiceGuard(Slot& slot)
        : m_slot(slot)
        , m_previous(slot.Install(nullptr))
    {
    }
    ~SdgServiceGuard() { m_slot.Install(std::move(m_previous)); }
    SdgServiceGuard(const SdgServiceGuard&) = delete;
    SdgServiceGuard& operator=(const SdgServiceGuard&) = delete;

private:
    Slot& m_slot;
    typename Slot::Factory m_previous;
};

// Sends vrOut into a string for the life of the object.
class SdgCaptureOut {
public:
    SdgCaptureOut() { vrOut.Init(&m_buffer); }
    ~SdgCaptureOut() { vrOut.Init(std::clog.rdbuf()); }
    std::string Text() const { return m_buffer.str(); }

private:
    std::stringbuf m_buffer;
};

struct DrawnAtom {
    int element;
    double x;
    double y;
};

struct DrawnBond {
    int a;
    int b;
    int order = 1;
};

// An atom's position in the plane.
inline vrPoint2D SdgAtomPoint(const vrMolecule& mol, int atom)
{
    return {mol.GetAtom(atom)->GetPos().x, mol.GetAtom(atom)->GetPos().y};
}

// The configuration codes that the stereo perception gives every atom and bond.
struct SdgStereoCodes {
    std::vector<int> atoms;
    std::vector<int> bonds;
    // Some atom or bond has a defined configuration (code 1 or 2).
    bool Any() const
    {
        const auto defined = [](int c) { return c == 1 || c == 2; };
        return std::any_of(atoms.begin(), atoms.end(), defined) || std::any_of(bonds.begin(), bonds.end(), defined);
    }
};

inline SdgStereoCodes SdgPerceivedCodes(vrMolecule& mol)
{
    const vrStereo* stereo = mol.GetStereo();
    SdgStereoCodes c;
    for (int a = 0; a < mol.GetNA(); ++a)
        c.atoms.push_back(stereo->Atoms().GetCode(a));
    for (int b = 0; b < mol.GetNB(); ++b)
        c.bonds.push_back(stereo->Bonds().GetCode(b));
    return c;
}

class SdgTest : public ::testing::Test {
protected:
    SdgTest()
    {
        vrEnsureElementTable();
        m_formula = vrMoleculeOrReaction::InstallFormulaBuilder(nullptr);
        vrInstallCoreServices();  // the trace's molecule dumps show formulas too
    }
    ~SdgTest() override
    {
        vrMoleculeOrReaction::InstallFormulaBuilder(std::move(m_formula));
        SDG::s_dbgFlags = m_debugWord;
        compat::SetTickCountForTesting(std::nullopt);
    }

    // A molecule from SMILES (no coordinates: every atom at the origin).
    static std::unique_ptr<vrMolecule> Smiles(const std::string& text)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
        const std::string message = errors ? errors->GetText() : "";
        delete errors;
        if (!s || s->IsRxn()) {
            ADD_FAILURE() << text << " gave no molecule: " << message;
            return std::make_unique<vrMolecule>();
        }
        return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
    }

    static std::unique_ptr<vrMolecule> Drawn(std::initializer_list<DrawnAtom> atoms,
                                             std::initializer_list<DrawnBond> bonds)
    {
        auto mol = std::make_unique<vrMolecule>();
        for (const DrawnAtom& a : atoms)
            mol->AddAtom(vrMolecule::MakeAtom(a.element, a.x, a.y, 0.0));
        for (const DrawnBond& b : bonds)
            mol->AddBond(vrMolecule::MakeBond(b.a, b.b, b.order));
        mol->Modified();
        return mol;
    }

    // Places the atoms in order at the points (the rest stay where they are).
    static void Place(vrMolecule& mol, const std::vector<vrPoint2D>& points)
    {
        for (size_t i = 0; i < points.size(); ++i) {
            vrPoint3D& p = mol.GetAtom(static_cast<int>(i))->GetPos();
            p.x = points[i].x;
            p.y = points[i].y;
        }
        mol.OnChangeCoords();
    }

    // n points of a regular polygon of unit sides, counter-clockwise, centred on the centre.
    static std::vector<vrPoint2D> Polygon(int n, vrPoint2D centre = {}, double side = 1.0, double turn = 0.0)
    {
        const double radius = side / (2.0 * std::sin(std::numbers::pi / n));
        std::vector<vrPoint2D> points;
        for (int k = 0; k < n; ++k) {
            const double t = turn + 2.0 * std::numbers::pi * k / n;
            points.emplace_back(centre.x + radius * std::cos(t), centre.y + radius * std::sin(t));
        }
        return points;
    }

    // A zig-zag of n points, bonds of unit length at 120 degrees, starting at the origin.
    static std::vector<vrPoint2D> ZigZag(int n)
    {
        std::vector<vrPoint2D> points;
        for (int k = 0; k < n; ++k)
            points.emplace_back(k * std::sqrt(3.0) / 2.0, k % 2 ? 0.5 : 0.0);
        return points;
    }

    static vrSet Members(int size, std::initializer_list<int> members)
    {
        vrSet s(size);
        for (int m : members)
            s.SetMem(m);
        return s;
    }

    static std::vector<vrPoint2D> Coordinates(const vrMolecule& mol)
    {
        std::vector<vrPoint2D> out;
        for (int a = 0; a < mol.GetNA(); ++a)
            out.push_back(SdgAtomPoint(mol, a));
        return out;
    }

    // A layout state built and prepared as the driver does before the fragments (no time limit).
    std::unique_ptr<SDG> Prepared(vrMolecule& mol, unsigned mode, const vrSet* atoms = nullptr,
                                  const vrSet* bonds = nullptr, double bondLength = 0.0, SdgStyles* styles = nullptr)
    {
        mol.GetStereo();
        SDG::AddCompositeRings(*mol.GetRingInfo(0));
        auto sdg = std::make_unique<SDG>(mol, mode, atoms, bonds, bondLength, &m_unlimited);
        sdg->ReadAuxData(styles);
        sdg->FindMetalFusions();
        sdg->CheckIncomingStereochemistry();
        sdg->Initialize();
        return sdg;
    }

    qkTimeout m_unlimited{0, false};

private:
    uint16_t m_debugWord = SDG::s_dbgFlags;
    vrMoleculeOrReaction::FormulaBuilder m_formula;
    SdgServiceGuard<std::remove_reference_t<decltype(vrServices::Rings())>> m_rings{vrServices::Rings()};
    SdgServiceGuard<std::remove_reference_t<decltype(vrServices::Aromaticity())>> m_aromaticity{
        vrServices::Aromaticity()};
    SdgServiceGuard<std::remove_reference_t<decltype(vrServices::GraphicalStereo())>> m_drawn{
        vrServices::GraphicalStereo()};
    SdgServiceGuard<std::remove_reference_t<decltype(vrServices::Symmetry())>> m_symmetry{vrServices::Symmetry()};
    SdgServiceGuard<std::remove_reference_t<decltype(vrServices::Stereo())>> m_stereo{vrServices::Stereo()};
};
