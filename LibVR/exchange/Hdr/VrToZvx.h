#pragma once
// VrToZvx: one conversion of a core molecule or reaction into an exchange document, made for one
// call of VrMoleculeToZvx. Every object it creates takes the next id of its counter (1, 2, 3 ...
// in creation order: the document is 1, its page 2). It owns the document until the caller
// takes it.

#include "VrMoleculeToZvx.h"

#include "vrCoordScaler.h"
#include "vrMoleculeProperty.h"
#include "vrPoint3D.h"
#include "vrSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrMolecule;
class vrReaction;
class vrSuperatom;
class ZVXFragment;
class ZVXGraphicObject;
class ZVXNamedAlternativeGroup;
class ZVXNode;
class ZVXObject;
class ZVXPage;
struct ZVXColor;
class ZVXString;

class VrToZvx {
public:
    static constexpr const char* m_version = "3.0";
    // One standard bond: 1.523 core units, 30 points of 65536 exchange units.
    static constexpr double kCoreBondLength = 1.523;
    static constexpr double kStandardScale = 1966080.0;

    VrToZvx(const vrMoleculeOrReaction& structure, const char* text, vrZvxIdsPerMolecule* atomIds,
            vrZvxIdsPerMolecule* bondIds, unsigned flags, const vrDrawingSettings* settings);
    VrToZvx(const VrToZvx&) = delete;
    VrToZvx& operator=(const VrToZvx&) = delete;
    ~VrToZvx();

    // Builds the document, its page and everything on it.
    void Execute();
    // Hands the document to the caller.
    std::unique_ptr<ZVXDocument> TakeDocument();

    // Exchange units per 1.523 core units.
    double GetScale() const { return m_scale; }
    const vrCoordScaler& GetInnerMapping() const { return m_mapping; }

    // ---- Molecules and fragments ----
    void CtoX_WriteStrOrRxn(ZVXObject* parent, const vrMoleculeOrReaction* structure, vrZvxIdsPerMolecule& atomIds,
                            vrZvxIdsPerMolecule& bondIds, const std::vector<int>* externalPoints);
    void CtoX_WriteNonRxn(ZVXObject* parent, const vrMolecule& mol, const vrSet* subset, vrZvxIdsPerMolecule& atomIds,
                          vrZvxIdsPerMolecule& bondIds, bool groupTexts, const std::vector<int>* externalPoints);
    void CtoX_WriteFragment(ZVXFragment* fragment, const vrMolecule& mol, const vrSet& atoms, const vrSet& bonds,
                            std::vector<long>& atomIds, std::vector<long>& bondIds,
                            const std::vector<int>* externalPoints);
    void CtoX_WriteSuperatom(ZVXObject* parent, const vrSuperatom& superatom);
    void CtoX_MakeAlternativeGroup(const vrMolecule& mol, int atom, ZVXNode* node, const ZVXString& label);
    void CtoX_SetPosition(ZVXGraphicObject* object, const vrPoint3D& point, bool hasZ) const;
    void CtoX_CreateChiralGraphic(ZVXObject* parent, const vrPoint3D& corner);
    // Removes and deletes the object when it has no child; true when it went.
    static bool CtoX_RemoveFragmentIfEmpty(ZVXObject* object);

    // ---- Geometry objects, constraints and brackets ----
    void CtoX_WriteGeometry(ZVXObject* parent, const vrMolecule& mol, std::vector<long>& atomIds);
    void CtoX_WriteConstraints(ZVXObject* parent, const vrMolecule& mol);
    void CtoX_WriteMoleculeProperties(ZVXObject* graphicsParent, ZVXObject* groupParent, const vrMolecule& mol,
                                      const vrMoleculePropertyList& properties, vrExtents3D* outerBox);

    // Appends, in increasing atom index, the id of every member whose id is not 0.
    static void ConvertAtomSetToZVXObjectIDVector(const vrSet& atoms, std::vector<std::int32_t>& out,
                                                  const std::vector<long>& ids);

private:
    struct FragmentObjects;

    std::int32_t NextId() { return ++m_nextId; }
    // The object id an atom of a molecule received, or 0.
    std::int32_t IdOfAtom(const vrMolecule* mol, int atom) const;
    int FindOrAddColor(const ZVXColor& color);
    void WriteReaction(ZVXObject* parent, const vrReaction& rxn, vrZvxIdsPerMolecule& atomIds,
                       vrZvxIdsPerMolecule& bondIds);
    void WriteFragmentAtoms(FragmentObjects& objects);
    void WriteAtomAttributes(FragmentObjects& objects, int atom, ZVXNode* node);
    void WriteQueryAttributes(FragmentObjects& objects, int atom, ZVXNode* node);
    void WriteElementOrGeneric(FragmentObjects& objects, int atom, ZVXNode* node);
    void WriteRLabel(FragmentObjects& objects, int atom, ZVXNode* node);
    void WriteSetAsideAtoms(FragmentObjects& objects);
    void WriteFragmentBonds(FragmentObjects& objects);
    void BrandStereochemistry(FragmentObjects& objects);
    ZVXObject* AddText(ZVXObject* parent, const std::string& text);
    std::int32_t Coordinate(double v) const;

    double m_scale = kStandardScale;
    unsigned m_flags;
    const vrMoleculeOrReaction& m_structure;
    std::string m_text;
    bool m_hasText;
    std::unique_ptr<ZVXDocument> m_document;
    ZVXPage* m_page = nullptr;
    std::int32_t m_nextId = 0;
    std::uint16_t m_redIndex = 0;
    // Per molecule: atom index -> the id of its node, text or geometry object.
    std::map<const vrMolecule*, std::map<int, std::int32_t>> m_idPerAtom;
    std::map<std::string, ZVXNamedAlternativeGroup*> m_namedGroups;
    vrZvxIdsPerMolecule m_ownAtomIds;
    vrZvxIdsPerMolecule m_ownBondIds;
    vrZvxIdsPerMolecule& m_atomIds;
    vrZvxIdsPerMolecule& m_bondIds;
    const vrDrawingSettings* m_settings;
    bool m_hasZ = false;
    vrCoordScaler_BondLength m_scaler;
    // The scaler's inner mapping, as the writer uses it (adjusted by the constructor).
    vrCoordScaler m_mapping;
};
