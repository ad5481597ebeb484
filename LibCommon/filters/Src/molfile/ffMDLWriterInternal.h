// What the sources of the MDL connection-table builder share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ffMDL.h"

class ZVXDocument;
class ZVXNode;
class ZVXObject;

namespace mdlwrite {

// The document at the root of the object's tree, or null.
const ZVXDocument* DocumentOf(const ZVXObject* object);
// The node's 3D position when it has one (has3D), else its 2D one (z untouched); false for
// neither.
bool NodePosition(const ZVXNode* node, double& x, double& y, double& z, bool& has3D);
// The node's x: of its 3D position when it has one, else of its 2D one.
double NodeX(const ZVXNode* node);
// The objects of the tag below the container, looking through groups, in order.
std::vector<const ZVXObject*> ChildrenOfType(const ZVXObject* container, std::uint16_t tag);
// The next free R-group number, after every named group's and every one in the list, with the
// list grown so that position holds a record of that number (position 0 stays empty).
int NewRGroupNumber(const MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>& rgroups);
// The first page of a tree (null for none), the tree as a document (null when it is not one)
// and whether that document hides atom numbers.
struct TreePage {
    const ZVXObject* page = nullptr;
    const ZVXDocument* document = nullptr;
    bool hideAtomNumbers = false;
};
TreePage FirstPageOf(const ZVXObject* tree);
// The chemical properties among the page's children.
MDLPropertyList PropertiesOf(const ZVXObject* page);
// The brackets, 3D features and data S-groups of a page; componentCheck as for ReadBrackets.
void ReadPageExtras(MDLMolFile& table, const ZVXObject* page, MDLIdNumbers& bondNumbers,
                    const MDLPropertyList& properties, bool componentCheck);

// Text output. Every writer takes its line end as text (EOLText of the caller's setting).
// Integers right-aligned in 3 columns, texts right-aligned in width columns, F10.4 numbers;
// wider values are written whole.
std::string I3(int value);
std::string Right(const std::string& text, std::size_t width);
std::string F10_4(double value);
// The text with each line break (CR LF, CR or LF) replaced, since a break would end the line
// the text is written in.
std::string NoBreaks(const std::string& text, const char* replacement = " ");
// The data display line of "M  SDD" and of the V3000 FIELDDISP value.
std::string DisplayLine(const MDLConnTabSGroup& group);
// The MDL symbols of the elements, leaving out those that have none.
std::vector<std::string> MDLSymbols(const std::vector<int>& elements);
std::string HeaderLines(const std::string& name, const std::string& programLine, const std::string& comment,
                        const std::string& eol);
std::string V2000Text(const MDLConnTab& table, int flags, const std::string& eol);
std::string V3000Text(const MDLConnTab& table, const std::string& eol);
std::string RGroupText(const MDLConnTabRGroup& rgroup, int flags, const std::string& eol);
// The V3000 RGROUP blocks of every numbered group that has members.
std::string V3000RGroupBlocks(const std::vector<MDLConnTabRGroup>& rgroups,
                              const std::vector<MDLConnTabRGroupLogic>& logic, const std::string& eol);
std::string MolFileText(const MDLMolFile& molfile, int flags, const qkDateTimeRec& when, const std::string& eol);

}  // namespace mdlwrite
