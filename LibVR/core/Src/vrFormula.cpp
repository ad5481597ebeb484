/*
 * Computes molecular formulas. UseMol walks a molecule's atoms and adds elements, charge and
 * radicals to the counts of the base class, which also renders them. Superatoms contribute the
 * formula of their inner molecule, and residues that of the free amino acid, adjusted afterwards
 * through the protein analyzer. For a reaction, vrBuildFormula adds up the formulas of the
 * components. Separate reaction text can be put together with the append methods; GetFormula
 * prefers it to the counted formula when asked, and Clear and Invalidate drop it.
 */
#include "vrFormula.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrFormulaQuery.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrPeriodicTable.h"
#include "vrProteinAnalyzer.h"
#include "vrQueryAtom.h"
#include "vrSuperatom.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <map>

namespace {

// The free amino acids that residue atoms stand for, by residue symbol.
const std::pair<const char*, const char*> kResidueFormulas[] = {
    {"Gly", "C2H5NO2"},     {"Ala", "C3H7NO2"},   {"Val", "C5H11NO2"},   {"Leu", "C6H13NO2"},    {"Ile", "C6H13NO2"},
    {"Ser", "C3H7NO3"},     {"Thr", "C4H9NO3"},   {"Asp", "C4H7NO4"},    {"Asn", "C4H8N2O3"},    {"Glu", "C5H9NO4"},
    {"Gln", "C5H10N2O3"},   {"Lys", "C6H14N2O2"}, {"Hyl", "C6H14N2O3"},  {"His", "C6H9N3O2"},    {"Arg", "C6H14N4O2"},
    {"Phe", "C9H11NO2"},    {"Tyr", "C9H11NO3"},  {"Trp", "C11H12N2O2"}, {"Thy", "C15H11I4NO4"}, {"Cys", "C3H7NO2S"},
    {"Cst", "C6H12N2O4S2"}, {"Met", "C5H11NO2S"}, {"Pro", "C5H9NO2"},    {"Hyp", "C5H9NO3"},
};

// Parsed once the element table can read them; a table that cannot (none loaded yet) leaves
// the work for the next call.
const std::map<std::string, std::vector<AminoAcidMf>>& ResidueFormulas()
{
    // The map persists between calls and std::map does not move its nodes, so pointers handed out
    // by AminoAcidFormula stay valid when a later call fills in more residues.
    static std::map<std::string, std::vector<AminoAcidMf>> formulas;
    static bool complete = false;
    if (!complete) {
        // Assumed until a parse fails. The next call then parses the whole table again and
        // overwrites the entries it already has, so nothing is doubled.
        complete = true;
        for (const auto& [residue, text] : kResidueFormulas) {
            vrFormulaQuery query;
            if (!query.Parse(text, kvrErrDiscard)) {
                complete = false;
                continue;
            }
            std::vector<AminoAcidMf> elements;
            for (const auto& [element, count] : query.GetElementCounts())
                elements.push_back({element.GetAtomicNumber(), count});
            formulas[residue] = elements;
        }
    }
    return formulas;
}

}  // namespace

vrFormula::vrFormula() { Init(); }

// The analyzer is cloned because each formula owns its own. Reaction text is not copied, and
// assignment drops the target's as well.
vrFormula::vrFormula(const vrFormula& other)
    : qk::qkFormulaProperties(other)
{
    if (other.m_proteinAnalyzer)
        m_proteinAnalyzer = std::make_unique<vrProteinAnalyzer>(*other.m_proteinAnalyzer);
}

vrFormula::vrFormula(const vrMolecule& mol, const vrSet* atoms)
{
    Init();
    UseMol(mol, atoms);
}

vrFormula& vrFormula::operator=(const vrFormula& other)
{
    if (this == &other)
        return *this;
    qk::qkFormulaProperties::operator=(other);
    DropRxnFormula();
    m_proteinAnalyzer.reset();
    if (other.m_proteinAnalyzer)
        m_proteinAnalyzer = std::make_unique<vrProteinAnalyzer>(*other.m_proteinAnalyzer);
    return *this;
}

vrFormula::~vrFormula() = default;

void vrFormula::Init()
{
    m_proteinAnalyzer.reset();
    SetAsteriskRadical(true);
    SetSignFirst(true);
    SetBracketedIsotopes(true);
}

