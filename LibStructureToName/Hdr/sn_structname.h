#pragma once
// StructName: the one process-wide naming engine. It owns the options, the built-in tables
// (error texts, heteroatom and Hantzsch-Widman element sets) and the cache of functional-group
// syntax objects, and prepares a private copy of each molecule before the name is assembled.

#include "sn_basetype.h"
#include "sn_config.h"

#include "sn_querygroup.h"
#include "sn_trivialnames.h"

#include "vrSet.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrAtom;
class vrMolecule;
class SNFunctionalNameSyntax;
class SNQueryGroup;
class SNQueryGroupConfig;
class SNQueryGroupConfigOpts;

// What one assembly of a name gives back: the name with its inline markup (a part that failed
// leaves "%nnnn%" in it), whether peptide chains were found and how many residues they hold. A
// refusal kept for later is rethrown where this attempt is the one chosen.
struct SNNamingAttempt {
    std::string name;
    bool peptidesFound = false;
    int aminoAcidCount = 0;
    std::exception_ptr refusal = nullptr;
};

// The name assembly over a prepared molecule. It is the named-object tree's; until one is
// installed every naming run fails with a clear text instead of a name.
using SNNameAssembler = std::function<SNNamingAttempt(const vrMolecule& prepared)>;

// The syntax object of a characteristic-group kind (null for a kind without one), and how the
// engine deletes one it holds.
using SNFunctionalGroupFactory = SNFunctionalNameSyntax* (*)(molecularBaseType kind);
using SNFunctionalGroupDeleter = void (*)(SNFunctionalNameSyntax* syntax);

// A query-atom builder: a new atom (owned by the caller) for the atom of the query molecule.
using SNQueryAtomBuilder = vrAtom* (*)(const vrMolecule& query, int atom);
// The directives of a query text by object kind ("a", "b"): index to keyword, in text order.
using SNModifications = std::map<std::string, std::multimap<int, std::string>>;

// Set before the naming run's peptide attempt, cleared before its first one; read by the
// pruning of chain candidates.
extern bool bTryToFindPeptides;

// Whether the first pass met what the peptide mode names otherwise: a parent chosen on a chain
// that the parent selection recognised as a peptide chain, or a component of a salt. Where it met
// neither, a fresh object named in the peptide mode makes the first pass's choices again. The
// outermost first pass clears it; the finder and the component naming raise it.
void SNNotePeptideModeMatters();
bool SNPeptideModeMatters();
void SNClearPeptideModeMatters();

// The naming run's two passes over a prepared molecule: it is named as usual and, when that pass
// met peptide bonds, named again with the peptide mode on; the second attempt is kept when it
// counts residues. The mode is put back as it was when the passes end, whether or not they
// throw; a refusal comes back in the attempt kept.
SNNamingAttempt SNAssembleWithPeptidePass(const vrMolecule& prepared, const SNNameAssembler& assemble);

class StructName {
public:
    explicit StructName(const SNConfig& config);
    StructName(const StructName&) = delete;
    StructName& operator=(const StructName&) = delete;
    ~StructName();

    // The engine, created on the first call, which alone fixes the two time limits.
    static StructName* Instance(const unsigned long& queryTimeout, const unsigned long& namingTimeout);
    // The engine as the engine's own code reaches it (time limits 0 and 1000).
    static StructName* Instance();
    static bool Initialize(const unsigned long& queryTimeout, const unsigned long& namingTimeout);
    static void Dispose();

    // The name of the molecule (not changed). Throws SNException, qkTimer::Timeout or the
    // chemistry core's errors; StructureToName_GetName turns them into failure texts.
    std::string GetName(const vrMolecule& mol) const;

    SNConfig& Config() { return m_config; }
    const SNConfig& Config() const { return m_config; }

    // The error table's text of the code, or "Unknown error code (n)".
    std::string GetErrorString(int code);
    void LoadErrorCodes();

    // The cached syntax object of the kind; the engine owns it. Null answers are cached too.
    SNFunctionalNameSyntax* GetFunctionalGroupImpl(molecularBaseType kind);

