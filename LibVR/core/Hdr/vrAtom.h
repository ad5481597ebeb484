#pragma once
// vrAtom: one atom of a core molecule. The element field holds an element number (1 to 112),
// a further symbol of the element table (128 to 218) or a generic or pseudo atom type (220 to
// 245). Special atoms (query, superatom, delocalized, variable-attachment, 3D geometry) derive
// from it and tell themselves apart through ObjType and the Is... members.

#include "vrCodes.h"
#include "vrFlags.h"
#include "vrObject.h"
#include "vrPeriodicTable.h"
#include "vrPoint3D.h"
#include <cstddef>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrQueryAtom;
class vrSet;
class vrValidationPacket;

class vrAtom : public vrObject {
public:
    vrAtom() = default;
    vrAtom(int element, double x, double y, double z);
    vrAtom(const vrAtom& other);
    vrAtom& operator=(const vrAtom& other);
    ~vrAtom() override;

    // Atoms and those of every derived class come from a per-thread cache of freed blocks: a
    // molecule makes and frees them by the dozen.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    int ObjType() const override { return 1; }
    // A copy of the same class.
    virtual vrAtom* Clone() const;
    virtual bool IsQuery() const { return false; }
    virtual bool ShouldBeQueryAtomType() const { return false; }
    virtual bool IsSuperatom() const { return false; }
    virtual bool IsDelocNode() const { return false; }
    virtual bool IsVarAttach() const { return false; }
    virtual bool IsGeom3D() const { return false; }
    virtual bool IsDummy() const { return false; }
    virtual bool QueryCouldMatchH() const { return m_element == vrGenericTypes::AnyAtomOrH; }
    // Special atoms hold atom or bond indices of their molecule and follow its renumbering.
    virtual bool MightChangeExternalAtomNumbering() const { return false; }
    virtual bool MightChangeExternalBondNumbering() const { return false; }
    virtual bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew);
    virtual bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew);
    virtual bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement);
    virtual bool OnChangeExternalBondNumbering(const std::vector<int>& oldToNew);

    // Checks the atom (index -1 outside a molecule) and, in repair mode, patches it. The
    // answer matters only when a problem is left in the packet: true when it was repaired.
    virtual bool Validate(vrValidationPacket& packet, int index);
    // The checks every kind of atom starts with.
    virtual bool ValidateAllTypes(vrValidationPacket& packet, int index);

    // Deletes through the virtual destructor; nothing for null.
    static void Delete(vrAtom* atom) { delete atom; }

    int GetElement() const { return m_element; }
    void SetElement(int element) { m_element = element; }
    const vrPoint3D& GetPos() const { return m_pos; }
    vrPoint3D& GetPos() { return m_pos; }
    void SetPos(const vrPoint3D& p) { m_pos = p; }
    int GetCharge() const { return m_charge; }
    void SetCharge(int charge) { m_charge = charge; }
    vrRadicalCode GetRadical() const { return m_radical; }
    void SetRadical(vrRadicalCode radical) { m_radical = radical; }
    // The isotope word: mass number in the low 16 bits, abundance in the high 16.
    uint32_t GetIsotope() const { return m_isotope; }
    void SetIsotope(uint32_t isotope) { m_isotope = isotope; }
    int GetMassNumber() const { return static_cast<int>(m_isotope & 0xFFFFu); }
    void SetMassNumber(int massNumber)
    {
        m_isotope = (m_isotope & 0xFFFF0000u) | (static_cast<uint32_t>(massNumber) & 0xFFFFu);
    }
    vrIsotopicAbundance GetAbundance() const { return static_cast<int>(m_isotope >> 16); }
    void SetAbundance(vrIsotopicAbundance a) { m_isotope = (m_isotope & 0xFFFFu) | (static_cast<uint32_t>(a) << 16); }
    // 0: none; otherwise the required valence plus 1.
    int GetValenceOverride() const { return m_valenceOverride; }
    void SetValenceOverride(int v) { m_valenceOverride = v; }
    vrEnhancedStereoType GetEnhancedStereoType() const { return m_rare ? m_rare->enhancedStereoType : 0; }
    void SetEnhancedStereoType(vrEnhancedStereoType t)
    {
        if (t != 0 || m_rare)
            Rare().enhancedStereoType = t;
    }
    int GetEnhancedStereoGroup() const { return m_rare ? m_rare->enhancedStereoGroup : 0; }
    void SetEnhancedStereoGroup(int g)
    {
        if (g != 0 || m_rare)
            Rare().enhancedStereoGroup = g;
    }
    const vrAtomFlags& GetFlags() const { return m_flags; }
    vrAtomFlags& GetFlags() { return m_flags; }

    // The texts, or a shared empty text when absent; an empty text removes the stored one.
    const std::string& GetLabel() const;
    void SetLabel(const std::string& label);
    const std::string& GetAtomNumberString() const;
    void SetAtomNumberString(const std::string& text);

    // No charge, radical, isotope, valence override or label.
    bool IsSimple() const;
    bool IsSimpleHydrogen() const { return m_element == 1 && IsSimple(); }
    bool IsVariableAtom() const;
    bool IsIndeterminateHFromAtomType() const;
    // The atom itself when it is a query atom with a repeat count (a link node), else null.
    const vrQueryAtom* AsLinkNode() const;

private:
    // What most atoms leave unset, made on the first write of a value other than the default:
    // without it an atom takes 72 bytes instead of 88 (a molecule keeps its atoms as long as it
    // lives). An empty text means none.
    struct RareFields {
        std::string label;
        std::string atomNumber;
        vrEnhancedStereoType enhancedStereoType = 0;
        int enhancedStereoGroup = 0;
    };
    RareFields& Rare()
    {
        if (!m_rare)
            m_rare = std::make_unique<RareFields>();
        return *m_rare;
    }

    int m_element = 0;
    vrPoint3D m_pos;
    int m_charge = 0;
    vrRadicalCode m_radical = 0;
    uint32_t m_isotope = 0;
    int m_valenceOverride = 0;
    vrAtomFlags m_flags;
    std::unique_ptr<RareFields> m_rare;
};

// Mass number minus the element's atomic mass, rounded half away from zero; 0 without a mass
// number or for anything but an element 1 to 112.
int vrGetMassDiff(const vrAtom& atom);
