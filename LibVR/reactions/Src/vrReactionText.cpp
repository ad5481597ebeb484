// Texts of a reaction: the diagnostic dump, the schematic, reaction SMILES and the formula line.

#include "vrReaction.h"

#include "qkStringUtils.h"
#include "vrFormula.h"
#include "vrOutput.h"
#include "vrServices.h"
#include "vrStrDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <set>

namespace {

// Pads on the left to two places, so 7 gives " 7", but never cuts: 123 comes out as "123" and
// widens its column. The buffer has room for any 32-bit value with its sign.
std::string Format2d(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2d", value);
    return buffer;
}

std::string Format3d(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", value);
    return buffer;
}

// A null unit and a unit without content are treated alike, so callers need not tell them apart.
bool Present(const vrReactionUnit* unit) { return unit && !unit->IsEmpty(); }

// One component's label in the schematic: a letter, or its index with its roles.
void AppendComponentTypeString(const vrReaction& rxn, const vrMolecule* mol, std::string& out, char& letter,
                               bool numbered, bool above, bool below)
{
    // The letter is taken by reference and moves on with each call, which gives every component of
    // the line its own. Role and arrow position are shown only in the numbered form.
    if (!numbered) {
        out += letter++;
        return;
    }
    // The third component as a pure reactant reads "2[R]"; one above the arrow that is neither
    // reactant nor product reads "1[(a)]" if its index is 1.
    out += std::to_string(rxn.ComponentIndex(mol)) + "[";
    const bool reactant = rxn.IsReactant(mol);
    const bool product = rxn.IsProduct(mol);
    if (reactant && !product)
        out += "R";
    else if (product && !reactant)
        out += "P";
    else if (product && reactant)
        out += "rp";
    if (above)
        out += "(a)";
    if (below)
        out += "(b)";
    out += "]";
}

using MapNumbers = std::map<const vrMolecule*, std::vector<int>>;

// The SMILES of every molecule of the unit, non-empty ones joined by "."; each is recorded as
// used.
std::string GetSmilesForUnit(const vrReactionUnit* unit, const MapNumbers& numbers, std::set<const vrMolecule*>& used,
                             unsigned flags)
{
    std::string out;
    if (!unit)
        return out;
    for (const vrMolecule* mol : unit->GetMolecules()) {
        if (!mol)
            continue;
        // Recorded before the text is known. A molecule with an empty text thus counts as used and
        // is not tried again among the leftovers in GetSMILES.
        used.insert(mol);
        // at() throws for a molecule that has no entry in the numbers; GetSMILES catches that and
        // reports it as an error.
        const std::string smiles = vrServices::MappedSmiles()(*mol, numbers.at(mol), flags);
        if (smiles.empty())
            continue;
        if (!out.empty())
            out += ".";
        out += smiles;
    }
    return out;
}

// A formula without atoms and labelled entries, whatever its charge and radicals.
bool HasNoEntries(const vrFormula& f)
{
    // Entries with a count of 0 are treated as absent, and maps without entries pass as well, so
    // the result does not depend on whether used-up entries are still listed.
    const auto zero = [](const auto& entry) { return entry.second == 0; };
    return std::all_of(f.GetElementCounts().begin(), f.GetElementCounts().end(), zero) &&
        std::all_of(f.GetLabelCounts().begin(), f.GetLabelCounts().end(), zero);
}

}  // namespace

// Every arrow ends in a blank, so the next formula can follow directly. A null step gives the
// plain arrow, and symbolic has an effect on that one only.
std::string GetArrowString(const vrReactionStep* step, bool symbolic)
{
    const bool equilibrium = step && step->IsEquilibrium();
    const bool noGo = step && step->IsNoGo();
    if (equilibrium && noGo)
        return "<=X=> ";
    if (equilibrium)
        return "<=> ";
    if (noGo)
        return "-X-> ";
    return symbolic ? "\xC2\xAE " : "-> ";
}

// ---------------------------------------------------------------------------------------------
// Schematic

