#pragma once
// The tree a typed atom label is cut into: leaves for elements, nicknames, alternative groups,
// fixed groups and generic groups, super groups for sequences, brackets and repeats. The tree
// decides which group bonds to which and turns itself into an atom-bond table. One label is
// parsed at a time (the counters below are process-wide; main thread only).

#include "AtomBondTable.h"

#include "qkPeriodicTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A label that cannot be read: the text, where reading failed, the code (1 valence or
// attachment, 2 unreadable, 3 brackets, 4 charge, 5 attachment taken twice, 6 isotope, 22 lone
// pairs), and for valence errors the character and the count that go with it.
class ParseError {
public:
    ParseError(std::string message, int offset, int code, int position = 0, int value = 0)
        : message(std::move(message))
        , offset(offset)
        , code(code)
        , position(position)
        , value(value)
    {
    }
    virtual ~ParseError() = default;

    std::string message;
    int offset = 0;
    int code = 0;
    int position = -1;
    int value = -1;
};

// The ZVXML property numbers of the charge and radical symbols drawn next to a label.
inline constexpr int kAttachedCharge = 1057;
inline constexpr int kAttachedRadical = 1058;

// The charge and radical symbols drawn next to characters of a label.
class AttachedChargeList {
public:
    struct Record {
        int position = 0;  // text index of the character the symbol belongs to
        int kind = kAttachedCharge;
        int value = 0;
    };
    virtual ~AttachedChargeList() = default;

    // The charges and radical electrons of the symbols on the characters start .. start+length-1.
    void GetCharges(const std::vector<unsigned char>& origins, unsigned long start, unsigned long length, int* charge,
                    int* radical) const;
    // The lone pairs (radical symbols of value 0) on those characters.
    int GetLonePairs(const std::vector<unsigned char>& origins, unsigned long start, unsigned long length) const;

    std::vector<Record> records;
};

class LabelGroupReal;

// How a connection prefers among several attachment points of one group.
enum preferredConnection : int { kConnectFirst = -1, kConnectMiddle = 0, kConnectLast = 1 };

class LabelGroup;
struct LabelGroupCompare {
    bool operator()(const LabelGroup* a, const LabelGroup* b) const { return a < b; }
};
using LabelGroupMap = std::map<const LabelGroup*, LabelGroup*, LabelGroupCompare>;

class LabelGroup {
public:
    LabelGroup()
        : sourceGroup(this)
    {
    }
    LabelGroup(const LabelGroup&) = delete;
    LabelGroup& operator=(const LabelGroup&) = delete;

    virtual bool RepeatGroup(int*, int) { return false; }
    virtual ~LabelGroup() = default;
    // Free valences at the usual valence and at the largest (99: no limit).
    virtual void GetAvailableValences(int* available, int* maximum) const = 0;
    virtual void ApplyFreeSitesToAvailValence(int*, int*) { }
    virtual bool IsExpandedValence() const { return false; }
    virtual void ConvertLGNode(AtomBondTable& table) = 0;
    virtual LabelGroup* Clone() const = 0;
    virtual LabelGroup* CloneAndMap(LabelGroupMap& map) const;
    virtual void ReplaceConnections(const LabelGroupMap&) { }
    virtual LabelGroupReal* FirstRealGroup() = 0;
    virtual LabelGroupReal* LastRealGroup() = 0;
    virtual LabelGroupReal* LastAvailableGroup() = 0;
    virtual void BuildGroupBonds(int) { }
    virtual void ForceStrayConnections() { }
    // The first valence or lone-pair error of the group, returned rather than thrown: a label that
    // lacks its hydrogens fails here on every first read, and the throw cost more than the check.
    virtual std::optional<ParseError> CheckLabelGroup() { return std::nullopt; }
    virtual int GetCharge() const { return 0; }
    virtual int GetPseudoCharge() const { return 0; }
    virtual int GetRadical() const { return 0; }
    virtual int GetLonePair() const { return 0; }
    virtual int GetFreeSiteCount() const { return 0; }
    virtual bool GetHydrogensHidden() const { return false; }
    virtual bool SetCharge(int) { return false; }
    virtual bool SetPseudoCharge(int) { return false; }
    virtual bool SetRadical(int) { return false; }
    virtual bool SetLonePair(int) { return false; }
    virtual bool SetFreeSiteCount(int) { return false; }
    virtual bool SetRequiredOrder(int) { return false; }
    virtual bool SetHydrogensHidden(bool) { return false; }
    virtual bool IsGeneric() const { return false; }
    virtual void AppendName(const std::string&) { }