void vrFormula::Clear()
{
    qk::qkFormulaProperties::Clear();
    m_proteinAnalyzer.reset();
    DropRxnFormula();
}

// Reaction text goes too, as GetFormula would otherwise keep returning it after the counts have
// changed.
void vrFormula::Invalidate()
{
    DropRxnFormula();
    qk::qkFormulaProperties::Invalidate();
}

void vrFormula::DropRxnFormula()
{
    m_rxnFormula.reset();
    m_rxnStyles.reset();
}

bool vrFormula::IncrementAtom(double n, int code, double charge, double radical, int isotope, int hydrogens,
                              bool keepZero)
{
    // Codes 1 to 112 are counted by number, residue and generic codes by symbol. Another code, or
    // one whose symbol is empty or a question mark, counts nothing and returns false.
    if (code >= 1 && code <= 112)
        return qk::qkFormulaProperties::IncrementAtom(n, code, charge, radical, isotope, hydrogens, keepZero);
    if ((code >= 128 && code <= 218) || (code >= vrGenericTypes::AnyNonH && code <= vrGenericTypes::AnyAtomOrH)) {
        const std::string& symbol = kvrPTable.GetSymbol(code);
        if (symbol.empty() || symbol == "?")
            return false;
        return qk::qkFormulaProperties::IncrementAtom(n, symbol, charge, radical, isotope, hydrogens, keepZero);
    }
    return false;
}

void vrFormula::IncrementRadical(double d) { qk::qkFormulaProperties::IncrementRadical(d); }

double vrFormula::GetCount(int code, int isotope)
{
    if (code >= 1 && code <= 112)
        return qk::qkFormulaProperties::GetCount(code, isotope);
    // The lookup by symbol takes no isotope, so that argument has no effect for codes outside 1 to
    // 112.
    return qk::qkFormulaProperties::GetCount(kvrPTable.GetSymbol(code));
}

void vrFormula::UseMol(const vrMolecule& mol, const vrSet* atoms)
{
    Clear();
    // A molecule whose connection table cannot be built is still counted, without implicit
    // hydrogens, variable-attachment corrections or residue chains.
    const vrAdj* adj = nullptr;
    const vrVal* val = nullptr;
    try {
        adj = mol.GetAdjInfo(kvrErrDiscard, kvrErrDiscard);
        if (adj)
            val = mol.GetValenceInfo();
    } catch (const qkTimer::Timeout&) {
        // The timeout may strike after adj was obtained, so both are dropped. The code below
        // relies on val being set only together with adj.
        adj = nullptr;
        val = nullptr;
    }
    const vrFragInfo* frags = nullptr;
    if (adj && mol.HasStoichiometry())
        frags = adj->GetFragInfo();

    double hydrogenDeficit = 0;
    vrSet residues(mol.GetNA());
    for (int i = 0; i < mol.GetNA(); ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom || (atoms && !atoms->IsMem(i)))
            continue;
        const double factor = frags ? frags->GetAtomsStoichiometry(i) : 1.0;
        if (atom->IsQuery()) {
            const int lower = static_cast<const vrQueryAtom*>(atom)->GetRepeatCountMin();
            // A query atom that may occur zero times adds nothing: a range of 0 to 3 is skipped,
            // one of 1 to 3 counts once. An unset minimum does not exclude the atom.
            if (lower != kvrUnsetRange && lower <= 0)
                continue;
        }
        if (atom->IsVarAttach() && adj && val) {
            // The attachment takes hydrogens from whichever alternative atom it is bonded to.
            const vrSet& alternatives = static_cast<const vrVarAttachAtom*>(atom)->GetAtoms();
            bool determinate = true;
            // One alternative of indeterminate valence is enough to leave out the correction;
            // indices beyond the connection table do not count against it.
            for (int a = alternatives.NextMem(-1); a >= 0 && determinate; a = alternatives.NextMem(a))
                determinate = a >= adj->GetNumAtoms() || !val->AtomHasIndeterminateValence(a);
            if (determinate) {
                const vrAdj::Atchs& atchs = adj->GetAtchs(i);
                for (int k = 0; k < atchs.Count(); ++k) {
                    const vrBond* bond = mol.GetBond(atchs.Bond(k));
                    const int code = bond ? bond->GetCode() : 0;
                    // Codes 1 to 4 serve directly as the number of hydrogens lost, so a bond of
                    // code 2 at factor 1.5 adds 3.
                    if (code >= 1 && code <= 4)
                        hydrogenDeficit += code * factor;
                }
            }
        }
        if (atom->IsSuperatom()) {
            const vrMolecule& inner = static_cast<const vrSuperatom*>(atom)->GetInnerMolecule();
            // The superatom itself is not counted, only what it contains, multiplied by factor.
            AddFormula(*inner.GetFormula(true, true), factor);
            continue;
        }
        const int type = atom->GetElement();
        // Residues need adj here. Without it they fall through to DoOneAtomFromMol and are counted
        // by symbol alone, with no elements and no chain correction.
        if (type >= 128 && type <= 218 && adj) {
            residues.SetMem(i);
            AddAminoAcid(type, factor);
            continue;
        }
        int h = 0;
        if (val && i < adj->GetNumAtoms() && !val->AtomHasIndeterminateValence(i))
            h = val->NumImplicitHydrogens(i);
        DoOneAtomFromMol(factor, type, atom->GetCharge(), atom->GetRadical(), atom->GetMassNumber(), h);
    }
    // The atoms have been counted by now, implicit hydrogens included, so the hydrogens lost to
    // variable attachments come off in one step.
    if (hydrogenDeficit != 0)
        IncrementAtom(-hydrogenDeficit, 1, 0, 0, 0, 0, false);

    if (!residues.IsEmpty()) {
        // Residues were added as free acids. Two Gly sum to C4H10N2O4, while the joined pair has
        // one H2O less, so the analyzer's signed corrections are added per element.
        m_proteinAnalyzer = std::make_unique<vrProteinAnalyzer>(mol, &residues);
        const vrProteinAnalyzer::Correction& c = m_proteinAnalyzer->GetMfCorrection();
        const std::pair<int, double> corrections[] = {{7, c[vrProteinAnalyzer::kN]},
                                                      {8, c[vrProteinAnalyzer::kO]},
                                                      {1, c[vrProteinAnalyzer::kH]},
                                                      {6, c[vrProteinAnalyzer::kC]}};
        for (auto [element, d] : corrections)
            if (d != 0)
                IncrementAtom(d, element, 0, 0, 0, 0, false);
    }
}

