#pragma once
// A page of real atoms and bonds with the element table loaded, labels that parse by script,
// rings, symbols and the charge bookkeeping a test writes: for the atom-bond table, the
// analyzer, the graphic checks and deletion.

#include "AtomTestKit.h"

#include "MoleculeAnalyzer.h"

#include "compatResources.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace testbed {

struct ChemistryTest : AtomPageTest {
    ChemistryTest()
    {
        // The chemical warnings are numbered strings of the application's resource file.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        ResetElementsTableTimeForTesting();
        CheckElementsTable();
    }

    TestChargeEffects& Charges() { return *services.tools->charges; }
    ZvSelection& All() { return page.AllObjects(); }

    // A label that parses to the scripted structure.
    TestText& Scripted(ZVAtom* atom, const std::string& text, ScriptedStructure structure)
    {
        services.labels->scripts[text] = std::move(structure);
        TestText& label = Label(atom, text);
        label.labelAtom = atom;
        return label;
    }
    // One element, cleanly parsed (class 1).
    static ScriptedStructure Element(int element, const std::string& symbol, int hydrogens = 0)
    {
        LabelAtomEntry entry;
        entry.element = element;
        entry.hydrogens = hydrogens;
        entry.symbol = symbol;
        ScriptedStructure s;
        s.atoms = {entry};
        s.classification = 1;
        s.result = 0;
        return s;
    }
    // Atoms on a circle round (cx, cy), bonded in a ring.
    std::vector<ZVAtom*> Ring(int n, double cx = 200, double cy = 200, double radius = 30)
    {
        std::vector<ZVAtom*> atoms;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * std::numbers::pi * i / n;
            atoms.push_back(AtomAt(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
        }
        for (int i = 0; i < n; ++i)
            ringBonds.insert(Bond(atoms[static_cast<std::size_t>(i)], atoms[static_cast<std::size_t>((i + 1) % n)]));
        return atoms;
    }
    // A ring circle that marks the ring's bonds aromatic (and the selection's aromatic set).
    ZVObject* Circle(double cx = 200, double cy = 200, double radius = 25)
    {
        auto* circle = static_cast<TestGraphicOf<ZVGraphicEllipse>*>(page.MakeZVEllipse(-1));
        circle->bounds = {cy - radius, cx - radius, cy + radius, cx + radius};
        services.factories->ringBonds[circle] = ringBonds;
        services.selections->aromaticBonds.insert(ringBonds.begin(), ringBonds.end());
        return circle;
    }
    // A symbol of a kind made as a plain symbol (the relative-stereo marks have a class of their
    // own).
    TestSymbol* Symbol(ZVXSymbolType kind, double x, double y, double size = 4)
    {
        auto* symbol = dynamic_cast<TestSymbol*>(page.MakeZVSymbol(kind, -1));
        if (symbol == nullptr)
            throw std::logic_error("not a plain symbol kind");
        symbol->bounds = {y - size, x - size, y + size, x + size};
        symbol->position = ZVObject::Point(x, y, 0);
        return symbol;
    }
    std::vector<std::int32_t> Kinds(const MoleculeAnalyzer& analyzer)
    {
        std::vector<std::int32_t> kinds;
        for (int i = 0; i < analyzer.CountErrors(); ++i)
            kinds.push_back(analyzer.GetError(i).kind);
        return kinds;
    }

    ZVObjectSet<ZVBond*> ringBonds;
};

}  // namespace testbed
