#pragma once
// Parts of a parent named on their own. A subset is a piece of a parent object (a component ring,
// a spiro component) with its own molecule copy and the number maps between it and the parent.
// A substituent is a subset named as a prefix of its parent's name: both the parent hydride's view
// of it (its sub-molecule and number maps) and a named object of its own, which picks its parent
// chain through its attachment atom and ends its base name in a bonding suffix. A bridge is a
// substituent of a bridged fused system that carries its bridge properties and the base chain it
// bridges.

#include "sn_namedObject.h"

class SNNamedObjectSubset : public SNNamedObject, public SNParentSubstituent {
public:
    // The part's molecule (not null), its parent, its own atoms bonded to the parent, the parent
    // atoms it is bonded to, then the parent-to-part atom and bond maps and the part-to-parent
    // atom and bond maps.
    SNNamedObjectSubset(const vrMolecule* subMolecule, const SNNamedObject* parent, const vrSet& attachmentAtoms,
                        const vrSet& parentAttachmentAtoms, const std::vector<int>& parentToSubAtoms,
                        const std::vector<int>& parentToSubBonds, const std::vector<int>& subToParentAtoms,
                        const std::vector<int>& subToParentBonds);
    // A part that stands for a known name, hung on one parent atom; it has no maps to ask.
    SNNamedObjectSubset(const std::string& name, const SNNamedObject* parent, int parentAtom);

    const SNNamedObject* GetParent() const override { return m_parent; }
    bool IsSubset() const override { return true; }
    // Named as a named object; the parent hydride's questions of the same names are the
    // substituent's.
    using SNNamedObject::GetAlphabetizationName;
    using SNNamedObject::GetStructureName;
    bool HasTrivialName() const override { return SNNamedObject::HasTrivialName(); }
    const vrMolecule& GetMolecule() const { return SNNamedObject::GetMolecule(); }
    const vrSet& GetAttachmentAtoms() const override { return SNParentSubstituent::GetAttachmentAtoms(); }
    const vrSet& GetParentAttachmentAtoms() const override { return SNParentSubstituent::GetParentAttachmentAtoms(); }
    // Own atoms that are spiro (fusion) atoms of the parent's molecule, within the base chain
    // once there is one.
    const vrSet& GetParentSpiroAtoms() const override;
    const vrSet& GetParentFusionAtoms() const override;
    // Numbers and molecule of the outermost object, climbing every parent's maps.
    int GetOrigAtomNumber(const int& atom) const override;
    int GetOrigBondNumber(const int& bond) const override;
    const vrMolecule& GetOrigMolecule() const override { return m_parent->GetOrigMolecule(); }
    const SNNamedObject* GetTopLevelBaseGroup() const override
    {
        return m_parent ? m_parent->GetTopLevelBaseGroup() : this;
    }
    qkTimeout_Base* GetTimeout() const override;
    // The order of the parent bond at an own attachment atom; -1 where there is none.
    int GetBaseBondOrder(int atom) const override;

    const std::vector<int>& GetMapFromSubToParentAtoms() const { return GetSubToMoleculeAtoms(); }
    const std::vector<int>& GetMapFromSubToParentBonds() const { return GetSubToMoleculeBonds(); }
    const std::vector<int>& GetMapFromParentToSubAtoms() const { return GetMoleculeToSubAtoms(); }
    const std::vector<int>& GetMapFromParentToSubBonds() const { return GetMoleculeToSubBonds(); }
    // Number translations between the part's molecule and its parent's.
    int GetSubAtomNumber(const int& atom) const { return GetMoleculeToSubAtoms()[static_cast<size_t>(atom)]; }
    int GetSubBondNumber(const int& bond) const { return GetMoleculeToSubBonds()[static_cast<size_t>(bond)]; }
    int GetParentAtomNumber(const int& atom) const { return GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]; }
    int GetParentBondNumber(const int& bond) const { return GetSubToMoleculeBonds()[static_cast<size_t>(bond)]; }
    // The parent's principal group kind, and the element of the parent atom an own attachment
    // atom is bonded to.
    molecularBaseType GetParentBaseType() const { return m_parent->GetBaseType(); }
    int GetParentBaseAtomType(int atom) const;
    // The parent atom an own attachment atom is bonded to (the lowest such); -1 thrown when
    // none is.
    int GetCorrespondingParentBase(int atom) const;
    // The order of the parent bond between the parent atom and the own atom; -1 where there is
    // none or an atom lies outside the parent's molecule.
    int GetBondOrderToParent(int atom, int parentAtom) const;
    // The chain length of the parent's base chain.
    int GetParentChainLength() const { return m_parent->GetNumAtoms(); }

