#pragma once
// The named-object tree: one SNNamedObject per molecule (or part of one) that is named on its
// own. It keeps a private copy of its atoms, chooses its parent hydride among them, and caches
// every piece of its name (base name, prefix, forward locants and multipliers, alphabetization
// name) so that each is built once. Substituents hang below it as SNNamedObjectSubstituent
// objects owned by the parent hydride.

#include "sn_fixedlocants.h"
#include "sn_functionalGroups.h"
#include "sn_parentHydride.h"
#include "sn_parentOwner.h"
#include "sn_querygroup.h"
#include "sn_structname.h"

#include "vrMolecule.h"
#include "vrSet.h"
#include "vrSetArray.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class SNNamedObjectFinder;
class SNNamedObjectSubstituent;

// One entry of a named object's prefix as it was cited: the substituents that share one full
// name, under their alphabetization name, with their locants ("2,4"), their multiplier ("di",
// "bis", "di-" before an italic name) and their name with its marks ("chloro",
// "(4-chlorophenyl)"). `joiner` is what stands in front of it in the prefix (a hyphen, or
// nothing), `trailing` what follows it (the separator after a word in front of the name).
struct SNCitedEntry {
    std::string alphabetizationName;
    std::string locants;
    std::string multiplier;
    std::string text;
    std::string joiner;
    std::string trailing;
    bool wordInFront = false;
    // The locants an entry that omits them stands at, which it cites where other locants are
    // cited beside it ("2,3,4,5,6" of "pentafluoro" on a benzene with an N-prefix); empty where
    // it cites its own or has none to cite.
    std::string omittedLocants;
    // The entry as its prefix cites it: "2,4-dichloro".
    std::string Cited() const { return (locants.empty() ? std::string() : locants + "-") + multiplier + text; }
};

// The entries of a named object's prefix in citation order, the leading one whole.
struct SNCitedPrefixes {
    std::vector<SNCitedEntry> entries;
    // The entries joined make up the prefix with its forward texts; not so where descriptors
    // stand after the words in front or a multiplied parent opens among them.
    bool whole = true;
    // The prefix ends in the hyphen before a parent word that begins with its locants
    // ("5-chloro-" of "5-chloro-1<i>H</i>-indole").
    bool hyphenBeforeParent = false;
    bool empty() const { return entries.empty(); }
};

class SNStructure {
public:
    virtual ~SNStructure() = default;
    virtual int GetSubstitutentDepth() const = 0;
};

namespace sn_detail {
// Holds the object's molecule so that it exists before the owner base that points at it.
struct SNMoleculeHolder {
    explicit SNMoleculeHolder(const vrMolecule& mol)
        : m_ownMolecule(mol)
    {
        // The copy takes what the molecule has perceived (rings, valences, aromaticity, stereo):
        // it is not perceived again.
        m_ownMolecule.CloneDerivedInfo(
            mol, vrMolecule::kCloneConnectionTable | vrMolecule::kClonePerception | vrMolecule::kCloneStereo);
    }
    vrMolecule m_ownMolecule;
};
}  // namespace sn_detail

// While one lives with true, a whole molecule takes the base-group finder's alike units on a link
// as its parent where the units carry every principal group and the structure is proved
// symmetric about the link; otherwise the assembly's own choice, which may still take the
// finder's units by its own roads. Per thread.
class SNMultipliedHandOver {
public:
    explicit SNMultipliedHandOver(bool on);
    ~SNMultipliedHandOver();
    SNMultipliedHandOver(const SNMultipliedHandOver&) = delete;
    SNMultipliedHandOver& operator=(const SNMultipliedHandOver&) = delete;

private:
    bool m_before;
};

class SNNamedObject : private sn_detail::SNMoleculeHolder, public SNStructure, public SNParentOwner {
    friend void SNRecordCitedStereoAtom(const SNNamedObject& parent, int atom);
    friend void SNCheckStereoCited(const SNNamedObject& outermost, const vrSet* cover);
    friend void SNCitePrefixCopyStereo(const SNNamedObject& parent, const vrSet& atoms, const vrMolecule& copy,
                                       const std::vector<int>& parentToCopy, int restated);
    friend std::string SNCiteLinkBondStereo(const SNNamedObject& object, int bond);
    friend bool SNEmbedsStereo(const SNNamedObject& outermost);

public:
    SNNamedObject(const vrMolecule& mol, const vrMolecule* outermost, const std::map<int, vrCIPBondType>* bondStereo);
    // An object for a name already known.
    explicit SNNamedObject(const std::string& name);
    ~SNNamedObject() override;

    // Releases what the object owns; with true it also returns to its unnamed state.
    void Destroy(bool reset);

    bool IsSubstituent() const override { return GetSubstitutentDepth() > 0; }
    int GetSubstitutentDepth() const override { return 0; }
    // A saturated ring's name is marked: its parent then places no indicated hydrogen.
    bool SuppressesIndicatedHydrogen() const override { return m_noIndicatedHydrogen; }
    const vrMolecule& GetMolecule() const { return m_ownMolecule; }
    const vrMolecule* GetOutermostMolecule() const { return m_outermost; }

