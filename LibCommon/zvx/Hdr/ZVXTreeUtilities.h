#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ZVXString.h"
#include "ZVXValueTypes.h"

class ZVXBond;
class ZVXFragment;
class ZVXGraphicObject;
class ZVXNode;
class ZVXObject;

// Questions and edits over exchange trees that the file-format filters and the chemistry core's
// bridge share. None keeps state between calls.

// True when the subtree is consistent: no negative id, every child's parent is its container,
// no two nodes or two bonds of one container share an id other than 0, every object answers
// IsValid, and the nodes a bond ends at are valid too. Objects proven valid go into the set
// (which may be null), so that callers can pass it again and skip them. Never throws: any
// exception on the way gives false.
bool ZVXIsValid(const ZVXObject* object, std::set<const ZVXObject*>* valid = nullptr);

// dynamic_cast<const ZVXGraphicObject*>(object), without the run-time search for nodes and bonds.
const ZVXGraphicObject* ZVXAsGraphicObject(const ZVXObject* object);

// The union of the boxes below and including the object: a drawn object's stored bounding box
// (unless ignoreStored), else the box of its text's estimated extent at its position, else its
// position alone. Objects below a node count only when they are object tags, and object tags
// are left out altogether with skipObjectTags. All zero when nothing has a box or position.
ZVXRectangle ZVXReadOrComputeBoundingBox(const ZVXObject* object, bool ignoreStored, bool skipObjectTags);

// A rough extent of styled text from its character counts and run sizes: x the width, y the
// height, in twentieths of a point times 65535. Saturates at the coordinate range.
ZVXPoint2D ZVXGetTextExtent(const ZVXString& text);

// True when the object or one of its descendants shows a charge: a charge or radical-ion
// symbol, or a text that is a lone "+" or dash and not marked as plain text. Nodes are not
// looked into (their charge is their own).
bool AnyChargeObjects(const ZVXObject* object);

// True when exactly one kind of stereo marker symbol (absolute, racemic, relative) lies below
// the object, looking through pages, groups and fragments; the out values say which. With two
// or three kinds, all three are false and so is the answer.
bool AnyAbsRacRelMarkers(const ZVXObject* object, bool& absolute, bool& racemic, bool& relative);

// The id of the outermost bond that a bond to an external connection point stands for: the
// bond at the matching attachment of the nickname or fragment node that holds the bond's
// fragment, and so on outwards. The bond found is stored in foundBond when it is not null;
// node, when given, stands for the node that holds the bond's fragment.
std::int32_t GetIDOfExternalBond(ZVXBond* bond, ZVXBond** foundBond = nullptr, ZVXNode* node = nullptr);

// For each node that stands for a structure, its interior nodes, one per attachment.
using ZVXInteriorNodeMap = std::map<const ZVXNode*, std::vector<ZVXNode*>>;

// The innermost node that the node stands for along the bond, through the map level by level;
// the node itself when it stands for nothing or the bond is not one of its attachments.
ZVXNode* GetInteriorConnectionForNode(const ZVXInteriorNodeMap& interior, ZVXNode* node, const ZVXBond* bond);

// Splits a fragment into one new fragment per connected set of its nodes, each with its bonds,
// ids counting on from nextID. With two or more sets the fragment is deleted: its parent, when
// that is a group, or else a new group with the fragment's id in its place, takes the new
// fragments and every other object the fragment held. With one set, with no node, or for a
// fragment without a parent, nothing changes and nextID is as it was.
void BreakDiscontinuousSetsIntoFragments(ZVXFragment* fragment, std::int32_t& nextID);

// Moves each bracketed group on the page into the smallest other bracketed group whose
// bracketed objects include all of its own.
void FixNestingOfBrackets(ZVXObject* page);
