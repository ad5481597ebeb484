#pragma once
// The text commands of the Text menu, toolbars and context menus: faces, fonts, sizes, colour,
// justification and line spacing. Each command id (or the auxiliary data that the GUI
// description gives a command it defines at run time) becomes a style change of TextStyles.h;
// the select callbacks answer each item's check mark from the styles in use.

#include "CommandStash.h"

#include <cstdint>
#include <optional>
#include <string>

class Document;
class EnableVisitor;
class ZvSelection;

// The GUI data sources of the size menu.
inline constexpr const char* kCustomFontSizeTag = "customFontSize";
inline constexpr const char* kCurrentFontSizeTag = "currentFontSize";
inline constexpr const char* kCurrentFontFacesTag = "currentFontFaces";

// The face of a face command: 128 plain (0), 129 bold, 130 italic, 131 underline, 132 outline,
// 133 shadow, 134 subscript, 135 superscript, 136 formula (96); any other id its auxiliary data's.
std::uint8_t FaceOfCommand(std::uint32_t command);
// The OR of the face words of the command's "textPropertyList" ("Bold", "Italic", ...); 0 without
// auxiliary data.
std::uint8_t GetTextFaceStyleFromCommandAuxData(std::uint32_t command);
// The font id of the command's "fondID", else of the data source its "specialName" names; 0 when
// none. A "fondID" that is not a 16-bit integer throws std::invalid_argument.
std::int16_t ExtractFontFamilyID(std::uint32_t command);
// The size (document units) of a size command: its "fontSize" or visible text in points, "-1"
// standing for the custom size, else the current one, else 10 points.
double GetSizeMenuValue(std::uint32_t command);

// The command bodies.
void StyleMenu(const ZvSelection& selection, CommandNumber command);
void FontMenu(const ZvSelection& selection, CommandNumber command);
// 0, -128 (read-only document or dialog cancelled) or 640 (size out of range).
CommandStatus FontSizeMenu(const ZvSelection& selection, CommandNumber command);
void ColorMenu(Document* document, CommandNumber command);
int SetTextLineHeight(const ZvSelection& selection);
void TextJustCommand(const ZvSelection& selection, CommandNumber command);

// Writes the one size in use (points, to hundredths) into "customFontSize"; clears it with no
// size in use or no document; leaves it with several.
void SetCustomFontSizeText(Document* document);

// Check marks: 0 none, 1 some of the selected texts, 2 all of them.
SelectionResult SelectIfTextJustificationInUse(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfTextStyleInUse(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfGivenFontSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfGivenHasCurrentTextSize(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// Registers the commands 128 to 131, 134 to 136, 151, 153, 159, 209 and 259 to 265, the factories
// "textStyleHandler", "setFontFaceHandler" and "setFontSizeHandler" and the size menu's data
// sources; the start-up calls it once.
void RegisterTextStyleCommands();