    // The complete name with the engine's markup.
    virtual std::string GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                         const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants);
    // The name of a molecule of several fragments (salts, hydrates, hydrohalides, acids paired
    // with bases, "compound with" adducts); empty for one fragment, for polymers and for salts of
    // ions alone that the salt and acid-derivative roads name. Fragments are named on their own
    // copies.
    std::string GetSaltName();
    // The parent name with the pieces that stand directly around it; open and close enclose the
    // locants of an unsaturation ending.
    std::string GetBaseName(const std::string& open, const std::string& close);
    std::string GetNamePrefix();
    std::string GetForwardLocants();
    std::string GetForwardMultipliers();
    // The prefix with its leading entry whole: the leading substituent's own leading locants and
    // multiplier, which the forward texts hold, in front of the prefix again ("(2-cyanophenyl)"
    // where the prefix is "cyanophenyl)" after the forward locants "4-(2-").
    std::string GetPrefixWithLeadingEntry();
    // The entries the prefix cites, recorded as they were cited, for namers that cite other
    // prefixes among them (an amide's N-prefixes among its acid's). The hydro prefixes, cited
    // last, stand with the parent word there ("3-methyl-" of "3-methyl-4,5-dihydro-1H-pyrazole").
    SNCitedPrefixes GetCitedPrefixes();
    // Whether the prefix cites substituents, not only the parent's hydro prefixes.
    bool CitesSubstituentPrefixes();
    // The heteroatom oxides cited after the name, a space apart ("1-oxide"); formed with the
    // prefix, empty for a substituent.
    std::string GetOxideTerm();
    std::string GetAlphabetizationName();
    // The indicated hydrogen the base name cites in front of its stem ("1<i>H</i>-"), as the ring
    // stem placed it; empty once the alphabetization name has taken it into the name for good.
    std::string GetIndicatedHydrogenPrefix() const
    {
        return m_indicatedHydrogenPrefixOn ? m_indicatedHydrogenPrefix : std::string();
    }
    // The bonding numbers cited right before the parent's stem ("1lambda6-").
    const std::string& GetLambdaPrefixText() const { return m_lambdaPrefix; }
    const std::string& GetRingAssemblyLocants() const { return m_ringAssemblyLocants; }
    const std::string& GetRingAssemblyMultiplier() const { return m_ringAssemblyMultiplier; }
    const std::string& GetHeteroCycleBaseNameLocants() const { return m_heterocycleLocants; }
    // The name less the leading locants of its first prefix group, multiplier kept for a
    // compound prefix ("dichloro-4-hydroxyphenyl"), marks and locants inside as written.
    std::string GetNameWithoutForwardLocants();
    // A substituent with substituents of its own, on its parent or on its principal group: it is
    // ordered by the letters of its whole name.
    bool IsCompoundPrefix() const;

    virtual void Initialize();
    // Chooses the base chain, once: nothing happens when the object is initialized or has one.
    void IsolateBaseGroup();
    bool IsInitialized() const { return m_initialized; }
    // The full name has been built (and with it the names below it): counts of its atoms hold.
    bool IsNamed() const { return !m_fullName.empty(); }
    virtual bool HasTrivialName() const { return m_trivialName; }
    molecularBaseType GetBaseType() const;

    const SNParentHydride& GetParentBaseChain() const { return m_baseChain ? *m_baseChain : m_defaultBaseChain; }
    SNParentHydride& GetParentBaseChain() { return m_baseChain ? *m_baseChain : m_defaultBaseChain; }
    // Told of every whole named object and the parent its own choice gave it (null for none), for
    // the tools that compare parent choices; none is installed in the program. Returns the one
    // it replaces.
    using BaseChainProbe = std::function<void(SNNamedObject& named, const SNParentHydride* parent)>;
    static BaseChainProbe InstallBaseChainProbe(BaseChainProbe probe);
    static bool BaseChainProbeInstalled();
    int GetNumAtoms() const { return GetParentBaseChain().GetChainAtoms().Count(); }
    int GetNumBonds() const { return GetParentBaseChain().GetChainBonds().Count(); }
    vrSet GetAtoms() const { return GetParentBaseChain().GetAllChainAtoms(); }
    vrSet GetBonds() const;
    bool IsMemberAtom(const int& atom) const { return atom != -1 && GetAtoms().IsMem(atom); }
    bool IsMemberBond(const int& bond) const { return bond != -1 && GetBonds().IsMem(bond); }
    bool IsCyclic() const { return GetParentBaseChain().IsRing(); }
    bool IsBenzene() const { return GetParentBaseChain().IsBenzene(); }
    // The base name formed so far is a Hantzsch-Widman name ("1,3-thiazinane").
    bool HasHantzschWidmanName() const { return m_hantzschWidmanName; }
    bool HasSubstituents() const { return GetParentBaseChain().HasSubstituents(); }
    virtual const SNNamedObject* GetParent() const { return this; }

    // Atoms of the base chain and of every substituent below it, counted once.
    virtual int GetAtomCount();
    // The number of substituent objects on the base chain; with true, and those on its principal
    // groups, once per unit of a multiplied parent.
    int GetSubstituentCount(bool withPrincipalGroups) const;
    // The substituent objects of the whole tree below this object.
    int CountSubstituentsBelow() const;
    // Atoms of the substituents of the base chain, those on the first unit of a multiplied
    // parent counted once per unit.
    int CountSubstituentAtoms();
    // The atoms of the principal groups of every unit off the chains, and the groups on the
    // first unit's principal groups once per unit: the duplicate units carry no group records of
    // their own.
    virtual int CountPrincipalAtoms();
    // The atoms the base chain's principal groups hold, chain atoms among them.
    int GetPrincipalAtomCount() const { return GetParentBaseChain().GetAllPrincipalAtoms().Count(); }
    // Explicit plain hydrogen atoms on the parent's atoms that no substituent holds.
    int CountCitedAcidHydrogens() const;
    int CountSimpleHydrogens() const;
    // An atom of the base chain's principal group (false outside the molecule); an atom some
    // substituent of the base chain stands for; a substituent attached off the principal group.
    bool IsPrincipalAtom(int atom) const;
    bool IsSubstituentAtom(int atom) const;
    bool HasNonPrincipalSubstituents() const;
    SNLocant GetParentAtomLocant(int atom, bool primed) const
    {
        return GetParentBaseChain().GetParentAtomLocant(atom, primed);
    }
    // Whether some hydrogen of the parent is left unreplaced.
    virtual bool HasFreeValences() const { return GetActualFreeValencesCount() != 0; }
    // The hydrogens the base chain (with its principal group) could carry, less the bonds to
    // the parent of a substituent; and the bond orders its substituents take of them.
    int GetMaxPossibleFreeValencesCount() const;
    int GetSubValencesCount() const;
    // The bond orders an ester group's oxygens take of the chain atoms they stand on.
    int GetEsterGroupValencesCount() const;
    // The hydrogens left on the parent once its substituents are in place.
    virtual int GetActualFreeValencesCount() const { return GetMaxPossibleFreeValencesCount() - GetSubValencesCount(); }

    // The multiplying prefix for count identical substituents; true when the multiplied name
    // must stand in enclosing marks.
    virtual bool GetNameMultiplicity(SNNamedObjectSubstituent& substituent, int count, std::string& text) const;
    // Whether the substituent's own name holds what calls for marks wherever it is cited:
    // substituents, locants, hyphens or marks past a leading italic descriptor.
    bool NeedParens(SNNamedObjectSubstituent& substituent, const std::string& locants, bool multiplied) const;
    // Whether the substituent's name is enclosed where its entry is cited: after the entry's
    // locant text, behind a multiplier (whose marks the multiplicity may already ask for), on a
    // parent of so many atoms, first in its word or after another prefix.
    bool NeedParens(SNNamedObjectSubstituent& substituent, const std::string& locants, bool multiplied,
                    bool enclosedMultiplier, int atomCount, bool atStart) const;
    // The locants of identical substituents, or nothing when they may be left out.
    std::string GetSubstituentNumberingString(const std::vector<SNNamedObjectSubstituent*>& substituents,
                                              bool required) const;

    SNLocant GetAtomLocant(int atom) const
    {
        return GetNumAtoms() == 0 ? SNLocant() : GetParentBaseChain().GetAtomLocant(atom);
    }
    // Atom numbers and molecule of the outermost object an atom of this one stands for.
    virtual int GetOrigAtomNumber(const int& atom) const { return atom; }
    virtual int GetOrigBondNumber(const int& bond) const { return bond; }
    // The property word of a bridge of a bridged fused system (polyvalent, hetero, carbon,
    // cyclic, monocyclic bits); 0 for every other object.
    virtual int GetBridgeProperties() const { return 0; }
    // The atom sets a caller asked lowest locants for (a bridge's ends), in the caller's order.
    const vrSetArray& GetLowLocantAtomSets() const { return m_lowLocantAtomSets; }
    virtual const vrMolecule& GetOrigMolecule() const { return m_ownMolecule; }
    // A base chain with duplicate chains (a multiplicative name): whether the molecule is
    // symmetric about the linking part between the units, judged by the symmetry classes, or
    // else by a middle object of the substituent tree that holds the linking part. A true answer
    // is kept for the chain until `Destroy` rebuilds the tree.
    bool CheckIfMultiplicativeNameCorrect() const;
    // The proof the full name asks of its parent before the prefixes are formed: true for a
    // parent without duplicate chains, else the check above.
    bool IsMultipliedParentProved();
    // Whether the parent is the base-group finder's multiplied chains, which another parent
    // may replace where they have no name.
    bool IsOnFindersMultipliedChains() const { return m_onFindersMultipliedChains; }
    // Whether the parent is the finder's multiplied parent handed over as it chose it.
    bool IsMultipliedHandedOver() const { return m_multipliedHandedOver; }
    // Substituent objects below each object of the tree, and the outermost atom numbers each
    // covers with everything below it (in visiting order); with `into`, this object's atoms are
    // added there too.
    using SNSubTreeMap = std::map<const SNNamedObject*, std::vector<const SNNamedObject*>>;
    using SNSubTreeAtoms = std::vector<std::pair<const SNNamedObject*, vrSet>>;
    virtual void BuildSubTree(SNSubTreeMap& tree, SNSubTreeAtoms& atoms, vrSet* into) const;
    // The object of the tree, within the atoms, that joins the units of `middle`'s parent;
    // null for none. Throws 9999 when the linking part is not one piece.
    const SNNamedObject* FindMiddleOfMultiplicativeStructure(const SNNamedObject& middle, const vrSet& atoms,
                                                             const SNSubTreeAtoms& subTreeAtoms) const;
    // Parent atom to bond order where multiply attached substituents meet the base chain.
    virtual void GetMultiplicativeSubstituentBaseAtoms(std::map<int, int>& baseAtoms) const;
    // Bond order to locant to the elements of the joining atoms, one entry per joining bond.
    using SNBaseMap = std::map<int, std::map<SNLocant, std::vector<int>>>;
    // The bonds that join the object to the rest of the structure: a substituent's bonds to its
    // parent (keyed by the group's locant where it joins through principal atoms), a parent's
    // bonds to its principal atoms. The multiplicative map takes the joint of a multiplied
    // parent's units. Throws 1060 for a parent with no atom bonded to one principal atom.
    void GetBaseMap(SNBaseMap& bondMap, SNBaseMap& multiplicativeMap) const;
    // The added hydrogen cited with the suffix ("(1<i>H</i>)"); kept once computed.
    std::string GetIndicatedHydrogenSuffix();
    // The isotope descriptor cited beside the base name's stem or suffix (sn_isotopes.cpp): the
    // labelled atoms of the parent's atoms and principal groups with the hydrogens on them; kept
    // once it is not empty. A structure whose labelled hydrogens, taken off, leave a molecule with
    // a retained or suffix name over all its atoms is named from that name: the object then stands
    // for it as a retained name over every atom. Throws 1033 where that name is a hydrogen or
    // hydride word, 1081 for a substituent whose labels lie on more than one group substituent.
    virtual std::string GetBaseNameIsotopeDescriptor();
    // A whole molecule whose principal group is an oxime is named from its aldehyde or ketone
    // by the oxime syntax (sn_namedObject.cpp, in the initialization).
    void NameByPrincipalOxime();
    // The descriptor worked out again on the parent's atoms once the parent's numbering is
    // chosen (the first answer may come before it); a retained name over every atom keeps its own.
    std::string RefreshBaseNameIsotopeDescriptor();
    // Where a whole molecule's labels stand in its full name (sn_isotopes.cpp): the descriptor
    // cited right after the base name, the base name possibly with one put in front of its acid's
    // or halide's word. `preset` is the base name as the first initialization left it.
    std::string PlaceIsotopeDescriptor(std::string& base, const std::string& preset);
    // The atoms whose atom in the outermost molecule carries an isotope mass.
    const vrSet& GetLabelledAtoms() const;
    // Amino acids and peptides (sn_peptides.cpp): whether the object or a substituent below it
    // holds peptide bonds (the engine then names the molecule again as a peptide); the amino
    // acids its tree names by retained names; whether this substituent has the shape of an
    // amino-acid residue (alanyl, prolyl, 3-aminobutanoyl).
    bool ArePeptidesFound() const;
    // Raised by the base-group search where it meets a peptide chain among its candidates.
    void MarkPeptidesFound() const { m_peptidesFound = true; }
    int GetAminoAcidCount() const;
    // Amino acids named for this object by a road of its own (the residues of a peptide name).
    void AddAminoAcidCount(int count) { m_aminoAcidCount += count; }
    bool MightPossiblyBeAminoAcidSubstituent() const;
    // Names this acyl substituent as its amino acid's residue ("<i>L</i>-alanyl", "glycyl") and
    // marks it initialized; false, with
    // nothing changed, where the residue has no retained word.
    bool NameAsAminoAcidResidue();
    // Names this substituent after the amino acid its atoms form, from the retained name of the
    // residue named as a molecule of its own ("<i>L</i>-alanyl", "<i>L</i>-<font>g</font>-glutamyl"),
    // and marks it initialized; false, with nothing changed, where the residue has no amino-acid
    // name or is not attached at its acid group or amino nitrogen.
    bool NameAsAminoAcidSubstituent();
    bool NameAminoAcidResidueByRetainedName();
    // The residue word of the acyl group of `carbon` on this object's amide nitrogen `nitrogen`
    // (an acylamino prefix's), its centres then cited; "" where it is no amino acid's residue.
    std::string ResidueAmidoWord(int carbon, int nitrogen);
    // The residue word states the configuration of these atoms: they are left out of the other
    // descriptors and count as cited.
    void CiteResidueStereo(const vrSet& atoms);
    // Numbers the base chain again from all of its numberings, rule after rule, for a parent
    // that changed after it was numbered; 1025 when the chain has no numbering at all.
    void ForceRecalculationOfLocants();
    // Questions only a part of a larger object can answer: a whole molecule throws (1022, 1023,
    // 1220, 1024).
    virtual const vrSet& GetParentAttachmentAtoms() const;
    const vrSet& GetAttachmentAtoms() const override;
    virtual int GetBaseBondOrder(int atom) const;
    virtual const vrSet& GetParentSpiroAtoms() const;
    virtual const vrSet& GetParentFusionAtoms() const;
    bool IsRadical() const { return GetParentBaseChain().HasRadical(); }
    bool HasAnion() const { return GetParentBaseChain().HasAnion(); }
    bool HasCation() const { return GetParentBaseChain().HasCation(); }
    bool IsHeterochain() const { return GetParentBaseChain().GetBaseType() == baseTypeHeterochain; }
    // Checks a finished name's characters and punctuation; turns its markup into plain text.
    void CheckNameCharacters(const std::string& name) const;
    void MakePlainText(std::string& name) const;
    qkTimeout_Base* GetTimeout() const override;
    vrStereoCIP& GetOrigCIP() const;
    // The molecule's own symmetry, configurations included, as the molecule keeps it.
    const vrSymmetry* GetSymmetry() const;
    // The molecule's symmetry with atom and bond configurations disregarded, perceived once
    // (the time limit is checked then) and kept until the object is destroyed.
    const vrSymmetry& GetSymmetryIgnoringStereo() const;
    // The object that stands for the whole molecule: this one, or a part's outermost parent.
    virtual const SNNamedObject* GetTopLevelBaseGroup() const { return this; }
    // Whether the tree's substituents cite their own descriptors (see SNEmbedsStereo); a part
    // of a molecule answers false, its top-level object answers for it.
    bool EmbedStereochemistry() const;
    // Whether acid suffixes take their functional replacement infix ("thio", "imido"); an acid
    // word that already names the replacing chalcogen ("thioxophosphanyl") switches it off.
    bool UseAnalogInfix() const { return m_analogInfix; }
    bool UseAnalogInfix(bool use) const { return m_analogInfix = use; }
    // Whether parents chosen from now on are named by skeletal replacement ("1-oxacyclododecane")
    // rather than by Hantzsch-Widman or retained names: a namer of a larger system asks it of a
    // part named on its own. The parent hydride takes the answer when it is built.
    bool UseSkeletalReplacement() const override { return m_skeletalReplacement; }
    bool UseSkeletalReplacement(bool use) const { return m_skeletalReplacement = use; }
    // The stereo descriptors in front of a whole molecule's name ("(2<i>R</i>)-"); "" for a
    // substituent or where none is cited.
    std::string GetStereoMarkers();
    // Markers a caller worked out for this object's name (a parent named from a copy), which
    // GetStereoMarkers then answers; an empty text returns it to forming them.
    void SetStereoMarkers(const std::string& markers) const { m_setStereoMarkers = markers; }
    void ClearStereoMarkers() { SetStereoMarkers(std::string()); }
    // The name of a structure whose stereocentres form one racemic or one relative group: "rac-"
    // or "rel-" and the name of one enantiomer (the smaller text of the two); empty where the
    // centres are absolute, and for substituents. The arguments are not used.
    virtual std::string GetStructureNameWithEnhancedStereo(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                                           const vrSetArray* lowLocantBonds);
    // "<i>L</i>-" or "<i>D</i>-" for an amino acid with a retained name; "" for any other.
    std::string GetAminoAcidConfiguration(const std::map<int, vrCIPAtomType>& atoms,
                                          const std::map<int, vrCIPBondType>& bonds);

    // Stereo elements (this object's atom and bond numbers) whose descriptors its markers leave
    // out: another part of the name cites them.
    const vrSet& GetIgnoredStereoAtoms() const { return m_ignoredStereoAtoms; }
    const vrSet& GetIgnoredStereoBonds() const { return m_ignoredStereoBonds; }
    // The ignored stereo atoms of this object and of every substituent below it, in this
    // object's atom numbers.
    vrSet GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers() const;
    // The stereo elements in force for this object (its own atom and bond numbers): those its
    // parent hydride recorded, or for a retained name with none recorded, its own (filled when
    // its markers are formed). Codes as the CIP calculation gives them; 1 for an element with
    // none. A bond descriptor handed to the constructor counts as well.
    const SNStereoAtomMap& GetStereoAtoms() const;
    const SNStereoBondMap& GetStereoBonds() const;
    const vrSet& GetPotentialStereoAtoms() const;
    const vrSet& GetPotentialStereoBonds() const;
    vrCIPAtomType GetAtomStereo(int atom) const;
    vrCIPBondType GetBondStereo(int bond) const;
    bool AtomHasStereo(const int& atom) const;
    bool BondHasStereo(const int& bond) const;
    bool AtomHasPotentialStereo(const int& atom) const;
    bool BondHasPotentialStereo(const int& bond) const;
    void SetIgnoredStereo(const vrSet& atoms, const vrSet& bonds)
    {
        m_ignoredStereoAtoms = atoms;
        m_ignoredStereoBonds = bonds;
    }

    void SetNoNamePrefix(const bool& value) { m_noNamePrefix = value; }
    // Makes the next GetNamePrefix build the prefix again instead of returning its cache.
    void RequestPrefixRefresh() { m_prefixRefresh = true; }
    // Leaves the bonding suffix out of the base name (a bivalent chain bridge: "methane" for
    // "methano").
    void SetNoAttSuffix(bool value) { m_noAttSuffix = value; }
    bool GetNoAttSuffix() const { return m_noAttSuffix; }
    // Hands fixed locants to the base chain and forgets every text that depends on locants.
    void SetFixedLocants(SNFixedLocants& locants);

    SNParentSubstituent* MakeSubstituent(const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                                         const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                                         std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                                         std::vector<int> subToMolBonds) const override;
    // The working copy on which a ring part is named alone: the atoms (and bonds) with the four
    // number maps (old to new atoms and bonds, new to old atoms and bonds), without charges or
    // valence overrides; every bond single, or one double bond put into a saturated lone ring.
    static std::unique_ptr<vrMolecule> PrepareRingFusionMolecule(const vrMolecule& mol, const vrSet& atoms,
                                                                 bool allSingle, bool addOneDouble,
                                                                 std::vector<int>* atomMap, std::vector<int>* bondMap,
                                                                 std::vector<int>* newToOldAtoms,
                                                                 std::vector<int>* newToOldBonds, const vrSet* bonds);
    SNParentSubstituent* MakeBridge(const vrMolecule& fragment, const vrSet& attachmentAtoms,
                                    const vrSet& parentAttachmentAtoms, const std::vector<int>& subToMolAtoms,
                                    const std::vector<int>& subToMolBonds, const std::vector<int>& molToSubAtoms,
                                    const std::vector<int>& molToSubBonds, int properties,
                                    const SNParentHydride* bridged) const override;
    void GetStereoChemicalInfo(const SNParentHydride& parent, SNStereoAtomMap& stereoAtoms,
                               SNStereoBondMap& stereoBonds, vrSet& potentialAtoms,
                               vrSet& potentialBonds) const override;

    // Unsaturation endings and heteroatom parents (sn_unsaturation.cpp, sn_heteroNames.cpp).
    // "ene" / "yne" for bond orders 2 and 3, "ylidene" / "ylidyne" as a bonding word; "%1001%"
    // for any other order.
    static std::string GetBondOrderSuffix(const int& order, bool substituent);
    // The locants of the bonds, comma-separated; empty where no locant is cited.
    std::string GetBondNumberingString(const vrSet& bonds) const;
    // The heteroatoms of the set as replacement prefixes ("1-oxa-4-aza") or hydride stems
    // ("sila"), most senior element first, each with its locants and multiplier; atoms whose
    // locants were written leave the set.
    // The lambda descriptor of the atom of this object's molecule ("lambda5"), judged on the whole
    // molecule, whose atom keeps the bonding number a substituent's copy may lose; empty for an
    // atom the convention does not cite.
    std::string GetLambdaDescriptor(int atom) const;
    std::string NameHeteroatoms(vrSet& atoms, bool useReplacementNames, bool omitLocantOne, bool& ending,
                                bool acceptChargedAtoms, bool ringCations = false) const;
    // The locants of the parent's principal groups, lowest first.
    static std::list<SNLocant> GetPrincipalLocants(const SNParentHydride& parent);

    // The built-in name of a few small molecules (a lone atom with its hydrogens, the
    // haloforms), or "".
    std::string GetSimpleTrivialName() const;

