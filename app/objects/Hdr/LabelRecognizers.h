#pragma once
// The recognisers of the kinds of label groups. Each Test function returns the number of
// characters its kind takes at a position of the label (0 for none), each Make function makes
// the group and returns the characters taken. Labels come with two bytes per character: the
// index the character had in the text as typed (origins) and its script level (64 superscript,
// 32 subscript, 0 baseline); counts are read only from characters that are not superscript,
// isotopes and charge digits only from superscript ones.

#include "LabelGroups.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class Document;
class ZVText;

using LabelBytes = std::vector<unsigned char>;

inline constexpr unsigned char kLevelSuperscript = 64;
inline constexpr unsigned char kLevelSubscript = 32;

// Charge and radical marks from start: "+" and dashes (superscript, or after the last letter),
// ":" two radical electrons, a bullet one; a superscript count before or after the sign.
void GetTextCharges(const std::string& label, const LabelBytes& levels, unsigned long start, unsigned long length,
                    unsigned long* consumed, int* charge, int* radicals);

// One element token: leading charges, an isotope, the symbol, a fixed valence (a Roman numeral),
// a hydrogen prefix (H2N), charges, hydrogens and charges again.
void Parse__FindElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                        unsigned long start, unsigned long length, unsigned long& matched,
                        const AttachedChargeList& charges, AtomTabEntry& entry, int* valence, bool hydrogenPrefix);
unsigned long Parse__TestElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                 unsigned long start, unsigned long length, const AttachedChargeList& charges,
                                 AtomTabEntry& entry, bool hydrogenPrefix);
// Substituent kinds of the owning atom's query: 1 free sites, 2 substituents up to, 3 exactly.
LabelGroupElement* Parse__MakeElement(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                      unsigned long start, unsigned long length, unsigned long* matched,
                                      const AttachedChargeList& charges, int substituents, int substituentCount);

// A generic name with its charges, digits (X12) and hydrogens (XH2); entry receives the
// pseudo-atom (element 200).
unsigned long Parse__TestGeneric(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                 unsigned long start, unsigned long length, const AttachedChargeList& charges,
                                 int bondCount, unsigned long minimumLength, AtomTabEntry& entry);
LabelGroupGeneric* Parse__MakeGeneric(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                      unsigned long start, unsigned long length, unsigned long* matched,
                                      const AttachedChargeList& charges);

// Nicknames through the dictionary of the text-object slot. A dictionary that is not there
// counts as no nickname; the parser then names it when the label fails to parse.
std::optional<std::pair<std::string, const AtomBondTable*>> LongestNicknameAt(const std::string& text);
bool NicknameBeginsAt(const std::string& text, std::size_t position);
void ResetMissingNicknameDictionary();
// Rethrows the dictionary's MissingService when one was met since the reset.
void ThrowMissingNicknameDictionary();
unsigned long Parse__TestShortCut(const std::string& text, const AtomBondTable** table, unsigned long position);
LabelGroupReal* Parse__MakeShortCut(const std::string& text, unsigned long* length, const ZVText* owner);

// Alternative groups of the document by name (the longest that begins the text).
unsigned long Parse__TestAltGroup(const Document* document, const std::string& text);
LabelGroupAltGroup* Parse__MakeAltGroup(const Document* document, const std::string& text, unsigned long* length);
// A comma-separated list whose every alternative parses on its own (result 0 or 1): the length.
unsigned long Parse__TestAnonAltGroup(const ZVText* text, unsigned long length);

// ---- fixed groups ----

// One form of a fixed group, for one number of outside bond orders.
struct OneValence {
    int total = 0;
    int charge = 0;
    AtomBondTable table;
    void AddAtom(qk::ElementNumber element, int hydrogens, int radicals, int charge);
    void AddBond(int first, int second, int order, char display);
};

class ParseException {
public:
    ParseException(std::string name, bool canBeSubstring);
    ParseException(const ParseException&) = delete;
    ParseException& operator=(const ParseException&) = delete;

    virtual void GetValences(int* smallest, int* largest) const;
    virtual int GetAtomByPosition(unsigned long position) const;
    virtual bool CanBeMultiValent() const { return false; }
    virtual bool CanBeSubstring() const { return canBeSubstring; }
    virtual int NumAtoms() const;
    virtual int NumBonds() const;
    virtual int NumAtoms(const LabelGroupException* group) const;
    virtual int NumBonds(const LabelGroupException* group) const;
    virtual const AtomBondTable& GetABT(const LabelGroupException* group) const;
    virtual void ConvertLGNode(const LabelGroupException* group, AtomBondTable& table) const;
    virtual void TestConnection(const LabelGroupException* group, LabelGroupReal* partner, int order,
                                preferredConnection kind) const;
    virtual int NumConnections(const LabelGroupException* group) const;
    virtual int GetConnectionNodeNumber(const LabelGroupException* group, int index) const;
    virtual LabelGroupException* Clone(const LabelGroupException* group) const;
    virtual LabelGroupException* MakeLabelGroup(const std::string& label, const LabelBytes& origins,
                                                const LabelBytes& levels, unsigned long start, unsigned long length,
                                                unsigned long* matched, const AttachedChargeList& charges) const;
    virtual ~ParseException() = default;

    OneValence* AddValence(int atoms, int bonds, int charge, int);

    std::string name;
    bool canBeSubstring;
    std::vector<OneValence> valences;
};

// Registers the fixed groups once (their forms need the element table's symbols).
void EnsureFixedGroups();

class ParseExceptionList {
public:
    // The first registration of a name wins.
    void AddException(ParseException* exception);
    // The fixed group named exactly so, else the longest name that begins the text followed by
    // nothing but charge marks.
    static ParseException* FindException(const std::string& text);

    std::map<std::string, ParseException*> exceptions;
    static ParseExceptionList theExceptions;
};

unsigned long Parse__FindException(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                   unsigned long start, unsigned long length, const AttachedChargeList& charges,
                                   ParseException** found);
unsigned long Parse__TestException(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                   unsigned long start, unsigned long length, const AttachedChargeList& charges);
LabelGroupReal* Parse__MakeException(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                     unsigned long start, unsigned long length, unsigned long* matched,
                                     const AttachedChargeList& charges);