// Deuterium and tritium count as hydrogen of isotope 2 or 3, whatever isotope was passed. A
// delocalized system or text adds no atom, but its charge and radical still count. Charge scales
// with factor: charge 2 at factor 1.5 adds 3.
void vrFormula::DoOneAtomFromMol(double factor, int type, int charge, int radical, int isotope, int implicitHydrogens)
{
    if (type == vrGenericTypes::Deuterium || type == vrGenericTypes::Tritium)
        IncrementAtom(factor, 1, 0, 0, type == vrGenericTypes::Deuterium ? 2 : 3, implicitHydrogens, false);
    else if (type != vrGenericTypes::DelocalizedSystem && type != vrGenericTypes::Text)
        IncrementAtom(factor, type, 0, 0, isotope, implicitHydrogens, false);
    // 4094 and 4095 are the query charges "flexible" and "any".
    if (charge != 0 && charge != 4094 && charge != 4095)
        IncrementCharge(charge * factor);
    // A doublet has one unpaired electron; the other radical kinds are counted as two.
    if (radical != vrRadical::NoRadical)
        IncrementRadical(radical == vrRadical::Doublet ? factor : 2 * factor);
}

const std::vector<AminoAcidMf>* vrFormula::AminoAcidFormula(int residueCode)
{
    const auto& formulas = ResidueFormulas();
    const auto it = formulas.find(kvrPTable.GetSymbol(residueCode));
    return it == formulas.end() ? nullptr : &it->second;
}

void vrFormula::AddAminoAcid(int residueCode, double factor)
{
    const std::vector<AminoAcidMf>* elements = AminoAcidFormula(residueCode);
    if (!elements)
        return;
    // The residue is counted under its own symbol besides its elements: Gly at factor 2 adds 2
    // Gly, 4 C, 10 H, 2 N and 4 O.
    IncrementAtom(factor, residueCode, 0, 0, 0, 0, false);
    for (const AminoAcidMf& e : *elements)
        IncrementAtom(e.m_count * factor, e.m_element, 0, 0, 0, 0, false);
}