protected:
    // Drops the name texts built so far, so the next request builds them again.
    void ClearNameParts();
    // The proof itself, asked once per base chain through `CheckIfMultiplicativeNameCorrect`.
    bool ProveMultiplicativeStructure() const;
    // The parent hydride chosen among the object's atoms (the object owns it), where the
    // base-group finder's choice is not handed over.
    virtual SNParentHydride* ChooseBaseChain();
    // The base-group finder's parent for this object where the assembly names it as chosen (a
    // whole molecule's plain ring or chain carrying the principal kind); null otherwise.
    std::unique_ptr<SNParentHydride> FindersParentForHandOver();
    // Whether the finder's choice may be handed over at all (asked before the finder runs), and
    // whether this choice is.
    bool FinderMayChooseParent();
    bool HandsParentToFinder(const SNParentHydride& parent);
    // Whether a principal group's match is carried by one unit of a multiplied parent: its first
    // atom is a unit's, or the group hangs on one unit alone.
    bool MatchOnOneUnit(const SNParentHydride& parent, const SNQueryMatch& match) const;
    // Whether an atom outside the chain is alike to one of its atoms when configurations are
    // ignored (another chain of the same constitution to choose by descriptors).
    bool ChainHasAlikeBranchOutside(const SNParentHydride& parent) const;
    // Whether the finder's ring assembly, which the assembly's own rows do not join, is one the
    // assembly names (rings that only hydro prefixes tell apart).
    bool FinderAssemblyNamed(const SNParentHydride& parent) const;
    // Whether the atom is a carbon doubly bonded to a chalcogen and bonded to a ring atom.
    bool IsRingAcylCarbon(int atom) const;
    // The rings of the molecule, each a monocycle apart from the others. An owner of the molecule
    // keeps what its fused blocks are, asked again by each search and by their parents.
    static std::vector<vrSet> GetMonocycles(const vrMolecule& mol, const SNParentOwner* owner = nullptr);
    // The longest chains of atoms of the element outside rings (less the excluded ones), through
    // the atom when it is not -1.
    static std::vector<vrSet> GetLongestChains(const vrMolecule& mol, int through, int element = 6,
                                               const vrSet& excluded = vrSet());
    // The senior candidate parent, numbered; with the flag, two alike rings at the top refuse.
    SNParentHydride* ChooseAmong(const std::vector<vrSet>& candidates, int attachment, bool refuseEqualRings);
    // Whether retained names of the whole object are looked for: a substituent takes them only
    // when it hangs on one parent atom by a single bond.
    virtual bool TakesTrivialNames() const;
    // The retained name of the whole object, or "".
    std::string FindWholeTrivialName() const;
    // The lowest-locant rules in their order, applied to the chosen base chain.
    virtual void OptimizeLocants();
    // The bonding suffix of a substituent ("yl", "-2-yl"); empty for a whole molecule.
    virtual std::string GetBondingSuffix() { return {}; }
    // Checks the time limit of the naming run.
    void CheckTimeout() const;
    // One kind of halogen prefix on every hydrogen of the parent: "perfluoro" (or
    // "hexafluoro" with per prefixes off), cited without locants; false for any other prefix.
    // `cited` receives its entries (with "dihydro" where hydro prefixes follow), the multiplied
    // one with the locants it omits.
    bool GetPerhalogenoPrefix(const std::vector<SNParentHydride::SNSubstituentsByName>& ordinary, std::string& prefix,
                              std::vector<SNCitedEntry>& cited);
    // The locants of substituents on the principal group's atoms (N-locants, the words in front
    // of an ester) that one entry cites; "" where none are cited. `oneGroup`: the entry's group
    // list holds one group.
    std::string GetPrincipalGroupLocants(const std::vector<SNNamedObjectSubstituent*>& substituents,
                                         bool oneGroup) const;
    // The locant text of one entry: those on principal-group atoms, then those on the skeleton.
    std::string GetEntryLocants(const std::vector<SNNamedObjectSubstituent*>& substituents, bool oneGroup);
    // On an amino acid's parent with one substituent, whether that substituent stands next to a
    // neighbour of a group's locant atom, where the name needs no locant.
    bool AminoAcidNeighbourCitesNoLocant(const SNNamedObjectSubstituent& lead) const;
    // Where in the amino acid `residue` names this substituent is attached, and the side chains
    // outside its atoms `core`: the locant and "yl" ending the residue word takes.
    bool LocateAminoAcidAttachment(const SNNamedObject& residue, SNFunctionalGroup& ownGroup, const vrSet& core,
                                   bool sideChainAcid);
    // Throws 1234 when words cited in front of an ester name would need locants: one word
    // standing for esterified atoms of two acid groups.
    // `forwardLocants`: the leading locants cited so far (the object's own when null).
    void CheckOutFrontEsterLocants(const std::vector<SNParentHydride::SNSubstituentsByName>& outFront,
                                   const std::string* forwardLocants = nullptr) const;
    // The first "hydrogen" (or deuterium, tritium) entry of the ordinary groups is cited among
    // the words in front of the name, after them, unless the parent is multiplied.
    void MoveOutFrontHydrogen(std::vector<SNParentHydride::SNSubstituentsByName>& ordinary,
                              std::vector<SNParentHydride::SNSubstituentsByName>& outFront) const;
    // The multiplier of a multiplied parent after its bridging prefixes: "di", or "bis(" and
    // the like where the units' name must be enclosed (the full name then closes the mark).
    std::string GetMultipliedParentOpening(bool ordinaryGroups);
    bool m_multipliedParentEnclosure = false;
    // The descriptors of everything but the words in front of the name, cited right after those
    // words ("ethyl (2R)-2-chloropropanoate"): appended to `prefix`; false (nothing appended)
    // without words or descriptors. `keptAtoms` and `keptBonds` receive the elements the rest of
    // the name then leaves out.
    // The full name built again with the words in front citing their own lone descriptor.
    std::string NameWithWordsCitingOwnStereo(bool noIndicatedHydrogen);
    bool CiteStereoAfterWordsInFront(const std::vector<SNParentHydride::SNSubstituentsByName>& outFront,
                                     std::string& prefix, vrSet& keptAtoms, vrSet& keptBonds);
    // On a hydrazide, ylidene substituents on its nitrogens that are alike but for their
    // double-bond configuration are cited one by one: those whose descriptors differ from the
    // first one's leave its entry for a group of their own, right after it.
    void SplitHydrazideYlideneEntries(std::vector<SNParentHydride::SNSubstituentsByName>& ordinary);
    // Appends one ordered list of substituent groups to the five prefix texts: the entries on the
    // parent skeleton, those on principal-group atoms (and the leading entry), the leading
    // entry's locants and its multiplier, and every entry in order. The leading entry is the
    // first one cited while the forward locants and the whole prefix are still empty; the forward
    // texts take its opening mark and the head of its name too (ComposeLeadingEntry). With
    // baseTypeNone the heteroatom oxides of a whole molecule are left out; with
    // baseTypeHeteroatomOxide only they are named, as the oxide term's words ("1-oxide").
    void NameOrderedSubstituentGroup(const std::vector<SNParentHydride::SNSubstituentsByName>& groups,
                                     std::string& skeletonPrefix, std::string& principalGroupPrefix,
                                     std::string& forwardLocants, std::string& forwardMultipliers,
                                     std::string& wholePrefix, molecularBaseType filter = baseTypeNone);
    // The leading entry of `lead` (named as `name`) composed of its name parts: the texts that
    // go forward (its descriptors, leading locants and multiplier), then the entry text (its
    // prefix, indicated hydrogen, bonding numbers, ring-assembly and heterocycle locants and base
    // name, the bonding numbers first where the entry is enclosed). The size of the forward
    // texts; npos where the parts do not make up the name.
    static size_t ComposeLeadingEntry(SNNamedObject& lead, bool enclosed, const std::string& name);

    // Principal characteristic group of a whole molecule: the parent carrying the most of its
    // matches (null when the molecule has none), the group handed to a candidate parent, the
    // lowest locants it takes first, the atoms it adds and the base name with its suffix.
    SNParentHydride* ChoosePrincipalParent();
    // The finder's multiplied chains (or ring units, with `rings`) where their units carry all
    // `all` principal groups and the structure is proved symmetric about their link; null
    // otherwise. Units whose groups the molecule's symmetry does not pair are asked of the finder
    // only where they are rings and `alikeCarriers` (two alike rings carry the most groups).
    SNParentHydride* FindersMultipliedChains(SNNamedObjectFinder& finder, int all, bool rings = false,
                                             bool alikeCarriers = false);
    // The finder's multiplied parent `found` taken as this object's parent where the structure is
    // proved symmetric about its link; null (and `found` dropped) otherwise. `exchanged`: the
    // units' groups share their classes of `symmetry` (null: the molecule's own).
    SNParentHydride* TakeFindersMultipliedParent(std::unique_ptr<SNParentHydride> found,
                                                 const vrSymmetry* symmetry = nullptr, bool exchanged = true);
    // The principal group's kind and matches of the whole molecule; false where it has none.
    bool ChoosePrincipalKind(SNNamedObjectFinder& finder);
    // Amines on the silicon chains that may be the parent become its principal group; the
    // chains that carry the most of them stay candidates.
    std::vector<vrSet> ChooseSilanamineChains(const std::vector<vrSet>& chains);
    std::vector<SNFunctionalGroupMatch> GetPrincipalMatchesOn(const vrSet& atoms, bool ring) const;
    void AttachPrincipalGroup(SNParentHydride& parent) const;
    // A parent the finder made, its units' groups and its own attached again as this object
    // names them, and numbered afresh.
    void AttachPrincipalGroupsToUnits(SNParentHydride& parent) const;
    static void FindLowestPrincipalLocants(SNParentHydride& parent);
    std::string GetPrincipalBaseName();
    void RefuseAddedHydrogen(const SNFunctionalGroup& group) const;
    // The parent hydride's own name, without the principal group's suffix.
    std::string GetHydrideBaseName(const std::string& open, const std::string& close);
    // A substituent whose principal group is a chalcogen amide, attached by that group's
    // nitrogen alone.
    bool IsAmideNitrogenSubstituent() const;
    // Whether the substituted parent of such an amide substituent, or of a chalcogen imine, is
    // enclosed in parentheses: the base name closes them (with `baseName`), the full name opens
    // them. The base name asks the parent for its substituents in both cases, the full name only
    // for the amide.
    bool EnclosesSubstitutedParent(bool baseName);

    std::string m_fullName;
    std::string m_baseName;
    std::string m_alphabetizationName;
    std::string m_namePrefix;
    std::string m_forwardLocants;
    std::string m_forwardMultipliers;
    // What the forward texts took of the leading entry: its opening mark, the substituent's own
    // leading locants and multiplier.
    std::string m_liftedLeadingText;
    // The entries of the prefix as they were cited (not the oxide term's), and whether they make
    // it up whole.
    std::vector<SNCitedEntry> m_citedEntries;
    bool m_citedEntriesWhole = true;
    // The entries of m_citedEntries (by index) that omit their locants, with their substituents:
    // the locants they stand at are read when the entries are handed out.
    std::vector<std::pair<size_t, std::vector<SNNamedObjectSubstituent*>>> m_unlocatedEntries;
    // The leading entry's own locants ("1-" of "1-ethyl 4-methyl"), without what it lifted.
    std::string m_leadingEntryLocants;
    // The descriptors the full name was built with ("(<i>S</i>)-"); "" for a name formed another way.
    std::string m_nameStereoMarkers;
    std::string m_oxideTerm;
    vrSet m_ignoredStereoAtoms;
    vrSet m_ignoredStereoBonds;
    bool m_initialized = false;
    bool m_trivialName = false;
    // The parent is the finder's multiplied chains (`FindersMultipliedChains`).
    bool m_onFindersMultipliedChains = false;
    bool m_multipliedHandedOver = false;
    // The base chain the multiplicative proof held for, so that the finder, the multiplied roads
    // and the full name prove one chain once; null until then, and again once the chain is gone.
    // A false answer is not kept: every caller drops the chain (or the name) on it.
    mutable const SNParentHydride* m_provedMultipliedChain = nullptr;
    bool m_prefixReady = false;
    bool m_noNamePrefix = false;
    // A retained acid word covers every atom but the ester's words in front: only those are cited.
    bool m_onlyWordsInFront = false;
    // The last prefix built cited words in front (an ester's alcohol words).
    bool m_citesWordsInFront = false;
    // The full name is being built again with the words citing their own descriptors.
    bool m_wordsCiteOwnStereo = false;
    bool m_prefixRefresh = false;
    bool m_noAttSuffix = false;
    bool m_noIndicatedHydrogen = false;
    // The salt name was asked and the fragments gave none: the full-name assembly does not ask
    // again (the whole molecule's naming asks first, then assembles the name on this object).
    bool m_noSaltName = false;
    bool m_hantzschWidmanName = false;
    std::string m_baseNameIsotopeDescriptor;
    // Worked out once, an empty answer too (naming the unlabelled copy again costs a naming run).
    bool m_baseNameIsotopeDescriptorKnown = false;
    mutable vrSet m_labelledAtoms;
    mutable bool m_labelledAtomsKnown = false;
    vrSet m_baseAtoms;
    vrSetArray m_lowLocantAtomSets;
    vrSetArray m_lowLocantBondSets;
    std::unique_ptr<SNParentHydride> m_baseChain;
    SNParentHydride m_defaultBaseChain;
    const vrMolecule* m_outermost;
    std::map<int, vrCIPBondType> m_constructionBondStereo;
    // Whether the molecule has a stereo element at all (a descriptor or one drawn without it),
    // and whether its substituents cite their own descriptors: asked for every candidate parent,
    // so each is worked out once (-1: not yet) and kept by a new attempt on the same molecule.
    bool HasStereoElements() const;
    mutable signed char m_anyStereoElement = -1;
    mutable signed char m_embedsStereo = -1;
    // The stereo elements of a retained name's object, whose parent hydride records none.
    SNStereoAtomMap m_ownStereoAtoms;
    SNStereoBondMap m_ownStereoBonds;
    vrSet m_ownPotentialStereoAtoms;
    vrSet m_ownPotentialStereoBonds;
    // Shared with the other objects of a molecule alike in the naming run (SNKeptCIP).
    mutable std::shared_ptr<vrStereoCIP> m_cip;
    mutable std::unique_ptr<vrSymmetry> m_stereoBlindSymmetry;
    mutable std::string m_setStereoMarkers;
    mutable bool m_analogInfix = true;
    mutable bool m_skeletalReplacement = false;
    // The outermost object's record of the descriptors some marker of the tree has cited (its
    // own atom and bond numbers), so that none is lost between parent and substituents.
    mutable vrSet m_citedStereoAtoms;
    mutable vrSet m_citedStereoBonds;
    std::unique_ptr<SNFixedLocants> m_fixedLocants;
    mutable bool m_peptidesFound = false;
    int m_aminoAcidCount = 0;

    // Unsaturation and heteroatom parents.
    // The texts the base name's assembly writes in front of the parent's stem, kept apart so that
    // the alphabetization name is composed of them: a ring assembly's junction locants ("[1,1'-")
    // and multiplier ("bi", "bi(" where its component is enclosed), a ring's replacement,
    // Hantzsch-Widman or own locants ("1,3-", "2-" of "2-oxabicyclo"), its bonding numbers
    // ("1lambda6-", and a one-atom heteroatom parent's "lambda5-") and its indicated hydrogen
    // ("2<i>H</i>-"). The indicated-hydrogen switch is cleared once the alphabetization name has
    // taken that text for good.
    std::string m_ringAssemblyLocants;
    std::string m_ringAssemblyMultiplier;
    std::string m_heterocycleLocants;
    std::string m_lambdaPrefix;
    std::string m_indicatedHydrogenPrefix;
    bool m_indicatedHydrogenPrefixOn = true;
    std::string m_indicatedHydrogenSuffix;
    // The whole text in front of the stem as the base name begins with it: those texts, or what a
    // fused, bridged fused or spiro-union stem put there whole (a fused stem's texts are set apart
    // from it afterwards), or the locants of a ring's hydro prefixes ("2,3-" of
    // "2,3-dihydro-1<i>H</i>-indene", whose indicated hydrogen stands after the hydro prefixes).
    std::string m_baseFront;
    // The indicated hydrogen, ring-assembly and heterocycle texts the alphabetization name took
    // for good: a prefix of the name from then on (the base name still cites them).
    std::string m_frontTakenByKey;
    void ClearBaseFront();
    // Sets apart the texts of the front a fused stem wrote whole.
    void SetFusedFrontTexts(const std::string& front);
    // The base name after its front; false (and the whole base name) where a later step rewrote
    // the base name so that it no longer begins with the front.
    bool GetBaseNameAfterFront(std::string& body);
    // The ene/yne ending of the parent's multiple bonds; the stem loses its final vowel where
    // the ending begins with one.
    std::string GetUnsaturationEnding(std::string& stem, const std::string& open, const std::string& close) const;
    // Lowest locants to the multiple bonds together, then to the double bonds.
    void FindLowestUnsaturationLocants();
    // Lowest locants to the ring heteroatoms together, then element by element in seniority
    // order, then to the indicated hydrogen of a mancude ring.
    void FindLowestHeteroatomLocants();
    // The ring atom of a mancude heteromonocycle that takes indicated hydrogen, or -1.
    int GetIndicatedHydrogenAtom() const;
    // Whether the ring ketones of the parent are cited as oxo prefixes rather than the suffix.
    bool RingKetonesArePrefixes() const;
    // Whether exocyclic imines of a heteromonocycle parent are its principal suffix positions.
    bool RingIminesAreSuffixes() const;
    // The ring atoms that carry added hydrogen of a heteromonocycle whose ring ketones are all
    // that keep it from its mancude form (pyridin-2(1H)-one); empty for any other parent.
    vrSet GetMonocycleAddedHydrogenAtoms() const;
    // When the ring ketones of a heteromonocycle stand in pairs for double bonds of its mancude
    // form (furan-2,5-dione, 1H-pyrrole-2,5-dione): the atom left with indicated hydrogen, -1 for
    // none; -2 when they do not.
    int GetMonocyclePairedKetoneHydrogen() const;
    // A partly hydrogenated heteromonocycle named from its mancude form with hydro prefixes: the
    // atom with indicated hydrogen (a lone ketone's in a ring that needs it), the hydro atoms and,
    // for ketones of a ring that needs no indicated hydrogen, their added hydrogen
    // (3,4-dihydropyrimidine-2(1H)-thione).
    struct MonocycleHydro {
        bool usable = false;
        int indicated = -1;
        vrSet hydro;
        vrSet ketones;
        vrSet added;
    };
    MonocycleHydro GetMonocycleHydro() const;
    // The stem of a heteromonocycle (retained or Hantzsch-Widman) with the texts that stand in
    // front of it; clears the ending flag for complete stems.
    std::string GetHeteroMonocycleStem(bool& endingFlag, std::string& front);
    // The retained name of a fused parent, its indicated hydrogen and leading locants in front.
    std::string GetFusedRingStem(std::string& front);
    // A bridged fused parent's bridge prefixes and fused name, with its hydro prefixes and
    // indicated hydrogen in front.
    std::string GetBridgedFusedStem(std::string& front);
    // A von Baeyer or spiro parent's stem up to its ending ("bicyclo[2.2.1]hepta"), replacement
    // prefixes with their locants in front.
    std::string GetPolycyclicStem(std::string& front);
    // The whole base name of a spiro union of components: the bracketed name the parent writes,
    // then the ene and yne endings of the components whose names do not cite them and a
    // substituent's bonding suffix ("spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-2'-ene").
    std::string GetSpiroUnionBaseName(const std::string& open, const std::string& close);
    // Identical rings joined by single bonds merged into one ring-assembly candidate each; with
    // doubleJoints, also two alike rings joined by one double bond (the parent of a whole
    // molecule or of a group with one free valence). With longestPaths, a branched assembly gives
    // each of its longest chains of rings as a candidate of its own (the others rings on it);
    // without, it is refused.
    static std::vector<vrSet> JoinRingAssemblies(const vrMolecule& mol, const std::vector<vrSet>& rings,
                                                 bool doubleJoints = false, bool longestPaths = false);
    // The whole base name of a ring assembly ("1,1'-biphenyl", "[2,2'-bipyridin]-4-yl").
    std::string GetRingAssemblyBaseName();
    // What the ending stages of a ring assembly's base name read: its multiple bonds by order,
    // those of them that join two of its rings, and the flags those decide.
    struct RingAssemblyBonds {
        // Bond order to its bonds; a bond joining the two rings of a two-ring assembly leaves it.
        std::map<int, vrSet> unsaturation;
        // Bond order to the multiple bonds that join two rings.
        std::map<int, vrSet> interBlock;
        bool twoBlock = false;
        // The assembly is named as a group: an ylidene form for two rings on a double bond.
        bool substituentNaming = false;
        // The assembly's locants and component stand in square brackets.
        bool brackets = false;
        // The lowest order of a bond between the two rings of a two-ring assembly; 0 for none.
        int interBlockOrder = 0;
    };
    RingAssemblyBonds PrepareRingAssemblyBonds(int resultKind, bool endingFlag) const;
    // The ene and yne endings of a ring assembly with the locants of the whole assembly
    // ("-1(1'),4'(1'')-diene"), lower orders first.
    std::string GetRingAssemblyUnsaturationEnding(const RingAssemblyBonds& bonds, const std::string& open,
                                                  const std::string& close) const;
    std::string GetHantzschWidmanName(const vrSet& heteroatoms, bool& endingFlag, std::string& locants);
    // The stem of an acyclic chain of one heteroatom element ("sila", "disila", "phospha"), or of
    // an alternating chain ("disiloxa"); empty for a chain with carbon, whose replacement
    // prefixes it leaves in the lambda prefix text.
    std::string GetHeterochainStem(bool& endingFlag);
    // The chains of the most senior heteroatom outside rings, when it outranks every ring
    // heteroatom; empty otherwise.
    std::vector<vrSet> GetSeniorHeterochains(const vrMolecule& mol) const;
    // True where the molecule has a principal group and every match lies on a carbon that
    // neither the chains nor their atoms' neighbours hold.
    bool PrincipalGroupsOffHeterochains(const vrMolecule& mol, const std::vector<vrSet>& chains) const;
    // The longest chains of the element alternating with a chalcogen outside rings.
    static std::vector<vrSet> GetLongestAlternatingChains(const vrMolecule& mol, int element);
    std::string GetAlternatingChainStem() const;
    molecularBaseType m_principalKind = baseTypeNone;
    std::vector<SNQueryMatch> m_principalMatches;
};

