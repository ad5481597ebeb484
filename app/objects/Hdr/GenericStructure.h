#pragma once
// Generic structures and their members. Each place of a drawing that stands for several
// alternatives (an element list, comma-separated alternatives, an alternative-group name, a
// variable attachment, a link node, a repeat unit with a range) is one variable; the enumerator
// steps through every combination like an odometer (the last variable fastest), builds each on a
// fresh copy of the drawing in a hidden work document, drops repeats by canonical code and
// collects the rest in a new document.

#include "CaptionStyleElement.h"
#include "CommandStash.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Document;
class EnableVisitor;
class Page;
class ZVAtom;
class ZVBond;
class ZVObjectTag;
class ZvSelection;
class ZvSetSelection;

// Label classifications and bracket usage in the exchange format's numbering.
inline constexpr int kNodeElement = 1;
inline constexpr int kNodeElementList = 2;
inline constexpr int kNodeAnonymousAlternativeGroup = 8;
inline constexpr int kNodeNamedAlternativeGroup = 9;
inline constexpr int kNodeLinkNode = 13;
inline constexpr int kBracketUsageSRU = 3;

// The tag that traces every copied object back to the source object it copies.
inline constexpr const char* kOrigIDTag = "ZV/OrigID";

// The numbered strings of the progress message and the limit alert.
inline constexpr std::int16_t kExpandProgressString = 23;
inline constexpr std::int16_t kExpandLimitString = 957;

// The command's preferences.
inline constexpr const char* kPrefExpandMax = "expandGenericMaxNumMols";
inline constexpr const char* kPrefExpandClean = "expandGenericCleanGeneratedMols";

// Alternative-group text to the member fragments drawn in that group's frame.
using NamedGroupMap = std::map<std::string, std::vector<ZvSetSelection*>>;

// True when a lies inside b: their intersection (clamped so that it cannot turn inside out)
// equals a within 1e-10.
bool IsWithin(const ZVObject::Rect& a, const ZVObject::Rect& b);
// Removes from the set every member of the other.
void Subtract(ZVObjectSet<ZVObject*>& set, const ZVObjectSet<ZVObject*>& other);
// A repeat range of a bracket: usage SRU and a "bracketusage" tag whose text reads as lo-hi with
// 0 <= lo < hi after truncation to int.
bool BracketRepeatRange(const ZVObject& bracket, int& lo, int& hi);
// The integer value of the object's "ZV/OrigID" tag, or -1.
std::int32_t OrigIDOf(const ZVObject& object);

// A text with its own style runs (one alternative of an element list).
class CStyledString {
public:
    explicit CStyledString(std::string text)
        : text(std::move(text))
    {
    }
    virtual ~CStyledString() = default;
    std::string text;
    std::vector<CaptionStyleElement> styles;
};

class CombiBaseType {
public:
    virtual ~CombiBaseType() = default;
    virtual int NumAlternatives() const = 0;
    // Steps to the next alternative; true when it wrapped back to the first.
    virtual bool Increment() = 0;
    // Applies the current alternative on the work page; false: this combination cannot be built.
    virtual bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) = 0;
};

// A variable of one atom; the atom is its copy in the source document, found on the work page
// by id.
class CombiByAtomBaseType : public CombiBaseType {
public:
    explicit CombiByAtomBaseType(ZVAtom* atom)
        : m_atom(atom)
    {
    }

protected:
    ZVAtom* WorkCopy(Page* work) const;
    ZVAtom* m_atom;
};

class CombiElementList : public CombiByAtomBaseType {
public:
    explicit CombiElementList(ZVAtom* atom);
    int NumAlternatives() const override { return static_cast<int>(m_alternatives.size()); }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;
    const std::vector<CStyledString>& Alternatives() const { return m_alternatives; }

private:
    std::vector<CStyledString> m_alternatives;
    std::vector<CStyledString>::iterator m_current;
};

class CombiAnonymousAlternativeGroup : public CombiByAtomBaseType {
public:
    explicit CombiAnonymousAlternativeGroup(ZVAtom* atom);
    int NumAlternatives() const override { return static_cast<int>(m_count); }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;

private:
    std::uint32_t m_count = 0;
    int m_current = 0;
};

