#pragma once
// Writing a selection as an exchange document tree: the document level (settings, colour and font
// tables, template grid), pages with their layout and splitters, the grouping and order of a set
// of objects, the attributes every object shares, molecules and groups, texts, pictures and
// annotations. Each drawing object writes its own node through its virtual WriteZVX and calls back
// here; the shared colour table and the id counter are valid only while a WriteZVX runs.
//
// Positions are document units (20 to the point); tree values are 16.16 points, truncated toward
// zero; angles are degrees times 65536. Statuses are 16-bit codes: 0 success.

#include "ZVColor.h"
#include "ZVObjectSet.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXReader.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class LabelParser;
class BracketedGroup;
class Page;
class RxnScheme;
class ZVAltGroup;
class ZVAtom;
class ZVBond;
class ZVGroupLikeThing;
class ZVObject;
class ZVObjectTag;
class ZVText;
class ZVXBracketedGroup;
class ZVXDocument;
class ZVXFragment;
class ZVXGraphicObject;
class ZVXGroup;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXText;
class ZvDocumentIOService;
class ZvSelection;
struct LabelAtomEntry;

// What the tree is written for.
enum ZVXWriteType : int {
    // The program's own documents: a whole template document with all its pages, every splitter.
    kZVXWriteDocument = 0,
    // The exchange tree of a selection: its page alone, the splitters inside its vertical extent.
    kZVXWriteSelection = 1,
};

// The written documents' CreationProgram.
extern const std::string kZelvaneName;

// Builds the tree (as the tree form) and stores it as binary exchange data. A status of the tree
// form is returned unchanged; an exception while storing gives 941 with its text.
std::int16_t WriteZVX(const ZvSelection& selection, std::ostream& stream, ZVXWriteType type);
// Builds the tree into the holder, which owns it from the first step on, also on failure. A thrown
// 16-bit status is returned unchanged; any other exception gives -50.
std::int16_t WriteZVX(const ZvSelection& selection, std::unique_ptr<ZVXDocument>& holder, ZVXWriteType type);

// Refills the document's and the shared colour table: black, white, background, foreground, then
// the palette (or six defaults) found or added.
void WriteColorTable(const ZvSelection& selection, ZVXDocument* document);
// The index of the colour in the shared table: explicit colours found or added, the background
// method 2, any other 3.
std::uint16_t GetColorIndex(const ZVColor& color);
// The object's colour and alpha, unless it is the foreground method or the page's colour.
void WriteColor(const ZVObject* object, ZVXGraphicObject* node);

// One page with its objects; `rect`, when given, is written as the page's bounds in its parent.
std::unique_ptr<ZVXPage> WriteZVXPage(const ZvSelection& selection, std::int32_t& nextID,
                                      const qk::RectTemplate<double>* rect, bool allSplitters);
// The objects (in drawing order) as children of the parent: fragments and groups first (those
// whose own group is `group`, then the rest), then every other object followed by its superseded
// form.
void WriteZVXObjectSet(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent,
                       const std::vector<ZVObject*>& objects, const ZVGroupLikeThing* group);
// The alternative group as a child of the parent: its name first, its frames, then each member
// fragment that parsing it finds, written from the working objects with the parent group. What it
// wrote (the group with them) for the caller to take out of its working objects.
std::unordered_set<const ZVObject*> WriteZVXAltGroup(const ZvSelection& selection, std::int32_t& nextID,
                                                     ZVXObject* parent, const ZVAltGroup& group,
                                                     const ZVGroupLikeThing* parentGroup,
                                                     const std::vector<ZVObject*>& working);
// Writes one member fragment of an alternative group: the working objects that lie in it, in their
// order, below the group's node. Answers 0, a thrown status unchanged, any other failure -108.
class FragmentZVXWriter {
public:
    FragmentZVXWriter(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* node,
                      const ZVGroupLikeThing* group, const std::vector<ZVObject*>& working,
                      std::unordered_set<const ZVObject*>& written)
        : m_selection(selection)
        , m_nextID(nextID)
        , m_node(node)
        , m_group(group)
        , m_working(working)
        , m_written(written)
    {
    }
    std::int16_t operator()(const ZVObjectSet<ZVObject*>& fragment);

private:
    const ZvSelection& m_selection;
    std::int32_t& m_nextID;
    ZVXObject* m_node;
    const ZVGroupLikeThing* m_group;
    const std::vector<ZVObject*>& m_working;
    std::unordered_set<const ZVObject*>& m_written;
};
// What every object writes: tags (not "rf"), annotations, visibility, colour, its first warning,
// and its own settings that differ from the document's.
void WriteZVObjectToZVX(const ZvSelection& selection, std::int32_t& nextID, const ZVObject* object,
                        ZVXGraphicObject* node);