// Elements named here as acyclic parent hydrides of their own (silane, phosphane, borane ...).
bool IsAcyclicParentElement(int element);
// Whether the atom is a chalcogen outside rings joining two acyclic atoms of one such element
// that ends alternating chains (the O of Si-O-Si).
bool IsAlternatingChainBridge(const vrMolecule& mol, int atom);
// A heteroatom that the parent hydride names (a ring member, an acyclic parent element, the
// bridge of an alternating chain) rather than a characteristic group.
bool IsParentHeteroatom(const vrMolecule& mol, int atom);

// The name assembly the engine calls for a prepared molecule.
SNNamingAttempt SNAssembleName(const vrMolecule& prepared);
// The engine's default assembly: SNAssembleName, which also says whether the molecule holds
// peptide bonds. With bTryToFindPeptides set: a linear peptide's residue-by-residue name, else
// the general assembly of a fresh object (its parent selection dropping peptide chains) where
// the first pass's choices could change, with the amino acids each counts (count 0: the first
// name stands). A refusal of a molecule with peptide bonds comes back in the attempt, so the
// peptide attempt runs.
SNNamingAttempt SNAssembleWholeName(const vrMolecule& prepared);
// The name of one component of a salt or adduct with its peptide outputs: in the peptide pass a
// peptide's name and residue count, else the component's name as the first pass gives it.
SNNamingAttempt SNAssembleComponentName(const vrMolecule& component);
// Whether a two-block ring assembly's first unit has the component name its base name is
// formed from.
bool SNRingAssemblyUnitNamed(const vrMolecule& mol, const SNParentHydride& parent);
// Whether the molecule has an amide bond from the carboxy group of an alpha amino acid or the
// side-chain carboxy group of aspartic or glutamic acid.
bool SNArePeptidesFound(const vrMolecule& mol);
// The name of a linear peptide of retained amino acids, each joined to the next residue's alpha
// amino group through its alpha carboxy group (or aspartic or glutamic acid's side-chain one),
// from the amino end ("<i>L</i>-alanyl-<i>L</i>-alanine", "methyl glycylglycinate",
// "<i>L</i>-alanyl-<i>L</i>-prolinamide"), with the number of residues; false for anything else.
bool SNNamePeptide(const vrMolecule& mol, std::string& name, int& residues);
// The name of an alpha amino acid whose heteroatoms carry groups, under its retained name with
// the groups at the heteroatoms' locants ("<i>N</i>-methyl-<i>L</i>-alanine",
// "<i>O</i>-methyl-<i>L</i>-tyrosine", "<i>N</i><sup>6</sup>-acetyl-<i>L</i>-lysine",
// "1-acetyl-<i>L</i>-proline"); false for anything else.
bool SNNameSubstitutedAminoAcid(const vrMolecule& mol, std::string& name);
// How many namings of a molecule as drawn are running (1 in the outermost one, more in copies).
int SNDrawnNamingDepth();
// The name of a whole molecule's object on the parent the base-group finder chooses, its
// multiplied parents too where `multipliedHandedOver`; where the finder's alike units have no
// name, on the assembly's own choice, then on one chain.
std::string SNNameOnAnyParent(SNNamedObject& root, bool multipliedHandedOver);
// While it lives (where `on`), the copy named next as drawn (one naming deeper than now) hands its
// multiplied parents over to the finder, as the molecule's own naming does.
class SNCopyUnitsHandedOver {
public:
    explicit SNCopyUnitsHandedOver(bool on);
    ~SNCopyUnitsHandedOver();
    SNCopyUnitsHandedOver(const SNCopyUnitsHandedOver&) = delete;
    SNCopyUnitsHandedOver& operator=(const SNCopyUnitsHandedOver&) = delete;
    // Whether the naming as drawn now running is such a copy's.
    static bool Active();

private:
    int m_before;
};
// The residue word of an amino acid's retained name ("<i>L</i>-alanine" gives "<i>L</i>-alanyl");
// "" where the name is not an amino acid's retained name of one carboxy group.
std::string SNResidueWordOf(const std::string& acidName);
// The residue word of the acyl group of `carbon`, bonded to the parent atom `base` (a nitrogen or
// oxygen), where its acid is an amino acid with a retained name; "" for any other.
std::string SNResidueAcylWord(const vrMolecule& mol, int carbon, int base);
// The word the amino acid of an acyl group's own atoms gives it as a substituent
// ("<i>L</i>-alanyl"), named on a copy of `group`; "" where that gives none, or where a lone
// stereo element of the drawn molecule lies in the residue (the flat copy's naming cites it).
std::string SNAminoAcidSubstituentWord(const SNNamedObjectSubstituent& group);
// SNResidueAcylWord for atoms of `holder`'s molecule, named on the outermost molecule; "" where a
// lone stereo element of the drawn molecule lies in the residue (the flat copy's naming cites it).
std::string SNResidueWordIn(const SNNamedObject& holder, int carbon, int base);
// While one lives, the flat copy of `drawn` is being named for its lone stereo element: residue
// words state the drawn molecule's configuration, and CitedLoneElement says whether one did and
// stands in the name (the element is then not cited again in front).
class SNResidueStereoSource {
public:
    explicit SNResidueStereoSource(const vrMolecule* drawn);
    ~SNResidueStereoSource();
    SNResidueStereoSource(const SNResidueStereoSource&) = delete;
    SNResidueStereoSource& operator=(const SNResidueStereoSource&) = delete;
    static bool CitedLoneElement(const std::string& name);
    // The drawn molecule the residue words take their stereo from, or null.
    static const vrMolecule* Source();

private:
    const vrMolecule* m_before;
    bool m_citedBefore;
};
// Throws 9999 for what the general assembly does not name (elements, charges, unnamed groups,
// several components); with `hydrogenLabelsCited`, labelled hydrogens pass, which the assembly's
// descriptors cite.
void SNRefuseUnsupported(SNNamedObject& root, bool hydrogenLabelsCited = false);
// Whether a group's word is cited in enclosing marks after a multiplier or a locant: its text
// needs them (SNNeedsEnclosing), or the group is itself substituted, so that two chloromethyl
// groups read "bis(chloromethyl)" and not "dichloromethyl", another group.
bool SNIsCompoundGroupWord(const SNParentSubstituent* group, const std::string& word);
// The multiplicative name of identical ring units joined by one linking group of carbons,
// halogens and ether oxygens ("1,1'-oxydibenzene"); false for every other structure.
// With `hasStereo` (the molecule has descriptors) units the flat name multiplies are tried again
// with their descriptors.
// Heteromonocycle names with a retained stem ("pyridine", "morpholine"): multiplied with "di",
// the others with "bis(" ("bis(thiazole)").
bool SNHasRetainedMonocycleStem(const std::string& base);
// While one lives, a multiplied unit's stereo elements may be cited in the words of its prefixes
// ("2,2'-oxybis(4-((<i>S</i>)-1-hydroxyethyl)benzoic acid)"): the last road for units whose
// descriptors no other road places. Naming runs on the main thread only.
class SNUnitWordsCiteStereo {
public:
    SNUnitWordsCiteStereo();
    ~SNUnitWordsCiteStereo();
    SNUnitWordsCiteStereo(const SNUnitWordsCiteStereo&) = delete;
    SNUnitWordsCiteStereo& operator=(const SNUnitWordsCiteStereo&) = delete;
    static bool Active();

private:
    bool m_before;
};
// Without `fullAssembly` the name is the copies' even where the full-name assembly writes one.
// With `leftToFinder`, units the base-group finder's multiplied parent may name (units the
// molecule's symmetry does not exchange, links with groups of their own) are left to the general
// assembly: false, and `leftToFinder` set.
bool SNNameMultiplicative(const vrMolecule& prepared, std::string& name, bool hasStereo = false,
                          bool fullAssembly = true, bool* leftToFinder = nullptr);