    // The group this one repeats (itself unless it is a copy).
    LabelGroup* sourceGroup;

    // Set while a label is parsed: element groups then have valence limits and tables get bonds.
    static bool lMakeBondTables;
};

struct ExternalConnection {
    LabelGroupReal* partner = nullptr;  // null: a bond to an atom outside the label
    int order = 1;
    preferredConnection kind = kConnectFirst;
};

// A group that becomes atoms of the table.
class LabelGroupReal : public LabelGroup {
public:
    LabelGroupReal() = default;

    LabelGroup* CloneAndMap(LabelGroupMap& map) const override;
    void ReplaceConnections(const LabelGroupMap& map) override;
    LabelGroupReal* FirstRealGroup() override { return this; }
    LabelGroupReal* LastRealGroup() override { return this; }
    LabelGroupReal* LastAvailableGroup() override { return this; }
    std::optional<ParseError> CheckLabelGroup() override;
    bool SetRequiredOrder(int order) override
    {
        requiredOrder = order;
        return true;
    }

    virtual void AddConnection(LabelGroupReal* partner, int order, preferredConnection kind)
    {
        connections.push_back({partner, order, kind});
    }
    virtual int GetAtomicNumber() const { return 0; }
    virtual void TestConnection(LabelGroupReal* partner, int order, preferredConnection kind) const = 0;
    virtual int GetConnectionNodeNumber(int) const { return nodeNumber; }
    virtual bool IsHydrogen() const { return false; }
    virtual int GetStartChar() const { return -1; }
    virtual int Element() const { return 0; }
    virtual int GetHydrogenCount() const { return 0; }

    // A copy starts without connections (the source is not read).
    void CopyConnectionsFrom(const LabelGroupReal*) { connections.clear(); }
    // Sets a connection's order, and that of the partner's connection back to this group.
    void SetBondOrder(unsigned long index, int order);
    // Puts this group's connections into the table as bonds (each end lists the shared bond).
    void HookUpConnectionBonds(AtomBondTable& table);
    // One of the connections goes to a group made earlier.
    bool IsLinkedBack() const;
    int SumConnectionOrders() const;

    static void SaveAtomsAndBonds();
    static void RestoreAtomsAndBonds();

    int nodeNumber = 0;
    std::vector<ExternalConnection> connections;
    bool extraBondTolerated = false;
    int requiredOrder = -1;

    static int lNumAtoms;
    static int lNumBonds;

protected:
    // Takes the next node number and advances the counters.
    void TakeNodeNumbers(int atoms, int bonds)
    {
        nodeNumber = lNumAtoms;
        lNumAtoms += atoms;
        lNumBonds += bonds;
    }
};

// A sequence of groups: the label, a bracketed part or a repeated part.
class LabelGroupSuperGroup : public LabelGroup {
public:
    LabelGroupSuperGroup() = default;
    ~LabelGroupSuperGroup() override;

    void GetAvailableValences(int* available, int* maximum) const override;
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    LabelGroup* CloneAndMap(LabelGroupMap& map) const override;
    void ReplaceConnections(const LabelGroupMap& map) override;
    LabelGroupReal* FirstRealGroup() override;
    LabelGroupReal* LastRealGroup() override;
    LabelGroupReal* LastAvailableGroup() override;
    void BuildGroupBonds(int reserved) override;
    void ForceStrayConnections() override;
    std::optional<ParseError> CheckLabelGroup() override;

    void Append(LabelGroup* child) { children.push_back(child); }

    std::vector<LabelGroup*> children;  // owned
};

// One element of a label with its hydrogens, isotope, charge, radicals and lone pairs.
class LabelGroupElement : public LabelGroupReal {
public:
    LabelGroupElement(qk::ElementNumber element, int hydrogens, int charge, int radical, int lonePairs, int isotope,
                      int freeSites, int fixedValence, bool exactMode, int startChar);

