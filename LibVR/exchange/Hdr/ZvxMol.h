#pragma once
// ZvxMol: one chemical structure held in both forms at once, a core molecule or reaction and the
// exchange document it was read from or written to, with the map that ties every atom and bond
// to the exchange object it came from. Either side can be made from the other; the map is also
// stored in the document (raw attribute 0x4000) so that a saved document carries it.

#include "ZvxToVrMolecule.h"

#include "ZVXNode.h"
#include "qkCodeNamesMap.h"
#include "vrExtents3D.h"
#include "vrObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class vrDrawingSettings;
class vrErr;
class vrMoleculeOrReaction;
class ZVXDocument;
class ZVXGraphicObject;
class ZVXObjectTag;

class ZvxMol_Map {
public:
    void Clear();
    // The stored block: 0x21, atom and bond counts (16 bits each), then, unless the atom ids are
    // empty, each atom's and each bond's id (32 bits) component by component, "$end" and the
    // time stamp (32 bits); little-endian throughout.
    void Serialize_Out(std::vector<std::uint8_t>& bytes, const vrMoleculeOrReaction* structure,
                       const ZVXDocument* document) const;
    // Id -> graphic object of the document, built on first request.
    const std::map<long, ZVXGraphicObject*>& GetZvxObjectList(const ZVXDocument* document);
    // Looked up in the object list only; null when absent.
    ZVXGraphicObject* GetZVXGraphicObject(long id) const;

    vrZvxIdsPerMolecule m_atomIds;
    vrZvxIdsPerMolecule m_bondIds;
    std::map<long, ZVXGraphicObject*> m_objects;
};

class ZvxMol : public vrObject {
public:
    // The raw attribute of the document object that holds the stored map, and the name of an
    // object tag that holds it instead.
    static constexpr std::uint16_t kMapAttributeTag = 0x4000;
    static constexpr const char* kMapObjectTagName = "vrMolMap";
    static constexpr std::uint16_t kObjectTagTag = 0x8011;

    static const ZvxMol kEmptyZvxMol;

    ZvxMol();
    ZvxMol(const ZvxMol&) = delete;
    ZvxMol& operator=(const ZvxMol&) = delete;
    ~ZvxMol() override;

    bool IsValid() const override;

    // The molecule; made from the document first when there is none and create is set. Stays
    // owned by this object.
    vrMoleculeOrReaction* Mol(bool create, vrErr** error, std::vector<std::string>* messages);
    // Reads the document; false (with an empty molecule and map) when it cannot be read.
    bool CreateMolFromZvx(vrErr** error, std::vector<std::string>* messages);
    // Writes the molecule into a new document with the writer's options.
    void CreateZvxFromMol(unsigned options);
    void InsertMapIntoZvx(bool replace);
    void DeleteMapFromZvx();
    // Whether the document holds a stored map: in an object tag named "vrMolMap" (tag 0x8011)
    // or else as raw attribute 0x4000 (tag 0x4000). The outputs may be null.
    bool IsMapStoredInsideZvx(std::uint16_t* tag, ZVXObjectTag** objectTag, std::vector<std::uint8_t>* bytes) const;

    // The sides; setting one takes ownership and frees what it replaces.
    vrMoleculeOrReaction* GetMolecule() const { return m_mol; }
    void SetMolecule(vrMoleculeOrReaction* mol);
    ZVXDocument* GetDocument() const { return m_document.get(); }
    void SetDocument(std::unique_ptr<ZVXDocument> document);
    // 0 none; 1 the document must be present, 2 the molecule.
    int GetSourceSide() const { return m_sourceSide; }
    void SetSourceSide(int side) { m_sourceSide = side; }
    int GetReadingOptions() const { return m_readingOptions; }
    void SetReadingOptions(int options) { m_readingOptions = options; }
    ZvxMol_Map& GetMap() { return m_map; }
    const ZvxMol_Map& GetMap() const { return m_map; }
    void SetLayoutRect(const vrRect2D* rect);
    void SetDrawingSettings(vrDrawingSettings* settings);
    bool IsMapWritten() const { return m_mapWritten; }

private:
    vrMoleculeOrReaction* m_mol = nullptr;
    std::unique_ptr<ZVXDocument> m_document;
    int m_sourceSide = 0;
    ZvxMol_Map m_map;
    int m_readingOptions;
    std::unique_ptr<vrRect2D> m_layoutRect;
    vrDrawingSettings* m_drawingSettings = nullptr;
    bool m_mapWritten = false;
};

// Node types by name.
const qk::qkCodeNamesMap<ZVXNodeType>& ZvxNodeTypesMap();

// Set, normalisation holds back the changes that would invalidate a stored atom map. Nothing in
// the program sets it.
extern bool gvrfDontChangeZvxVrMap;