    // Element tables of the query definitions: the heteroatoms as a list and a set, and the
    // Hantzsch-Widman classes A, B and C with their union.
    void LoadHeteroAtoms();
    void LoadHantzschWidmanTypes();
    const std::vector<int>& GetHeteroAtomList() const { return m_heteroAtomList; }
    const vrSet& GetHeteroAtomSet() const { return m_heteroAtomSet; }
    const vrSet& GetHantzschWidmanClassATypes() const { return m_hwA; }
    const vrSet& GetHantzschWidmanClassBTypes() const { return m_hwB; }
    const vrSet& GetHantzschWidmanClassCTypes() const { return m_hwC; }
    const vrSet& GetHantzschWidmanHeteroatomTypes() const { return m_hwAll; }

    // Query definitions: "SMILES|directive|directive..." with an optional callback name. Throws
    // 1026 for an unreadable SMILES and 1142 for a text without directives and callback.
    std::unique_ptr<SNQueryGroupConfig> GetQueryGroupConfig(const char* text, const molecularBaseType& baseType,
                                                            const char* callbackName) const;
    void ProcessMolecularQueryMods(vrMolecule& query, const char* modifications, SNQueryGroupConfigOpts& options) const;
    SNModifications ParseModificationString(const vrMolecule& query, const char* modifications) const;
    static vrAtom* BuildGenericQueryAtom(const vrMolecule& query, int atom);
    static vrAtom* BuildChalcogenQueryAtom(const vrMolecule& query, int atom);
    static vrAtom* BuildHeavierChalcogenQueryAtom(const vrMolecule& query, int atom);
    // The ring-fusion parent queries, loaded on first request.
    using QueryList = std::vector<std::unique_ptr<SNQueryGroupConfig>>;
    void LoadAbasList(QueryList& list, const std::string& table) const;
    void LoadRingFusionParentStructures();
    const QueryList& GetRingFusionParentStructureQueries();

    // The retained-name generator of a kind, never null; the table is read on the first request.
    // With useGlobalTrivialNames off, the acid kind holds the acid stems without amino acids.
    SNTrivialNameGenerator* GetTrivialNameGenerator(trivialNameType kind);
    void LoadTrivialNameSpecifications();

    // The filter callbacks of the queries by name; the query layer registers them.
    void RegisterQueryCallback(const std::string& name, SNQueryCallback callback);
    SNQueryCallback FindQueryCallback(const std::string& name) const;

    // Slots filled by the layers that assemble names and make syntax objects; each returns the
    // one it replaces. They outlive the engine.
    static SNNameAssembler InstallNameAssembler(SNNameAssembler assembler);
    static SNFunctionalGroupFactory InstallFunctionalGroupFactory(SNFunctionalGroupFactory factory,
                                                                  SNFunctionalGroupDeleter deleter);

private:
    struct SyntaxDeleter {
        void operator()(SNFunctionalNameSyntax* syntax) const;
    };
    void LoadCallbackMap();

    SNConfig m_config;
    std::map<int, std::string> m_errorTable;
    std::map<molecularBaseType, std::unique_ptr<SNFunctionalNameSyntax, SyntaxDeleter>> m_syntaxCache;
    std::vector<int> m_heteroAtomList;
    vrSet m_heteroAtomSet;
    vrSet m_hwA;
    vrSet m_hwB;
    vrSet m_hwC;
    vrSet m_hwAll;
    // The query filters and the query-atom builders by the names the query texts use.
    std::map<std::string, SNQueryCallback> filterCallbacks;
    std::map<std::string, SNQueryAtomBuilder> queryAtomBuilders;
    QueryList m_fusionParents;
    // The retained names by kind; the acid stems alone (no amino acids); the queries of every
    // loaded line, which the generators' entries copy.
    std::map<trivialNameType, SNTrivialNameGenerator> trivialNameGenerators;
    SNTrivialNameGenerator acidOnlyTrivialNames;
    QueryList trivialNameQueries;
};