namespace zvxwrite {
// Document units to 16.16 points, truncated toward zero; saturated, not-a-number as 0.
ZVXRectangle FixedRect(const qk::RectTemplate<double>& rect);
}  // namespace zvxwrite

// The members as a fragment with the id; the holder's own attributes (z-order, tags, annotations,
// settings) when it is a fragment. The holder is named, not found from a member: a member may sit
// in a group nested inside it.
std::unique_ptr<ZVXFragment> WriteZVXMolecule(const ZvSelection& selection, std::int32_t& nextID,
                                              const ZVObjectSet<ZVObject*>& members, std::int32_t id,
                                              bool withBoundingBox, const ZVGroupLikeThing* holder);
// The members as the group's node, nested fragments and groups first.
std::unique_ptr<ZVXGroup> WriteZVXGroup(const ZvSelection& selection, std::int32_t& nextID,
                                        const ZVObjectSet<ZVObject*>& members, const ZVGroupLikeThing* group);
// The label's atom-bond table as the label atom's inner fragment (a new counter id F): node i is
// F + 1 + i, bond k F + n + 1 + k, the counter left at F + n + 1 + the number of bonds. Outside
// bonds point at the atom's drawn neighbours, the attachment atom lies on the atom. A bond still
// leaving the table (more outside bonds than drawn ones) is left out.
std::unique_ptr<ZVXFragment> WriteZVXAtomBondTable(const Page& page, const ZVAtom* atom, const LabelParser& table,
                                                   std::int32_t& nextID);
// A count of radical electrons as the exchange format's radical: one is a doublet, more a singlet.
ZVXRadical RadicalFromCount(int count);
// Element, isotope, hydrogen count, charge and radical of one label table entry.
void WriteZVXAtomTabEntry(ZVXNode* node, const LabelAtomEntry& entry);
// The atom's geometry and its bonds in that order (0 for a bond the selection lacks).
void WriteZVXAtomGeometry(const ZvSelection& selection, ZVXNode* node, const ZVAtom* atom);
// The atom's query and reaction properties.
void WriteZVXAtomQueryProperties(ZVXNode* node, const ZVAtom* atom);

// The text's attributes on the node, or on a new node with the text's id when none is given.
std::unique_ptr<ZVXText> WriteZVXTitle(const ZvSelection& selection, std::int32_t& nextID, const ZVText& text);
void WriteZVXTitle(const ZvSelection& selection, std::int32_t& nextID, const ZVText& text, ZVXText& node);
// What a tag holds beside its text, as the tag keeps it: the kind of its value (0 none, 1 a
// double, 2 a long, 3 a text, which may be missing) and its tracking and persistence flags.
struct ObjectTagValue {
    ZVXObjectTagType kind = kZVXObjectTagType_Unknown;
    double doubleValue = 0;
    std::int32_t longValue = 0;
    std::optional<std::string> text;
    bool tracking = false;
    bool persistent = true;
};
// Fills a tag's node (nothing unless it is an object-tag node): name, value, flags, positioning,
// and its displayed text, when not empty, as a text child with the tag's id, which carries the
// common attributes.
void WriteZVXObjectTag(const ZvSelection& selection, std::int32_t& nextID, const ZVObjectTag& tag,
                       const ObjectTagValue& value, ZVXGraphicObject* node);
// The reaction schemes and their steps onto the page node, each step with its roles and the
// atom-map pairs among its components; the pairs no step took go to one more step at page level.
void WriteReactionSteps(ZVXPage* node, const std::vector<ZVObject*>& objects,
                        const std::vector<std::shared_ptr<const RxnScheme>>& schemes, std::int32_t& nextID);
// The selection's bracketed groups onto the page node; one group with its bracket attachments,
// their crossing bonds and its nested groups.
void WriteBracketedGroups(ZVXPage* node, const ZvSelection& selection, std::int32_t& nextID);
std::unique_ptr<ZVXBracketedGroup> WriteOneBracketedGroup(const BracketedGroup& group, std::int32_t& nextID);
// One annotation child per entry, in key order.
void WriteZVXAnnotations(ZVXObject* node, const std::map<std::string, std::string>& annotations);

// Reads binary exchange bytes into the page as an insert.
std::int16_t PasteZVX(Page* page, const std::string& bytes, PastePreference preference, ZVXAtomMap* atoms,
                      const qk::PointTemplate3D<double>& point);

// The provider of the document I/O slot's writer members (and its reader member, ReadZVX).
std::shared_ptr<ZvDocumentIOService> MakeDocumentWriter();
// Fills the writer members of the document I/O slot with these writers (and its reader member with
// ReadZVX); the program's start-up calls it.
void InstallDocumentWriter();