// Alike units whose descriptors stand in front, on a link whose one double bond is the
// molecule's only one to take a descriptor: its letter follows theirs
// ("(6<i>S</i>,6'<i>S</i>,<i>Z</i>)-2,2'-(but-2-ene-2,3-diylbis(oxy))bis(6-methylcyclohexan-1-one)");
// false where the molecule is not of that form. Asked only where the other roads refuse.
bool SNNameMultipliedUnitsBesideLinkBond(const vrMolecule& prepared, std::string& name);
// Alike hydrazine or semicarbazide units, each on a carbon of one linking group by its C=N
// ("1,1'-(1,4-phenylenebis(methanylylidene))disemicarbazide"), their C=N descriptors cited at the
// units' locants ("(1<i>E</i>,1'<i>E</i>)-"); false where the molecule is not of that form, and for
// hydrazines on a dione's group, which the hydrazine road names.
bool SNNameMultipliedYlideneUnits(const vrMolecule& prepared, std::string& name);
// The atoms of the pieces outside a multiplied parent's units that join its own unit to every
// copy: the link.
vrSet SNMultipliedParentLink(const vrMolecule& mol, const SNParentHydride& parent);
// The same layout of units on a linking group as a multiplied parent of the full-name assembly;
// false where there is no such layout or the assembly does not name it.
bool SNNameMultipliedParent(const vrMolecule& prepared, std::string& name);
// Whether the ring rules leave only the `units` among the ring `systems` (each a ring system's
// atoms): the lower heteroatom locants included.
bool SNRingUnitsOutrank(const vrMolecule& mol, const std::vector<vrSet>& systems, const std::vector<vrSet>& units);
// Alike ring units, each holding one of the free sulfonic acids on `sulfurs` on a ring carbon,
// on a linking group whose groups the acids outrank ("7,7'-(carbonylbis(azanediyl))bis(4-
// hydroxynaphthalene-2-sulfonic acid)"): the multiplied parent of the copy with carboxylic acids
// in their place, which rank, number and multiply as they do; false where that copy has no such
// name.
bool SNNameMultipliedRingSulfonicAcids(const vrMolecule& prepared, const vrSet& sulfurs, std::string& name);
// The kind of the linking group of the layout the multiplicative names find ("bivalent",
// "ring", "carbon chain", "composite" between two units, "composite, many units"); empty where
// there is no layout.
std::string SNMultipliedLinkKind(const vrMolecule& prepared);
// The prefix of a linking group between units another road names ("(1,2-phenylene)",
// "((diphenylmethylene)bis(oxy))"): linkAtoms are its atoms bonded to the units, unitAtoms the
// unit atoms they are bonded to, in the same order; false where it has no such name or cites stereo,
// or, with `groupless`, where the linking group may hold a characteristic group of its own.
bool SNMultipliedLinkerName(const vrMolecule& mol, const vrSet& linker, const std::vector<int>& linkAtoms,
                            const std::vector<int>& unitAtoms, std::string& name, bool groupless = false);
