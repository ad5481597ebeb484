// InChI and InChIKey of exchange documents, through the InChI library.
#pragma once

#include <inchi_api.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ZVXTreeUtilities.h"
#include "ffBracketExpander.h"

class ZVXNode;
class ZVXObject;

// The standard InChI of the document's first page, or an empty text when the page holds no atom
// or the library gives neither an InChI nor a message. Throws ffTextError (line -1) for every
// feature InChI cannot express and for a library failure with a message.
std::string GetInChI(const ZVXObject* document);
// The standard InChIKey (27 characters, without prefix) of the document, or an empty text.
std::string GetInChIKey(const ZVXObject* document);

// The library's input for one document: atoms with their adjacency entries and 0D stereo
// records, read from the first page. Lives for one call into the library.
class InChIData {
public:
    using AtomIndex = std::map<long, int>;
    using BondAtoms = std::map<long, std::pair<int, int>>;

    // Reads the document; throws ffTextError for what InChI cannot express.
    explicit InChIData(const ZVXObject* document);
    InChIData(const InChIData&) = delete;
    InChIData& operator=(const InChIData&) = delete;
    // Frees what the library wrote into output.
    ~InChIData();

    // Reads the nodes and bonds of one page or fragment; outerNode is the nickname or fragment
    // node whose inner fragment this is, null at the top level.
    void ReadFragment(const ZVXObject* page, const ZVXObject* object, AtomIndex& atomIndex,
                      ZVXInteriorNodeMap& connections, BondAtoms& bondAtoms, const ZVXNode* outerNode);

    inchi_Input input{};
    inchi_Output output{};
    std::vector<inchi_Atom> atoms;
    std::vector<inchi_Stereo0D> stereo;

private:
    void AddDoubleBondRecord(const ZVXObject* bond, const AtomIndex& atomIndex);
};

// Gives each connected system of alternating (aromatic) bonds in the library's atom list an
// explicit assignment of single and double bonds, where one exists: every atom that needs one
// more bond for a valence of its element takes one double bond. Systems without such an
// assignment stay alternating.
void KekulizeAlternatingBonds(std::vector<inchi_Atom>& atoms);

// Spells out multiple groups in the library's atom list: atoms are positions in that list, and
// bonds exist only as the adjacency entries of their two atoms.
class ZVXBracketExpanderForInChI : public ZVXBracketExpander {
public:
    ZVXBracketExpanderForInChI(InChIData& data, const ZVXObject* root, std::map<long, int>& atomIndex,
                               const InChIData::BondAtoms& bondAtoms);
    ~ZVXBracketExpanderForInChI() override;

    int DuplicateAtom(int atom) override;
    void DuplicateBond(long bondID, int atom1, int atom2) override;
    void DuplicateBonds(const std::map<int, int>& copies) override;
    void GetAtoms(long bondID, int& atom1, int& atom2) override;
    void SetAtoms(long bondID, int atom1, int atom2) override;
    void CleanupAfterExpansionOneRepeat(std::map<int, int>& copies) override;
    void UnsupportedType(const char* message) override;

    const ZVXBond* GetZVXBond(long id);
    // Gives ca an entry for cb like a's entry for b, and cb one for ca like b's entry for a.
    void DuplicateBond(int a, int b, int ca, int cb);
    // Points a's entries for b at c and removes b's entries for a.
    void ChangeBondOnAtom(int a, int b, int c);

private:
    InChIData& mData;
    std::map<long, const ZVXBond*> mBondCache;
    InChIData::BondAtoms mBondAtoms;
};