const std::string& vrFormula::GetFormula(bool reactionText, StyleVector* styles)
{
    // AppendRxn creates text and styles together, so a set m_rxnFormula means that m_rxnStyles can
    // be read.
    if (reactionText && m_rxnFormula) {
        if (styles)
            *styles = *m_rxnStyles;
        return *m_rxnFormula;
    }
    return qk::qkFormulaProperties::GetFormula(styles);
}

const std::string& vrFormula::GetFormula(StyleVector* styles) { return GetFormula(true, styles); }

const std::string& vrFormula::GetFormulaHTML() { return qk::qkFormulaProperties::GetFormulaHTML(); }

void vrFormula::AppendRxn(const std::string& text, const StyleVector* styles)
{
    if (!m_rxnFormula) {
        m_rxnFormula = std::make_unique<std::string>();
        m_rxnStyles = std::make_unique<StyleVector>();
    }
    *m_rxnFormula += text;
    if (styles)
        m_rxnStyles->insert(m_rxnStyles->end(), styles->begin(), styles->end());
    // Keeps one style per character: missing styles become 0 and surplus ones are cut, so the
    // styles of the next piece start at the right offset.
    m_rxnStyles->resize(m_rxnFormula->size(), 0);
}

void vrFormula::AppendPlainTextToRxnFormula(const std::string& text) { AppendRxn(text, nullptr); }

void vrFormula::TrimRxnFormula()
{
    if (!m_rxnFormula)
        return;
    // Text made of blanks alone is cut to length 0 but stays set, so GetFormula still returns it
    // in place of the counted formula.
    const size_t end = m_rxnFormula->find_last_not_of(" \t\r\n");
    m_rxnFormula->resize(end == std::string::npos ? 0 : end + 1);
    m_rxnStyles->resize(m_rxnFormula->size(), 0);
}

void vrFormula::DepositOneStepDiff(const std::pair<std::string, std::string>& texts,
                                   const std::pair<StyleVector, StyleVector>& styles, bool added)
{
    // For "H2O", added gives " [+ H2O]  " and otherwise " [H2O +]  "; the trailing spaces stay
    // until TrimRxnFormula. An empty text leaves no brackets behind.
    const std::string& text = added ? texts.first : texts.second;
    const StyleVector& style = added ? styles.first : styles.second;
    if (text.empty())
        return;
    AppendRxn(added ? " [+ " : " [", nullptr);
    // Styles beyond the text's length are not taken; missing ones are plain.
    StyleVector fitted(style.begin(), style.begin() + static_cast<std::ptrdiff_t>(std::min(style.size(), text.size())));
    fitted.resize(text.size(), 0);
    AppendRxn(text, &fitted);
    AppendRxn(added ? "] " : " +] ", nullptr);
    AppendRxn(" ", nullptr);
}

// Isotope 13 of C gives 13C, and isotope 0 the bare symbol.
std::string vrFormula::EntryName(const qk::AnalyzedElement& element)
{
    std::string name;
    if (element.GetIsotope() != 0)
        name = std::to_string(element.GetIsotope());
    return name + element.GetSymbol();
}

void vrFormula::Dump()
{
    vrOut << "vrFormula = ";
    for (const auto& [element, count] : m_elements)
        vrOut << EntryName(element) << "(" << count << ")";
    for (const auto& [symbol, count] : m_labels)
        vrOut << symbol << "(" << count << ")";
    if (m_charge != 0)
        vrOut << "(chrg = " << m_charge << ")";
    if (m_radicals != 0)
        vrOut << "(rad = " << m_radicals << ")";
    vrOut << "\n";
}

std::shared_ptr<const vrFormula> vrBuildFormula(const vrMoleculeOrReaction& object, bool option1, bool option2)
{
    std::shared_ptr<vrFormula> formula;
    if (!object.IsRxn()) {
        formula = std::make_shared<vrFormula>(static_cast<const vrMolecule&>(object), nullptr);
    } else {
        formula = std::make_shared<vrFormula>();
        for (const vrMolecule* c = object.GetNextComponent(nullptr); c; c = object.GetNextComponent(c))
            formula->AddFormula(*c->GetFormula(true, true), 1);
    }
    // These replace the settings made by Init and apply to the total; component formulas are
    // requested with both options true regardless.
    formula->SetSignFirst(option1);
    formula->SetAsteriskRadical(option2);
    return formula;
}

void vrInstallFormulaBuilder() { vrMoleculeOrReaction::InstallFormulaBuilder(vrBuildFormula); }