// For each of `atoms` of a multiplied parent, the primes of its unit as the link's own numbering
// gives them: the unit at the link's lower locant is unprimed ("2,3'-dibromo-[1,1'-biphenyl]-
// 4,4'-diyl": the unit at 4). False where there is no layout, the link does not number its ends
// apart, or its ends are not all ring atoms.
bool SNUnitPrimesByLinkLocants(const vrMolecule& prepared, const std::vector<int>& atoms, std::vector<size_t>& primes);
// The same for units named by another road, each bonded by its unitAtoms atom to the linkAtoms
// atom of the linking group `linker` (the same order): the link numbered as its polyol numbers
// its hydroxy groups ("4-amino-1,3-phenylene": the unit at 1 unprimed).
bool SNUnitPrimesByLinkAtoms(const vrMolecule& mol, const vrSet& linker, const std::vector<int>& linkAtoms,
                             const std::vector<int>& unitAtoms, std::vector<size_t>& primes);
// The multiplied parent's name the units' copies give and, for each of `atoms`, its unit (by the
// primes its locants take, 0 unprimed) and its locant in that unit's own numbering; `units` is
// how many units there are. False where the molecule is no multiplied parent so named or an
// atom lies outside the units.
bool SNMultipliedUnitLocants(const vrMolecule& prepared, const vrSet& atoms, std::string& name,
                             std::vector<std::pair<int, std::string>>& locants, int& units);