protected:
    // A substituent keeps the outermost molecule for its stereo questions.
    SNNamedObjectSubset(const vrMolecule& subMolecule, const vrMolecule* outermost, const SNNamedObject* parent,
                        const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                        std::vector<int> parentToSubAtoms, std::vector<int> parentToSubBonds,
                        std::vector<int> subToParentAtoms, std::vector<int> subToParentBonds);

    const SNNamedObject* m_parent;

private:
    mutable vrSet m_parentSpiroAtoms;
    mutable vrSet m_parentFusionAtoms;
};

class SNNamedObjectSubstituent : public SNNamedObjectSubset {
public:
    SNNamedObjectSubstituent(const SNNamedObject* parent, const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                             const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                             std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                             std::vector<int> subToMolBonds);
    // The same in the order the subset's builders use: the molecule, the parent, the two atom
    // sets, then the part-to-parent maps before the parent-to-part ones.
    SNNamedObjectSubstituent(const vrMolecule* subMolecule, const SNNamedObject* parent, const vrSet& attachmentAtoms,
                             const vrSet& parentAttachmentAtoms, const std::vector<int>& subToParentAtoms,
                             const std::vector<int>& subToParentBonds, const std::vector<int>& parentToSubAtoms,
                             const std::vector<int>& parentToSubBonds);
    // A substituent known by its name, hung on one parent atom, alphabetized under the first text.
    SNNamedObjectSubstituent(const SNNamedObject* parent, int parentAtom, const std::string& alphabetizationName,
                             const std::string& name);

    int GetSubstitutentDepth() const override { return m_depth; }
    bool IsSubstituent() const override { return true; }
    // Names the substituent with the text and no prefix.
    void OverrideName(const std::string& name);
    // The same, alphabetized under the second text.
    void OverrideName(const std::string& name, const std::string& alphabetization);

    std::string GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                 const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants) override;
    // The parent hydride's questions.
    std::string GetStructureName() const override;
    std::string GetAlphabetizationName() const override;

    int GetAtomCount() override;
    // Several free valences (a linking group between the units of a multiplicative name).
    bool IsMultivalent() const;
    // All free valences, counted by bond order.
    int GetFreeValenceCount() const;

    void SetTrivialNamesAllowed(const bool& allowed) { m_trivialNamesAllowed = allowed; }
    bool AreTrivialNamesAllowed() const { return m_trivialNamesAllowed; }
    bool IsSubstitutedBenzyl() const { return m_substitutedBenzyl; }
    // The retained prefix of the substituent ("isopropyl", "butyl" after "<i>tert</i>-",
    // "benzyl", "tolyl" ...): the name, a prefix written before it and the text in front of
    // both; false, with the texts untouched, when none applies.
    bool GetTrivialSubstituentName(std::string& substituentName, std::string& namePrefix, std::string& leadingText);

protected:
    bool TakesTrivialNames() const override;
    SNParentHydride* ChooseBaseChain() override;
    void OptimizeLocants() override;
    std::string GetBondingSuffix() override;