class CombiNamedAlternativeGroup : public CombiByAtomBaseType {
public:
    CombiNamedAlternativeGroup(const NamedGroupMap& groups, ZVAtom* atom);
    int NumAlternatives() const override { return static_cast<int>(m_members.size()); }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;

private:
    std::vector<ZvSetSelection*> m_members;
    std::vector<ZvSetSelection*>::iterator m_current;
};

class CombiVariableAttachment : public CombiByAtomBaseType {
public:
    CombiVariableAttachment(const ZvSelection& all, ZVAtom* node);
    int NumAlternatives() const override { return static_cast<int>(m_freeValences.size()); }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;

private:
    std::map<ZVAtom*, int> m_freeValences;
    std::map<ZVAtom*, int> m_elements;
    std::map<ZVAtom*, int>::iterator m_current;
};

class CombiLinkNode : public CombiByAtomBaseType {
public:
    explicit CombiLinkNode(ZVAtom* atom);
    int NumAlternatives() const override { return m_maximum - m_minimum + 1; }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;
    const std::string& Stem() const { return m_stem; }

private:
    std::int16_t m_minimum = 0;
    std::int16_t m_maximum = -1;
    int m_count = 0;
    std::string m_stem;
};

// A bracketed structural repeat unit with a repeat range: the unit taken lo to hi times.
class CombiSRU : public CombiBaseType {
public:
    // The group's brackets and crossing records: its inner atom first, then the bond.
    struct Crossing {
        ZVBond* bond;
        ZVAtom* inside;
        ZVAtom* outside;
    };
    // The brackets each with its number of crossing bonds.
    CombiSRU(const Page* source, std::vector<std::pair<const ZVObject*, int>> brackets,
             std::vector<Crossing> crossings);
    int NumAlternatives() const override { return m_maximum - m_minimum + 1; }
    bool Increment() override;
    bool Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>& added) override;

private:
    const Page* m_source;
    std::vector<std::pair<const ZVObject*, int>> m_brackets;
    std::vector<Crossing> m_crossings;
    ZVObjectSet<ZVAtom*> m_outside;
    ZVObjectSet<ZVAtom*> m_inside;
    ZVObjectSet<ZVObject*> m_crossingBonds;
    bool m_twoBracket = false;
    int m_minimum = 0;
    int m_maximum = -1;
    int m_count = 0;
};

class CombiEnumerator {
public:
    // Copies the selection into a hidden source document and makes its variables.
    CombiEnumerator(const ZvSelection& selection, const NamedGroupMap& groups);
    virtual ~CombiEnumerator();
    CombiEnumerator(const CombiEnumerator&) = delete;
    CombiEnumerator& operator=(const CombiEnumerator&) = delete;

    // Builds the next combination on the work page; false when a variable refused it.
    bool EnumerateNext();
    // Every combination, repeats dropped, laid out and shown in the result document: 0 with no
    // variable, else 1.
    int Enumerate();
    // Lays the results out in rows of the page width.
    void SpreadOut();

    const std::vector<CombiBaseType*>& Variables() const { return m_variables; }
    // The product of the variables' alternatives (0 without variables).
    long long CountCombinations() const;
    Page* WorkPage() const;
    Page* SourcePage() const;
    Document* ResultDocument() const { return m_result; }
    const std::vector<ZVObjectSet<ZVObject*>>& Results() const { return m_results; }

private:
    std::vector<CombiBaseType*> m_variables;
    Document* m_source = nullptr;
    Document* m_work = nullptr;
    Document* m_result = nullptr;
    std::vector<ZVObjectSet<ZVObject*>> m_results;
};

// 373 "expandGenericStructure": the members of the selection's generic structure in a new
// document. 0, or -128 when the user declined at the limit alert.
std::int16_t ExpandGenericGroups(const ZvSelection& selection);
EnableStatus EnableIfSelectionIsEnumerable(EnableVisitor* visitor);
// Registers the command (start-up calls it once).
void RegisterExpandGenericStructureCommand();