// The halogen that stands in for the linking group on a unit's copy: one the atoms do not hold,
// so that its prefix is cited once; 0 where they hold all four.
int SNMultipliedUnitMarker(const vrMolecule& mol, const vrSet& atoms);
// The one of `systems` (ring systems of the molecule) that the ring rules rank before all the
// others, -1 where none does.
int SNSeniorRingSystemOf(const vrMolecule& mol, const std::vector<vrSet>& systems);
// Each further unit's atoms beside their partners on the first (`units` front): the orbits of a
// copy of the pieces whose link atoms are alike markers; the partners are sought among each
// further unit's atoms. False where an atom has no partner.
bool SNPairUnitsOnMarkedLinks(const vrMolecule& mol, const std::vector<vrSet>& pieces,
                              const std::vector<int>& linkAtoms, const std::vector<vrSet>& units,
                              std::vector<std::vector<std::pair<int, int>>>& pairs);

// A double bond that is given E or Z in a name: not one in a ring of seven atoms or fewer.
bool SNBondTakesDescriptor(const vrMolecule& mol, int bond);
// The molecule has an R, S, r, s, E or Z descriptor a name would cite.
bool SNHasStereoDescriptors(SNNamedObject& named);
// Whether the substituents of the outermost object cite their own descriptors: two or more
// stereocentres (or two or more stereogenic double bonds), specified or not, one of them
// specified. A lone stereo element is cited in front of the whole name.
bool SNEmbedsStereo(const SNNamedObject& outermost);
// Whether a stereocentre of the object is drawn without its configuration.
bool SNHasUnsetStereoCentre(const SNNamedObject& named);
// The marker of a molecule whose stereo elements need no locants (one centre, one double bond,
// or one of each, all specified), as it stands in front of the whole name; empty otherwise.
std::string SNLoneStereoMarker(const vrMolecule& mol);
// The name of `flat` (the molecule drawn without its stereo) with the lone marker of `drawn`
// placed: after the words in front of an ester's name, save a word's own centre or double bond,
// which is cited in front of it ("ethyl (E)-2-...hydrazine-1-carboxylate", "(S)-butan-2-yl
// acetate"); for a salt, in front of the word of the component that holds it; else in front of
// the whole name. The name unchanged where `drawn` has no lone marker.
std::string SNPlaceLoneStereoMarker(const vrMolecule& drawn, const vrMolecule& flat, const std::string& name);
// A name whose front marker cites located descriptors but not the E or Z of the molecule's one
// double bond that takes a descriptor: the marker with that letter after the located ones, as
// the stereo marker's assembly cites a lone bond ("(2<i>R</i>,2'<i>R</i>,<i>E</i>)-"); empty where
// the molecule or the name is not of that form.
std::string SNMarkerWithLoneDoubleBond(const vrMolecule& mol, const std::string& name);
// Of a molecule whose lone stereo elements are one centre and one double bond, a copy that keeps
// the centre only (`keepCentre`) or the double bond only; null for any other molecule.
std::unique_ptr<vrMolecule> SNLoneDoubleBondOnly(const vrMolecule& mol, bool keepCentre);
// The atoms of the words in front of a name (the groups on an ester's oxygens, with the oxygens
// they stand on), as atoms of `mol`.
vrSet SNWordsInFrontAtoms(const vrMolecule& mol, const std::vector<SNParentHydride::SNSubstituentsByName>& outFront);
// The E or Z of a double bond that a compound prefix written as text holds between its own atom
// and its group (an ylideneamino prefix's C=N, a diazenyl prefix's N=N), as the prefix cites it
// in front of its word ("((<i>E</i>)-benzylideneamino)", "((<i>E</i>)-phenyldiazenyl)"),
// recorded with the outermost object; empty where the bond has none or the outermost marker
// cites it.
std::string SNCiteLinkBondStereo(const SNNamedObject& object, int bond);
// While one lives, a parent's marker of two or more descriptors cites each with its locant
// ("(9<i>Z</i>,12<i>R</i>)-" where "(<i>R</i>,<i>Z</i>)-" would do alone): an acid word after
// a group word with descriptors of its own is read only so. With evenOne, a lone descriptor too
// ("(2<i>S</i>)-butane-2-sulfinic acid", whose prefix stands after the sulfur's own descriptor).
class SNLocatedStereoMarkers {
public:
    explicit SNLocatedStereoMarkers(bool evenOne = false);
    ~SNLocatedStereoMarkers();
    SNLocatedStereoMarkers(const SNLocatedStereoMarkers&) = delete;
    SNLocatedStereoMarkers& operator=(const SNLocatedStereoMarkers&) = delete;
    static bool Active();
    static bool EvenOne();

private:
    bool m_before;
    bool m_evenOneBefore;
};
// While one lives with `bySubstituents`, an ylidene substituent cites the E or Z of the double
// bond from its atom to a parent atom off the parent's chain (an amide's or hydrazide's
// nitrogen), which no locant of the parent cites, at its own atom's locant
// ("<i>N</i>'-((1<i>R</i>,5<i>S</i>,6<i>E</i>)-bicyclo[3.2.0]hept-2-en-6-ylidene)"). The roads
// that cite those bonds themselves name without it; it is tried where they refuse.
class SNYlideneLinkCitations {
public:
    explicit SNYlideneLinkCitations(bool bySubstituents);
    ~SNYlideneLinkCitations();
    SNYlideneLinkCitations(const SNYlideneLinkCitations&) = delete;
    SNYlideneLinkCitations& operator=(const SNYlideneLinkCitations&) = delete;
    static bool Active();

private:
    bool m_before;
};
// Whether the molecule has a C=N or N=N with an E or Z descriptor.
bool SNHasNitrogenDoubleBondDescriptor(const vrMolecule& mol);
// The marker of a molecule's descriptors (`cip`, the molecule's own) on alike units (`units`,
// atoms in the molecule's numbers), each at its unit's locant (`locants[unit][atom]`, "" off the unit's parent) primed
// as its unit is: the first unit unprimed, the next with one prime ("(2<i>R</i>,2'<i>S</i>)-"). Where the units differ,
// the order that gives R (then Z, r) the lower locant at the first difference is taken. Empty where a descriptor lies
// off the units' parents, or `sameOnly` and the units differ. With `within`, only the elements of
// those atoms are cited (a bond: both its ends); with `primes`, the units are primed so (unit i takes
// primes[i] primes) and no other order is tried.
std::string SNUnitsStereoMarker(const vrMolecule& mol, vrStereoCIP& cip, const std::vector<vrSet>& units,
                                const std::vector<std::vector<std::string>>& locants, bool sameOnly,
                                const vrSet* within = nullptr, const std::vector<size_t>* primes = nullptr);