std::string vrReaction::Schematic(bool numbered) const
{
    // A reaction that cannot be written as one line gets a fixed sentence instead. The more
    // specific causes are tested first, and the general one remains for when none of them fits.
    if (!IsLinearReaction()) {
        if (IsCyclicReaction())
            return "Cyclic Reaction";
        if (IsBranchedReaction())
            return "Branched Reaction";
        for (const auto& step : m_steps)
            if (const vrReactionUnit* products = step->GetProducts())
                for (const vrMolecule* mol : products->GetMolecules())
                    if (step->IsReactant(mol))
                        return "Corrupt Reaction (same component as a reactant and a product of a single step)";
        return "Non-linear Reaction";
    }
    std::string text;
    // Declared outside the loop over the steps, so lettering runs on through the whole line
    // instead of starting again at each arrow.
    char letter = 'A';
    for (const auto& step : m_steps) {
        // The plus sign separates the components of one step. Reset here, it keeps the first
        // component after an arrow from getting one.
        bool first = true;
        for (const vrReactionUnit* unit :
             {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()}) {
            if (!unit)
                continue;
            for (const vrMolecule* mol : unit->GetMolecules()) {
                if (!text.empty())
                    text += ' ';
                if (!first)
                    text += "+ ";
                first = false;
                AppendComponentTypeString(*this, mol, text, letter, numbered, unit == step->GetMoleculesAboveArrow(),
                                          unit == step->GetMoleculesBelowArrow());
            }
        }
        if (!text.empty())
            text += ' ';
        // The products of a middle step are not written, because in a linear reaction they come up
        // as reactants of the next step. Two steps give "A + B ->" and then "A + B -> C ->", and
        // the last products complete it to "A + B -> C -> D".
        text += "->";
    }
    if (!m_steps.empty())
        if (const vrReactionUnit* products = m_steps.back()->GetProducts(); Present(products)) {
            bool first = true;
            for (const vrMolecule* mol : products->GetMolecules()) {
                if (!first)
                    text += "+";
                first = false;
                text += ' ';
                AppendComponentTypeString(*this, mol, text, letter, numbered, false, false);
            }
        }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Reaction SMILES

std::string vrReaction::GetSMILES(unsigned options, vrErr** errors) const
{
    // Without steps there are no roles to sort components into, so the text is that of an empty
    // reaction even if components exist.
    if (m_steps.empty())
        return ">>";
    try {
        // One number per atom of every component, with -1 for atoms that have none. The vectors
        // are made at full length first, since the lookup below hands out pointers into them.
        MapNumbers numbers;
        for (const auto& mol : m_components)
            numbers[mol.get()].assign(static_cast<size_t>(mol->GetNA()), -1);
        // Gives null for an atom outside the components or with an index out of range, so that
        // stray map entries are passed over.
        const auto number = [&](const vrComponentAtom& a) -> int* {
            const auto it = numbers.find(a.m_mol);
            if (it == numbers.end() || a.m_index < 0 || a.m_index >= static_cast<int>(it->second.size()))
                return nullptr;
            return &it->second[static_cast<size_t>(a.m_index)];
        };
        // Numbers follow component positions, not addresses, so the text is the same every run.
        std::map<vrComponentAtomByIndex, const AtomMap::value_type*> ordered;
        for (const auto& entry : m_atomMap)
            ordered.emplace(vrComponentAtomByIndex{ComponentIndex(entry.first.m_mol), entry.first.m_index}, &entry);
        int counter = 1;
        for (const auto& [position, entry] : ordered) {
            const vrComponentAtom& a = entry->first;
            int* own = number(a);
            // An atom that got its number as the partner of an earlier one is done; going on would
            // give the same group a second number.
            if (!own || *own != -1)
                continue;
            bool any = false;
            // The entry's own atom is not counted as a partner. With a mapped to b, b to a, and c
            // only to itself, a and b both get 1, b is then skipped, and c stays at -1 without
            // using up the 2.
            for (const vrComponentAtom& t : entry->second)
                if (!(t == a) && number(t)) {
                    *number(t) = counter;
                    any = true;
                }
            if (any)
                *own = counter++;
        }

        std::set<const vrMolecule*> used;
        // Roles come from the first step only. Components that appear in later steps alone are
        // picked up as leftovers and join the products: A to B to C is written as "A>>B.C".
        const vrReactionStep& step = *m_steps.front();
        const std::string reactants = GetSmilesForUnit(step.GetReactants(), numbers, used, options);
        const std::string above = GetSmilesForUnit(step.GetMoleculesAboveArrow(), numbers, used, options);
        const std::string below = GetSmilesForUnit(step.GetMoleculesBelowArrow(), numbers, used, options);
        std::string products = GetSmilesForUnit(step.GetProducts(), numbers, used, options);
        for (const auto& mol : m_components) {
            if (used.count(mol.get()))
                continue;
            const std::string smiles = vrServices::MappedSmiles()(*mol, numbers.at(mol.get()), options);
            if (smiles.empty())
                continue;
            if (!products.empty())
                products += ".";
            products += smiles;
        }
        // Molecules above and below the arrow share the middle field, with a dot only if both have
        // text. Reactant "CO", "O" above and product "C=O" give "CO>O>C=O".
        return reactants + ">" + above + (!above.empty() && !below.empty() ? "." : "") + below + ">" + products;
    } catch (const std::exception& e) {
        // The writer's text may quote outside data: it is an argument, never a format.
        SetFRE(errors, std::string(e.what()));
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        SetFRE(errors, new vrErr("Unknown smiles error"));
    }
    // Reached only after an exception. The empty text sets a failure apart from an empty reaction,
    // which gives ">>".
    return std::string();
}

// ---------------------------------------------------------------------------------------------
// Formula line

std::string vrReaction::GetFormulaString(bool showDiffs, std::vector<unsigned char>* styles, bool option1,
                                         bool option2) const
{
    const vrFormula* total = GetFormula(option1, option2);
    if (!IsLinearReaction()) {
        // The total is held as const, so the text is made from a copy. This branch bypasses the
        // stored line and ignores showDiffs.
        vrFormula copy(*total);
        std::string text = copy.GetFormula(styles);
        return text;
    }
    // The finished line is kept and reused as long as all three settings match those it was built
    // with. A further setting that affects the text would have to be compared here and stored
    // below.
    if (!m_formulaLine || showDiffs != m_bFormulaShowsDiffs || m_formulaLineOptions[0] != option1 ||
        m_formulaLineOptions[1] != option2) {
        // Built to the side and stored only when complete, so an exception on the way leaves the
        // former line and its settings in place.
        auto line = std::make_shared<vrFormula>(*total);
        const auto formulaOf = [&](const vrMolecule* mol) { return vrFormula(*mol->GetFormula(option1, option2)); };

        // Group k: the reactant side of step k; the last group: the last step's products.
        std::vector<std::vector<const vrMolecule*>> groups;
        for (const auto& step : m_steps) {
            // The reference is good only until the next emplace_back, which may move the vectors;
            // it is not used beyond its own round.
            std::vector<const vrMolecule*>& group = groups.emplace_back();
            for (const vrReactionUnit* unit :
                 {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()})
                if (unit)
                    group.insert(group.end(), unit->GetMolecules().begin(), unit->GetMolecules().end());
        }
        // With n steps there are n + 1 groups, so step k lies between groups k and k + 1. Without
        // steps this is the only group, and it stays empty.
        std::vector<const vrMolecule*>& last = groups.emplace_back();
        if (!m_steps.empty())
            if (const vrReactionUnit* products = m_steps.back()->GetProducts())
                last.assign(products->GetMolecules().begin(), products->GetMolecules().end());

        // What each step gains and loses, as texts with styles.
        std::vector<std::pair<std::string, std::string>> diffTexts(m_steps.size());
        std::vector<std::pair<vrFormula::StyleVector, vrFormula::StyleVector>> diffStyles(m_steps.size());
        if (showDiffs) {
            // The summed formula of each group, to which each molecule adds itself once. A
            // molecule listed twice in a group counts twice.
            std::vector<vrFormula> sums(groups.size());
            for (size_t k = 0; k < groups.size(); ++k)
                for (const vrMolecule* mol : groups[k])
                    sums[k].AddFormula(*mol->GetFormula(option1, option2), 1);
            for (size_t k = 0; k + 1 < groups.size(); ++k) {
                // Both directions are formed from copies, because AddFormula changes the formula
                // it is called on and the sums are needed again for the next step.
                vrFormula gained(sums[k + 1]);
                gained.AddFormula(sums[k], -1);
                vrFormula lost(sums[k]);
                lost.AddFormula(sums[k + 1], -1);
                const bool gainedEmpty = HasNoEntries(gained);
                const bool lostEmpty = HasNoEntries(lost);
                // Charge and radicals are each shown on one side only, else the same difference
                // would appear twice. With charge 0 before and 1 after, 1 <= 0 is false, so lost
                // keeps its charge and the charge of gained is cleared.
                bool chargeOnGained = std::abs(sums[k + 1].GetCharge()) <= std::abs(sums[k].GetCharge());
                bool radicalOnGained = sums[k + 1].GetRadicalCount() > sums[k].GetRadicalCount();
                // If only one side has atoms or labels, it carries both charge and radicals, so
                // that neither stands alone on a side without entries.
                if (!gainedEmpty && lostEmpty)
                    chargeOnGained = radicalOnGained = true;
                else if (gainedEmpty && !lostEmpty)
                    chargeOnGained = radicalOnGained = false;
                vrFormula& noCharge = chargeOnGained ? lost : gained;
                // Adding the negated value brings the charge to exactly 0, and the radical count
                // is cleared the same way.
                noCharge.IncrementCharge(-noCharge.GetCharge());
                vrFormula& noRadical = radicalOnGained ? lost : gained;
                noRadical.IncrementRadical(-noRadical.GetRadicalCount());
                for (vrFormula* f : {&gained, &lost}) {
                    f->SetSignFirst(option1);
                    f->SetAsteriskRadical(option2);
                }
                // A step that changes nothing but charge or radicals leaves both sides without
                // entries, so its texts stay empty and nothing is added at its arrow.
                if (!gainedEmpty || !lostEmpty) {
                    diffTexts[k].first = gained.GetFormula(false, &diffStyles[k].first);
                    diffTexts[k].second = lost.GetFormula(false, &diffStyles[k].second);
                }
            }
        }

        size_t diff = 0;
        for (size_t k = 0; k < groups.size(); ++k)
            for (size_t i = 0; i < groups[k].size(); ++i) {
                // The arrow is written with the first molecule of the following group, so a group
                // without molecules does not produce one here.
                if (i == 0 && k > 0) {
                    if (showDiffs) {
                        // What is gained stands before the arrow and what is lost after it; the
                        // last argument tells the two apart. Without a gain a single blank takes
                        // its place.
                        if (!diffTexts[diff].first.empty())
                            line->DepositOneStepDiff(diffTexts[diff], diffStyles[diff], true);
                        else
                            line->AppendPlainTextToRxnFormula(" ");
                    }
                    line->AppendPlainTextToRxnFormula(GetArrowString(m_steps[k - 1].get(), false));
                    if (showDiffs && !diffTexts[diff].second.empty())
                        line->DepositOneStepDiff(diffTexts[diff], diffStyles[diff], false);
                    ++diff;
                } else if (i > 0) {
                    line->AppendPlainTextToRxnFormula("+ ");
                }
                vrFormula own = formulaOf(groups[k][i]);
                vrFormula::StyleVector ownStyles;
                const std::string text = own.GetFormula(true, &ownStyles);
                line->AppendToRxnFormula(text, &ownStyles);
                line->AppendPlainTextToRxnFormula(" ");
            }
        // Covers a reaction that stops at its arrow: as the loop writes none for an empty product
        // group, the arrow is added here when the last component is not a product.
        if (m_components.empty() || !IsProduct(m_components.back().get()))
            line->AppendPlainTextToRxnFormula(GetArrowString(m_steps.empty() ? nullptr : m_steps.back().get(), false));
        // Each formula and each arrow leaves a blank behind, so the line always has one too many
        // at its end.
        line->TrimRxnFormula();

        m_formulaLine = std::move(line);
        m_formulaLineOptions[0] = option1;
        m_formulaLineOptions[1] = option2;
        const_cast<vrReaction*>(this)->m_bFormulaShowsDiffs = showDiffs;
    }
    // Styles are copied out from the kept line, so a caller may pass null and may change what it
    // receives without touching the stored version.
    if (styles)
        *styles = *m_formulaLine->GetRxnFormulaStyles();
    return *m_formulaLine->GetRxnFormula();
}

// ---------------------------------------------------------------------------------------------
// Dump

void vrReaction::DumpCompAaMap(const vrMolecule* component, int atom, std::string& out) const
{
    // Both outcomes are meant to fill six places, 2 for the component, 1 for the colon and 3 for
    // the atom, so columns stay aligned. Atom 12 of component 1 gives " 1: 12", and an atom
    // without a mapped successor gives six blanks.
    const vrComponentAtom next = GetConsecutiveMappedAtom({component, atom}, true);
    if (next.IsLegal())
        out += Format2d(ComponentIndex(next.m_mol)) + ":" + Format3d(next.m_index);
    else
        out += "      ";
}

void vrReaction::Dump(unsigned flags, int level) const
{
    // The object must live to the end of the method: it holds the numeric locale at "C" so that
    // numbers come out the same whatever the user's settings are.
    qk::qkPushNumericLocale c("C");
    if (!vrStrDump_ShowMasterHeader(flags))
        return;
    const std::string rule(50, '-');
    vrOut << rule << "\n";
    vrOut << "$Start_Reaction_Dump (version 4)\n";
    int reactants = 0;
    int products = 0;
    for (const auto& mol : m_components) {
        // A component that is both reactant and product is counted in both totals, so their sum
        // can exceed the number of components.
        reactants += IsReactant(mol.get()) ? 1 : 0;
        products += IsProduct(mol.get()) ? 1 : 0;
    }
    vrOut << "Rxn Structure: " << GetComponentCount() << " comps, (" << reactants << " react, " << products
          << " prod)\n";

    std::string units = "Units: ";
    for (const auto& unit : m_units) {
        // The padding is the only separator: two units with components 0, 1 and 2 read "Units:  0
        // 1 ; 2 ;".
        for (const vrMolecule* mol : unit->GetMolecules())
            units += Format2d(ComponentIndex(mol));
        units += " ;";
    }
    vrOut << units << "\n";
    const auto unitText = [&](const vrReactionUnit* unit) {
        return Present(unit) ? Format2d(UnitIndex(unit)) : std::string("  ");
    };
    std::string steps = "Steps: ";
    for (const auto& step : m_steps) {
        steps += unitText(step->GetReactants());
        // The two arrow fields are written together or not at all, so a step has two or four
        // fields. With reactants in unit 0, unit 1 above, nothing below and products in unit 2, it
        // reads " 0 1   2 ;".
        if (Present(step->GetMoleculesAboveArrow()) || Present(step->GetMoleculesBelowArrow()))
            steps += unitText(step->GetMoleculesAboveArrow()) + unitText(step->GetMoleculesBelowArrow());
        steps += unitText(step->GetProducts()) + " ;";
    }
    vrOut << steps << "\n";

    vrSet equilibrium(GetStepCount());
    vrSet noGo(GetStepCount());
    for (int i = 0; i < GetStepCount(); ++i) {
        if (m_steps[static_cast<size_t>(i)]->IsEquilibrium())
            equilibrium.SetMem(i);
        if (m_steps[static_cast<size_t>(i)]->IsNoGo())
            noGo.SetMem(i);
    }
    if (!equilibrium.IsEmpty()) {
        equilibrium.Dump("Equilibrium Steps", 0);
        vrOut << "\n";
    }
    if (!noGo.IsEmpty()) {
        noGo.Dump("No-Go Steps", 0);
        vrOut << "\n";
    }
    // Keeps one blank line in the dump when neither set has anything to show.
    if (equilibrium.IsEmpty() && noGo.IsEmpty())
        vrOut << "\n";
    vrOut << Schematic(true) << "\n";

    // The dump must not alter what it shows. GetRxnCtrAtoms would start a perception if none had
    // been done, so the centres are asked for only when they already exist.
    if (m_bCentersPerceived) {
        const vrSetPerMolecule atoms = GetRxnCtrAtoms();
        const vrSetPerMolecule bonds = GetRxnCtrBonds();
        // A component with both roles appears in the reactant part and in the product part, each
        // time with its full set.
        const auto split = [&](const vrSetPerMolecule& all, bool product) {
            vrSetPerMolecule part;
            for (const auto& [mol, set] : all)
                if (product ? IsProduct(mol) : IsReactant(mol))
                    part[mol] = set;
            return part;
        };
        vrIndenter indent(3, vrOut);
        split(atoms, false).Dump(*this, "Atoms in reactant's rxn center", vrSetPerMolecule::kAtoms, 0, false);
        split(atoms, true).Dump(*this, "Atoms in product 's rxn center", vrSetPerMolecule::kAtoms, 0, false);
        split(bonds, false).Dump(*this, "Bonds in reactant's rxn center", vrSetPerMolecule::kBonds, 0, false);
        split(bonds, true).Dump(*this, "Bonds in product 's rxn center", vrSetPerMolecule::kBonds, 0, false);
    }
    vrOut << "flags = " << (m_centerInfo == 0 ? std::string("(unperceived)") : std::to_string(m_centerInfo)) << "\n";
    if (HasCenterInfo(false)) {
        static const char* const kOrigins[] = {"Externally supplied", "Vr-generated", "Synthesized"};
        const int origin = ReactionCenterOrigin();
        vrOut << "Reaction center origin = " << (origin >= 0 && origin <= 2 ? kOrigins[origin] : "???") << "\n";
    }
    vrStrDump_DumpCommonFlags(*this, true);
    for (int i = 0; i < GetComponentCount(); ++i) {
        vrOut << " - - - - - - - - - - - - -\n";
        vrOut << "Component #" << i << "\n";
        // Created after the heading and inside the loop, so that only the molecule's own dump is
        // indented and the next heading starts at the margin again.
        vrIndenter indent(3, vrOut);
        vrStrDump_Mol(*GetComponent(i), flags, level, this);
    }
    vrStrDump_CommonEndings(*this, level);
    vrOut << "$End_Reaction_Dump\n" << rule << "\n";
}