    bool RepeatGroup(int* count, int requested) override;
    void GetAvailableValences(int* available, int* maximum) const override;
    void ApplyFreeSitesToAvailValence(int* available, int* maximum) override;
    bool IsExpandedValence() const override;
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    int GetCharge() const override { return charge; }
    int GetPseudoCharge() const override { return pseudoCharge; }
    int GetRadical() const override { return radical; }
    int GetLonePair() const override { return lonePairs; }
    int GetFreeSiteCount() const override { return freeSiteCount; }
    bool GetHydrogensHidden() const override { return hydrogensHidden; }
    bool SetCharge(int value) override;
    bool SetPseudoCharge(int value) override;
    bool SetRadical(int value) override
    {
        radical = value;
        return true;
    }
    bool SetLonePair(int value) override
    {
        lonePairs = value;
        return true;
    }
    bool SetFreeSiteCount(int value) override
    {
        freeSiteCount = value;
        return true;
    }
    bool SetHydrogensHidden(bool value) override
    {
        hydrogensHidden = value;
        return true;
    }
    int GetAtomicNumber() const override { return atomicNumber; }
    void TestConnection(LabelGroupReal* partner, int order, preferredConnection kind) const override;
    bool IsHydrogen() const override { return atomicNumber == 1 && isotope == 0 && charge == 0 && radical == 0; }
    int GetStartChar() const override { return startChar; }
    int Element() const override { return atomicNumber; }
    int GetHydrogenCount() const override { return hydrogenCount; }
    virtual bool IsExactMode() const { return exactMode; }
    virtual bool SetExactMode(bool value)
    {
        exactMode = value;
        return true;
    }

    int valenceIndex = 0;

private:
    int UsedValences() const;
    void ChooseValences();

    int atomicNumber;
    int charge;
    int pseudoCharge = 0;
    int radical;
    int lonePairs;
    int hydrogenCount;
    int isotope;
    int freeSiteCount;
    bool exactMode;
    int fixedValence;
    int startChar;
    bool hydrogensHidden = false;
    qk::qkValenceList valences;
};

// A generic group (R, X, Ar ...): one pseudo-atom of element 200.
class LabelGroupGeneric : public LabelGroupReal {
public:
    explicit LabelGroupGeneric(const AtomTabEntry& entry);

    void GetAvailableValences(int* available, int* maximum) const override
    {
        *available = 0;
        *maximum = 1;
    }
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    void TestConnection(LabelGroupReal*, int, preferredConnection) const override { }
    bool IsGeneric() const override { return true; }
    void AppendName(const std::string& text) override { entry.symbol += text; }
    int GetCharge() const override { return entry.charge; }

    AtomTabEntry entry;
};

// The name of an alternative group of the document: one pseudo-atom of element 201.
class LabelGroupAltGroup : public LabelGroupReal {
public:
    explicit LabelGroupAltGroup(std::string name);

    void GetAvailableValences(int* available, int* maximum) const override
    {
        *available = 0;
        *maximum = 99;
    }
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    void TestConnection(LabelGroupReal*, int, preferredConnection) const override { }

    std::string name;
};

// One attachment point of a nickname written in a label.
struct CNicknameConnectionPoint {
    bool used = false;
    int order = 1;
    int atom = 0;  // in the nickname's own table
    int number = 0;  // the attachment's number while free, the connection's index once used
};

// A nickname (Ph, Boc ...) written in a label: the nickname's atoms and bonds, its attachment
// points offered as connection points.
class LabelGroupNickname : public LabelGroupReal {
public:
    LabelGroupNickname(std::string name, const AtomBondTable* nickname);
    ~LabelGroupNickname() override;

    void GetAvailableValences(int* available, int* maximum) const override;
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    void TestConnection(LabelGroupReal* partner, int order, preferredConnection kind) const override;
    void AddConnection(LabelGroupReal* partner, int order, preferredConnection kind) override;
    int GetConnectionNodeNumber(int index) const override;

    void clearConnectionPoints();

    std::string name;
    const AtomBondTable* nickname;  // kept by the dictionary
    std::vector<CNicknameConnectionPoint*> connectionPoints;
    std::map<int, int> atomMap;
};

class ParseException;

// One occurrence of a fixed group (NO2, N3, CO ...) in a label.
class LabelGroupException : public LabelGroupReal {
public:
    explicit LabelGroupException(const ParseException* exception);

    void GetAvailableValences(int* available, int* maximum) const override;
    void ConvertLGNode(AtomBondTable& table) override;
    LabelGroup* Clone() const override;
    void TestConnection(LabelGroupReal* partner, int order, preferredConnection kind) const override;
    int GetConnectionNodeNumber(int index) const override;
    int SumCharges() const;

    const ParseException* exception;
    int isotopes[7] = {};
    int charges[7] = {};
    int radicals[7] = {};
};

// Bonding rules of two groups (a missing group counts as atomic number 0).
bool CanDoubleBond(const LabelGroupReal* a, const LabelGroupReal* b);
bool CanTripleBond(const LabelGroupReal* a, const LabelGroupReal* b);