// One descriptor of a stereo marker: its locant (empty where none is cited), whether it is a
// double bond's, and its text ("<i>R</i>").
struct SNStereoCitation {
    SNLocant locant;
    bool bond;
    std::string text;
};
// The marker "(...)-" of these descriptors in the order names cite them: centres without
// locants, then located descriptors in locant order (a centre before a bond at one locant), then
// bonds without locants.
std::string SNStereoMarkerText(std::vector<SNStereoCitation> cited);
// The E and Z of the double bonds from a parent written as text (a semicarbazide's nitrogens) to
// its ylidene groups, which no group's own name cites: "(<i>E</i>)-", or with the parent atoms'
// locants where two or more such bonds could take one ("(1<i>E</i>,5<i>Z</i>)-"); empty for none.
// Only under the molecule's stereo guard (`SNStereoCopies`) and where its substituents cite their
// own descriptors (`SNEmbedsStereo`).
std::string SNParentYlideneBondMarker(const vrMolecule& mol, const std::vector<std::pair<int, int>>& atomLocants);
// The marker of an ylidene group's word (`group`, whose own marker is `ownMarker`) that also
// cites the E or Z (`linkText`) of the double bond from its ylidene atom (`ylidene`, in the
// outermost object's numbers) to an atom no object of the name holds: every descriptor at its
// locant, the link at its ylidene atom's ("(1<i>E</i>,2<i>Z</i>)-"). Empty where one has none.
std::string SNYlideneWordMarkerWithLink(const SNNamedObject& group, const std::string& ownMarker, int ylidene,
                                        const std::string& linkText);
// Whether a name (with markup) holds an R, S, r, s, E or Z descriptor in a marker, with or
// without locants ("(<i>E</i>)-", "(4<i>S</i>,4a<i>R</i>)-").
bool SNNameHoldsDescriptorMarker(const std::string& name);
// Whether the name cites as many descriptors as the molecule has stereo elements with one: R,
// S, r, s, E and Z in the markers, a D or L for each centre it stands for.
bool SNNameCitesEveryDescriptor(const vrMolecule& mol, const std::string& name);
// Whether the name cites a descriptor twice (a prefix word named from a copy of its own beside
// the marker of the whole name).
bool SNNameCitesTooManyDescriptors(const vrMolecule& mol, const std::string& name);
// Whether the name leaves a descriptor out.
bool SNNameCitesTooFewDescriptors(const vrMolecule& mol, const std::string& name);
// A prefix word named from a copy of some of its parent's atoms (an acyl or sulfonyl word)
// cites the copy's descriptors: where the outermost object's substituents cite their own, each
// of those atoms must have the outermost molecule's descriptor in the copy, and is recorded as
// cited; otherwise the copy may have none, the outermost marker citing them. Throws otherwise.
// `restated`: an atom whose descriptor the caller writes from the molecule, whatever the copy's.
void SNCitePrefixCopyStereo(const SNNamedObject& parent, const vrSet& atoms, const vrMolecule& copy,
                            const std::vector<int>& parentToCopy, int restated = -1);
// The descriptor of a parent's atom in the outermost molecule (its CIP code).
vrCIPAtomType SNOutermostAtomStereo(const SNNamedObject& parent, int atom);
// Records a parent's atom as cited by a word that writes its descriptor itself, unless a centre
// of the whole molecule is left unset: the name reader would give that bare descriptor to the
// open centre it ranks first, which may be another atom (the centre then stays uncited).
void SNRecordCitedStereoAtom(const SNNamedObject& parent, int atom);
// Throws when a descriptor of the outermost object was cited by no marker of its name; with
// `cover`, only those of elements outside it (an atom outside, a bond with an end outside).
void SNCheckStereoCited(const SNNamedObject& outermost, const vrSet* cover = nullptr);
// Whether the two neighbours of `atom` other than `partner` are alike in the molecule drawn flat
// and told apart only by centres: a double bond's E or Z at such an end is ranked by their
// configurations, which the name reader ranks only for a letter at its locant. Sides told apart
// by another double bond's configuration (a quinone dioxime) are ranked by it: false.
bool SNEndSidesAlikeDrawnFlat(const vrMolecule& mol, int atom, int partner);
// Throws when a name that cites an E or Z descriptor without a locant belongs to a molecule with
// a double bond whose E or Z is ranked only by the configuration of an end's two alike sides:
// every road's last check, since the name reader cannot give a bare letter to such a bond.
void SNRefuseBondsRankedByConfiguration(const vrMolecule& mol, const std::string& name);
// Refuses a configured stereogenic carbon to which the CIP rules give no descriptor.
void SNRefuseCentresWithoutDescriptor(const vrMolecule& mol);

// Units of a multiplied parent with unlike descriptors are told apart by their primes, which the
// link's locants must follow: the unit at the link's lowest locant is the unprimed one
// ("(1<i>Z</i>,1'<i>E</i>)-2,2'-(quinoline-6,8-diyl)..." has Z at 6). The units are primed in the
// parent's own order; where the link's numbering runs the other way (its lowest locant on a
// further unit), a marker that tells the units apart would cite each unit's descriptors on the
// other, and the name is refused (`SNCheckUnitPrimesFollowTheLink`).
bool SNMarkerTellsUnitsApart(const std::string& marker);
bool SNMultipliedLinkRunsBackward(const SNParentHydride& parent);
void SNCheckUnitPrimesFollowTheLink(bool linkRunsBackward, const std::string& marker);
