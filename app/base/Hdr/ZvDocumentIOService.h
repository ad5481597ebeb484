#pragma once
// Document file input and output: reading exchange trees into pages, writing selections, opening files by
// content, pasting named types, document settings, the clipboard commands.

#include "ZvServices.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <map>
#include <memory>

class CwFile;
class Document;
class LabelParser;
class Page;
class Document;
class ZVAtom;
class ZVObject;
class ZVText;
class ZVXDocument;
class ZVXGraphicObject;
class ZVXNode;
class ZVXObject;
class ZvSelection;
struct LabelAtomEntry;
template <class T>
class ZVObjectSet;

class ZvDocumentIOService {
public:
    static constexpr const char* kName = "document file input and output";
    virtual ~ZvDocumentIOService() = default;

    // WriteZVObjectToZVX: adds what every object writes (tags, settings, colour ...) to its node.
    virtual void WriteZVObjectToZVX(const ZVObject&, ZVXGraphicObject&, const ZvSelection&, std::int32_t&)
    {
        throw MissingService(kName, "WriteZVObjectToZVX");
    }
    // WriteZVXTitle: the exchange text of a caption or atom label, for its owner to add as a
    // child.
    virtual std::unique_ptr<ZVXObject> WriteZVXTitle(const ZvSelection&, std::int32_t&, const ZVText&)
    {
        throw MissingService(kName, "WriteZVXTitle");
    }
    // WriteZVXMolecule: the atoms and bonds of the set as an exchange fragment with the id.
    virtual std::unique_ptr<ZVXObject> WriteZVXMolecule(const ZvSelection&, std::int32_t&,
                                                        const ZVObjectSet<ZVObject*>&, std::int32_t /*id*/, bool)
    {
        throw MissingService(kName, "WriteZVXMolecule");
    }
    // WriteZVXAtomBondTable: the atom and bond table of the atom's parsed label as an exchange
    // fragment.
    virtual std::unique_ptr<ZVXObject> WriteZVXAtomBondTable(const Page&, const ZVAtom&, const LabelParser&,
                                                             std::int32_t&)
    {
        throw MissingService(kName, "WriteZVXAtomBondTable");
    }
    // WriteZVXAtomTabEntry: the element, isotope, hydrogen count, charge, radical and enhanced
    // stereo of a label's single table entry.
    virtual void WriteZVXAtomTabEntry(const ZVAtom&, ZVXNode&, const LabelAtomEntry&)
    {
        throw MissingService(kName, "WriteZVXAtomTabEntry");
    }
    // WriteZVXAtomGeometry: the atom's geometry kind and the ids of its bonds in that order (0
    // for a bond outside the selection).
    virtual void WriteZVXAtomGeometry(const ZvSelection&, ZVXNode&, const ZVAtom&)
    {
        throw MissingService(kName, "WriteZVXAtomGeometry");
    }
    // WriteZVXAtomQueryProperties: substituents, ring bonds, unsaturation, reaction change and
    // stereo, translation, isotopic abundance, abnormal valence, implicit hydrogens.
    virtual void WriteZVXAtomQueryProperties(ZVXNode&, const ZVAtom&)
    {
        throw MissingService(kName, "WriteZVXAtomQueryProperties");
    }
    // ReadZVX: builds page objects from an exchange document, after the page's objects in
    // z-order (read type 1 reads a pasted structure; the atom map, when given, receives the
    // atoms made by exchange id).
    // EditStructure: an Edit command on the document's drawing objects (cut, copy, paste, clear,
    // select all); a status.
    virtual std::int16_t EditStructure(Document&, std::uint32_t) { throw MissingService(kName, "EditStructure"); }
    virtual void ReadZVX(Page&, const ZVXDocument&, int /*readType*/, int /*pastePreference*/,
                         std::map<std::int32_t, ZVObject*>* /*atomMap*/, const qk::PointTemplate3D<double>& /*offset*/)
    {
        throw MissingService(kName, "ReadZVX");
    }
    // ZvSelection::GetZVXDocumentObject: the selection's objects as an exchange document, kept
    // by the selection until its exchange results are dropped.
    virtual const ZVXDocument* GetZVXDocumentObject(const ZvSelection&)
    {
        throw MissingService(kName, "ZvSelection::GetZVXDocumentObject");
    }
    // SaveSpecifiedType: writes the selection in the type to the file through the safe-save
    // steps (warn 1 asks for the chemical-warning check; the two numbers go to the converter;
    // copy leaves the document's file, saved type and modified state alone); a status.
    virtual std::int16_t SaveSpecifiedType(const ZvSelection&, std::uint32_t /*type*/, CwFile*, int /*warn*/, double,
                                           double, bool /*copy*/)
    {
        throw MissingService(kName, "SaveSpecifiedType");
    }
    // ZVOpenFile: reads the file into the document with undo disabled (type 0: found from the
    // name's extension and the content); with keep-name set (revert) the document keeps its name.
    // Settles the document's file, save type and modified state; 0 on success.
    virtual std::int16_t ZVOpenFile(Document&, CwFile&, bool /*keepName*/, std::uint32_t /*type*/, bool)
    {
        throw MissingService(kName, "ZVOpenFile");
    }
    // CheckZelvaneByExt: the file's extension (and, where it needs to, its content) marks one of
    // the program's own documents. CheckJCamp: the file's content is JCAMP-DX.
    virtual bool CheckZelvaneByExt(const CwFile&) { throw MissingService(kName, "CheckZelvaneByExt"); }
    virtual bool CheckJCamp(CwFile&) { throw MissingService(kName, "CheckJCamp"); }
};
