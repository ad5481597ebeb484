#pragma once
// One normalization request: the molecule, the chosen rules (by category, rule-set version and
// explicit switches) and what the run changed (renumbering maps, change records).

#include "vrErr.h"
#include "vrSet.h"

#include <string>
#include <vector>

class vrMolecule;

// A rule number, 0 to 63.
using vrNormalizationRule = unsigned;

// One category flag; a mask of them selects rules.
enum vrNormalizationCategory : unsigned {
    kvrNormCat_None = 1,
    kvrNormCat_Tidy = 2,  // rules 0-21
    kvrNormCat_Salts = 4,  // rules 45-47
    kvrNormCat_Repair = 8,  // rules 48-58
    kvrNormCat_FunctionalGroups = 16,  // rules 22-44
    kvrNormCat_Tautomerize = 32,  // rule 59
    kvrNormCat_Protonic = 64,  // rule 60
    kvrNormCat_ReduceMetals = 128,  // rule 61
    kvrNormCat_Stoichiometry = 256,  // rules 62-63
};

inline constexpr int kvrNormRuleCount = 64;

struct vrNorm_RuleDescription {
    // The rules of one category flag (64 bits); any other value gives an empty set.
    static vrSet RulesInCategory(unsigned category);
};

// The union of the rules of the flags 1 to 256 set in the mask; higher bits are ignored.
vrSet vrNorm_EnumerateRulesInCategories(unsigned mask);

// One change, as recorded by a pass.
struct vrNormalizationChange {
    vrNormalizationRule m_rule = 0;
    vrSet m_asAtoms;
    vrSet m_bsBonds;
    std::string m_text;  // the message without its severity prefix ("#..."), or empty
};

class vrNormalizationInfo {
public:
    // Version 0 means the newest rule set (stored as 9999). The atom set is copied.
    vrNormalizationInfo(vrMolecule& mol, const vrSet& atoms, unsigned short version);

    void ComputeActiveRules() const;
    // False for a rule outside 0-63.
    bool IsRuleActive(vrNormalizationRule rule) const;
    void EnableRule(vrNormalizationRule rule);
    void DisableRule(vrNormalizationRule rule);
    // Exactly the given rules become active, whatever the categories were.
    void SetActiveRules(const vrSet& rules);
    // Whether any active rule lies in the category.
    bool IsAnyRuleActiveInCategory(unsigned category) const;

    bool m_bChanged = false;
    std::vector<int> m_atomMap;  // old-to-new over the whole run, -1 deleted; empty: no renumbering
    std::vector<int> m_bondMap;
    std::vector<vrNormalizationChange> m_changes;  // kept across runs on one request
    int m_nNetProtonsAdded = 0;
    int m_nMetalChargeRemoved = 0;
    bool m_bLayoutCleanedUp = false;
    vrMolecule* m_pMolecule;
    unsigned short m_nVersion;
    int m_nCategories = kvrNormCat_Tidy | kvrNormCat_FunctionalGroups;
    vrSet m_enabledRules;
    vrSet m_disabledRules;
    bool m_bLogChanges;
    vrSet m_asAtoms;  // empty: the whole molecule
    mutable vrSet m_activeRules;  // cache; size 0 when not computed
};

// Records a change of a pass: the rule, copies of the sets and the message's text (taking
// ownership of the message, which may be null); sets m_bChanged when asked and hands the message
// to the core's logger when the request logs changes. vrSet::kNullSet stands for "none".
void LogChange(vrNormalizationInfo& info, vrNormalizationRule rule, const vrSet& atoms, const vrSet& bonds,
               vrErr* message, bool setChanged);