private:
    // The free valences of one attachment atom: the orders of its bonds to the parent.
    int FreeValencesAt(int atom) const;
    // The chain of a multivalent group: every attachment atom on it, then the longest.
    SNParentHydride* ChooseMultivalentChain();
    // The siloxane chain holding every free valence of a link, all on its silicons by single
    // bonds; null where there is none.
    SNParentHydride* ChooseSiloxaneLink();
    // A one-atom substituent named without a parent chain (halogens); true when it was.
    bool NameOneAtomForm();
    // A group with two free valences by single bonds that has a prefix of its own ("oxy",
    // "sulfanediyl", "sulfonyl", "disulfanediyl", "azanediyl", "carbonyl"); true when it was named so.
    bool NameBivalentLinkForm();
    // Two alike one-atom ends on a centre group, each end on one unit: "ethane-1,2-diylbis(oxy)",
    // "sulfonylbis(methylene)"; true when it was named so.
    bool NameCompoundLinkForm();
    // A benzene ring as a link ("1,4-phenylene", with groups where it joins multiplied units), or
    // a bare one with a carbonyl at each end ("benzene-1,4-dicarbonyl"); true when it was named so.
    bool NamePhenyleneLinkForm();
    // A benzene ring bearing groups between two parent atoms of a link of multiplied units,
    // named from its diol ("2,4,6-trimethyl-1,3-phenylene"); true when it was named so.
    bool NameSubstitutedPhenyleneLinkForm();
    // The ring system holding every free valence of a link by single bonds, chosen as its
    // parent; null where there is none or it is a benzene ring.
    SNParentHydride* ChooseRingLink();
    // A six-membered ring of carbons with delocalized bonds.
    bool IsRingLinkBenzene(const vrSet& ring) const;
    // The word of an end of a compound link and its own atoms: one atom with its terminal =O
    // atoms ("oxy", "methylene", "methanetriyl", "sulfonyl", "methanylylidene" on a double bond
    // to the centre) or, asked `twoAtoms`, a CH=N ("azanylylidenemethanylylidene"); `atCentre`
    // is the end's atom bonded to the centre, `centreAtom` its neighbour there. Empty where it
    // has none.
    std::string CompoundLinkEndWord(int atom, bool twoAtoms, vrSet& ownAtoms, int& atCentre, int& centreAtom) const;
    // An amine nitrogen end of a link of multiplied units with a group of its own: its word
    // ("ethylazanediyl", "(2-chloroethyl)azanediyl"), the group's atoms added to `ownAtoms` and
    // the atom beyond it in the centre; empty where it is not of that form.
    std::string NitrogenEndWithGroup(int atom, vrSet& ownAtoms, int& centreAtom) const;
    // Alike ends of one word around a centre (the compound link's several ends); true when named.
    // Only between the units of a multiplied parent may ends be other than two one-atom ends.
    bool NameEndsOnCentre(bool twoAtomEnds, bool multipliedUnits);
    // The descriptor of the ends' C=N bonds (each a pair of this group's atoms) in front of
    // `word` where they are alike, recorded as cited; false where only some or unlike ones have.
    bool CiteEndBondDescriptors(const std::vector<std::pair<int, int>>& endBonds, std::string& word);
    // Whether it joins units of a multiplied parent: marked so where it was built, or bound to the
    // principal groups of several units of its parent's multiplied parent.
    bool LinksUnits() const;
    // Whether this link, or the link it is the centre of, joins the units of a multiplied parent:
    // the compound, ylidene and chain-ended links are named there only.
    bool JoinsMultipliedUnits() const;
    // Alike carbon chains between a heteroatom centre and the units, straight or through alike
    // ether oxygens or sulfides: "disulfanediylbis(propane-2,1-diyl)",
    // "oxybis(ethane-2,1-diylsulfanediyl)"; true when it was named so.
    bool NameChainEndsLinkForm();
    // The name of one chain end of such a link, the locant at the centre cited first and the
    // unit's end numbered low where the chain reads alike either way; empty where it has none.
    // A ring is an end as a phenylene, or with `otherRings` as any ring link.
    std::string ChainEndName(int start, int atCentre, const vrSet& centre, const vrSet& links, int outer,
                             bool otherRings = false) const;
    // One nitrogen between the units: "nitrilo" for three, "(methylazanediyl)" for two with a group
    // of its own; true when named.
    bool NameNitrogenLinkForm();
    // Takes the name of a link form as the whole name; true.
    bool TakeLinkFormName(const std::string& name);
    // A link of the units that the forms above and the general assembly leave unnamed, named as
    // the multiplicative names' linking group ("2-nitro-1,4-phenylene", "benzene-1,3,5-triyl",
    // "sulfanediylbis(2-hydroxy-1,4-phenylene)"); true when named.
    bool NameLayoutLinkForm();
    // The finder's multiplied chains of this link named as a compound link: the centre, its
    // multiplier and the chain's word, each chain holding one free valence toward the parent
    // ("oxybis(ethane-2,1-diyl)", "(ethane-1,2-diylbis(oxy))bis(ethane-2,1-diyl)"); true when named.
    bool NameMultipliedChainsLinkForm();
    // Two nitrogens, each on a double bond to one end: "hydrazine-1,2-diylidene"; true when named.
    bool NameDiylideneLinkForm();
    // A substituent that is one characteristic group (hydroxy, oxo, amino, cyano, formyl,
    // carboxy, nitro) or a chain on an oxygen (methoxy, phenoxy); true when it was named so.
    bool NameGroupForm();
    // The carbamoyl word of a urea carbonyl reached from its nitrogen `from`.
    std::string CarbamoylName(int carbon, int from);
    // A sulfonyl group on the parent whose other arm is a ring nitrogen: the ring's group before
    // "sulfonyl" ("(piperidin-1-yl)sulfonyl", "morpholinosulfonyl"), with the word it is
    // ordered under; true when named so.
    bool NameRingNitrogenSulfonyl(int at, std::string& name, std::string& alphabetization);
    // The (ordering letters, cited word) of an acyl group on a hydrazide prefix's nitrogen
    // ("acetyl", "(4-methoxybenzoyl)"); false where the carbon is no acyl carbon there.
    bool HydrazideAcylKey(int carbon, int nitrogen, std::pair<std::string, std::string>& key);
    // The (ordering letters, cited word) of a carbamoyl or carbamothioyl group on a hydrazine
    // unit's nitrogen ("carbamothioyl", "(methylcarbamoyl)"); false for other carbons.
    bool CarbamoylOnHydrazineKey(int carbon, int nitrogen, std::pair<std::string, std::string>& key);
    // A hydrazide's carbonyl on the parent, its nitrogen n1 beside it: the groups of the two
    // nitrogens before "hydrazine-1-carbonyl" ("hydrazinecarbonyl" bare); true when named so.
    bool NameHydrazineCarbonyl(int at, int n1, std::string& name);
    // The prefix of a sulfamoyl group on a ring nitrogen of the parent ("diethylsulfamoyl",
    // "(piperidin-1-yl)sulfonyl").
    std::string SulfamoylOnRingNitrogenName(int sulfur);

    // A carbon with no charge, label or radical and four bonds in the molecule it came from.
    bool IsPlainCarbon(int atom) const;
    // The plain carbons among the substituent's atoms; its aromatic bonds between ring carbons.
    int NumPlainCarbons() const;
    int NumAromaticBonds() const;
    bool IsBenzeneRingCarbon(int atom) const;
    // The atom lies in a benzene ring of plain carbons that is not bonded to another one.
    bool IsAtomInPhenyl(int atom, const vrSet& excluded, int depth) const;
    // "chlorobenzyl" with "4-" in front: the substituted phenyl on the attachment atom named
    // systematically, its "phenyl" turned into the benzyl name of the bond order.
    bool NameSubstitutedBenzyl(int first, int ring, int bondOrder, std::string& name, std::string& leadingText);

    // A one-heteroatom bridge between two atoms of a bridged parent ("oxy", "thio", "imine"),
    // or "dioxy".
    bool NameHeteroatomBridge();
    // Checks the nesting depth and names a lone hydrogen isotope.
    void StartSubstituent();

    int m_depth;
    bool m_oneAtomForm = false;
    // Named as a centre with alike ends ("ethane-1,2-diylbis(oxy)").
    bool m_compoundLink = false;
    // Named as a phenylene that bears groups, enclosed where a multiplier follows
    // ("(2,5-diiodo-1,4-phenylene)bis(oxy)").
    bool m_substitutedPhenylene = false;
    // The alike chains the base-group finder multiplies about a centre of this link (its units
    // and their duplicates), which no one chain of the link names; empty elsewhere.
    std::vector<vrSet> m_multipliedChains;
    // Where set, the free valences' atoms in the order their locants are cited ("ethane-2,1-diyl":
    // the atom at the centre of a compound link first); else the locants are cited sorted.
    std::vector<int> m_valenceCitationOrder;
    // The key a group form is ordered under ("naphthalen-1-yloxy" for "(naphthalen-1-yl)oxy");
    // kept apart from the name caches, which a change of fixed locants empties.
    std::string m_groupFormAlphabetization;
    bool m_trivialNamesAllowed = true;
    // Named as a benzyl whose ring carries groups ("4-hydroxybenzyl"): a substituted prefix,
    // though its own chain has none.
    bool m_substitutedBenzyl = false;
};

class SNNamedObjectBridge : public SNNamedObjectSubstituent {
public:
    // The substituent's arguments, then the bridge's property word and the base chain of the
    // bridged fused system it belongs to.
    SNNamedObjectBridge(const vrMolecule* subMolecule, const SNNamedObject* parent, const vrSet& attachmentAtoms,
                        const vrSet& parentAttachmentAtoms, const std::vector<int>& subToParentAtoms,
                        const std::vector<int>& subToParentBonds, const std::vector<int>& parentToSubAtoms,
                        const std::vector<int>& parentToSubBonds, int bridgeProperties,
                        const SNParentHydride* parentBaseChain);

    int GetBridgeProperties() const override { return m_bridgeProperties; }
    // The base chain of the bridged system; the bridge's own chain stays that of its named
    // object (reached through SNNamedObject).
    const SNParentHydride* GetBridgedBaseChain() const { return m_bridgedBaseChain; }

private:
    int m_bridgeProperties;
    const SNParentHydride* m_bridgedBaseChain;
};

// An atom or bond of a substituent in the outermost object's numbers; -1 when it has none.
int SNOutermostNumber(const SNNamedObject& named, int number, bool bond);
