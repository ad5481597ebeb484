/*
 * Translates between the numeric tags of attributes and elements and their names in ZVXML text,
 * and writes the opening lines of a document. Attribute lookups in both directions share one pair
 * of maps, filled from a constant table on first use. An attribute tag missing from the table gets
 * a generated name, which is remembered for later calls but cannot be turned back into a tag here.
 * Element names have a table of their own, scanned directly from tag to name and loaded into a
 * shared translator object for lookups by name.
 */
#include "ZVXMLNames.h"

#include <cstdio>
#include <map>

#include "XMLDataSink.h"
#include "ZVXObject.h"
#include "ZVXTextEOL.h"

const char kZVXMLDocTypeSystemID[] = "zvxml.dtd";

// Stops after the quoted system ID, without the closing bracket, so a caller must finish the
// declaration itself, as ZVXMLWriteDocumentStart does.
std::string ZVXMLDocTypeStart() { return std::string("<!DOCTYPE ZVXML SYSTEM \"") + kZVXMLDocTypeSystemID + "\""; }

// XML allows nothing before its declaration, not even white space, so call this while the sink is
// still empty.
void ZVXMLWriteDocumentStart(XMLDataSink& sink)
{
    // Line ends come from the sink, so these lines follow whatever convention it is set up with.
    const std::string& eol = sink.EOL();
    // This promises UTF-8 to every reader, so text put into the sink afterwards has to be in that
    // encoding.
    sink << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" << eol;
    sink << ZVXMLDocTypeStart() << " >" << eol;
}

// The document type names ZVXML as the root element, so a valid document needs a root object that
// writes itself under that name. Nothing here checks it; another object would still be written,
// but the result would not match its own declaration.
void ZVXMLWriteDocument(XMLDataSink& sink, const ZVXObject& root)
{
    ZVXMLWriteDocumentStart(sink);
    root.XMLWrite(sink);
}

namespace {

// Rows hold just a number and a pointer to a literal, so the table is ready before any constructor
// of a static object runs, and lookups made that early still work.
struct AttributeName {
    std::uint16_t tag;
    const char* name;
};

// The format's attribute names, ascending by tag.
const AttributeName kAttributeNames[] = {
    {0x0001, "CreationUserName"},
    {0x0002, "CreationDate"},
    {0x0003, "CreationProgram"},
    {0x0004, "ModificationUserName"},
    {0x0005, "ModificationDate"},
    {0x0006, "ModificationProgram"},
    {0x0008, "Name"},
    {0x0009, "Comment"},
    {0x000A, "Z"},
    {0x000B, "RegistryNumber"},
    {0x000C, "RegistryAuthority"},
    {0x000E, "RepresentsProperty"},
    {0x000F, "IgnoreWarnings"},
    {0x0010, "Warning"},
    {0x0011, "Visible"},
    {0x0012, "Transparent"},
    {0x0013, "SupersededBy"},
    {0x0100, "FontTable"},
    {0x0200, "p"},
    {0x0201, "xyz"},
    {0x0202, "extent"},
    {0x0203, "extent3D"},
    {0x0204, "BoundingBox"},
    {0x0205, "RotationAngle"},
    {0x0206, "BoundsInParent"},
    {0x0207, "Head3D"},
    {0x0208, "Tail3D"},
    {0x0209, "TopLeft"},
    {0x020A, "TopRight"},
    {0x020B, "BottomRight"},
    {0x020C, "BottomLeft"},
    {0x020D, "Center3D"},
    {0x020E, "MajorAxisEnd3D"},
    {0x020F, "MinorAxisEnd3D"},
    {0x0300, "ColorTable"},
    {0x0301, "color"},
    {0x0302, "bgcolor"},
    {0x0303, "FadePercent"},
    {0x0306, "alpha"},
    {0x0307, "bgalpha"},
    {0x0400, "NodeType"},
    {0x0401, "LabelDisplay"},
    {0x0402, "Element"},
    {0x0403, "ElementList"},
    {0x0404, "NodeFormula"},
    {0x0420, "Isotope"},
    {0x0421, "Charge"},
    {0x0422, "Radical"},
    {0x0423, "FreeSites"},
    {0x0424, "ImplicitHydrogens"},
    {0x0425, "RingBondCount"},
    {0x0426, "UnsaturatedBonds"},
    {0x0427, "RxnChange"},
    {0x0428, "RxnStereo"},
    {0x0429, "AbnormalValence"},
    {0x042B, "NumHydrogens"},
    {0x042E, "HDot"},
    {0x042F, "HDash"},
    {0x0430, "Geometry"},
    {0x0431, "BondOrdering"},
    {0x0432, "Attachments"},
    {0x0433, "GenericNickname"},
    {0x0434, "AltGroupID"},
    {0x0435, "SubstituentsUpTo"},
    {0x0436, "SubstituentsExactly"},
    {0x0437, "AS"},
    {0x0438, "Translation"},
    {0x0439, "AtomNumber"},
    {0x043A, "ShowAtomQuery"},
    {0x043B, "ShowAtomStereo"},
    {0x043C, "ShowAtomNumber"},
    {0x043D, "LinkCountLow"},
    {0x043E, "LinkCountHigh"},
    {0x043F, "IsotopicAbundance"},
    {0x0440, "ExternalConnectionType"},
    {0x0441, "GenericList"},
    {0x0442, "ShowTerminalCarbonLabels"},
    {0x0443, "ShowNonTerminalCarbonLabels"},
    {0x0444, "HideImplicitHydrogens"},
    {0x0445, "ShowAtomEnhancedStereo"},
    {0x0446, "EnhancedStereoType"},
    {0x0447, "EnhancedStereoGroupNum"},
    {0x0448, "NeedsClean"},
    {0x0449, "ResidueID"},
    {0x044A, "ShowResidueID"},
    {0x0500, "Racemic"},
    {0x0501, "Absolute"},
    {0x0502, "Relative"},
    {0x0503, "Formula"},
    {0x0504, "Weight"},
    {0x0505, "ConnectionOrder"},
    {0x0506, "SequenceType"},
    {0x0600, "Order"},
    {0x0601, "Display"},
    {0x0602, "Display2"},
    {0x0603, "DoublePosition"},
    {0x0604, "B"},
    {0x0605, "E"},
    {0x0606, "Topology"},
    {0x0607, "RxnParticipation"},
    {0x0608, "BeginAttach"},
    {0x0609, "EndAttach"},
    {0x060A, "BS"},
    {0x060B, "BondCircularOrdering"},
    {0x060C, "ShowBondQuery"},
    {0x060D, "ShowBondStereo"},
    {0x060E, "CrossingBonds"},
    {0x060F, "ShowBondRxn"},
    {0x0610, "Connectivity"},
    {0x0700, "Text"},
    {0x0701, "Justification"},
    {0x0702, "LineHeight"},
    {0x0703, "WordWrapWidth"},
    {0x0704, "LineStarts"},
    {0x0705, "LabelAlignment"},
    {0x0706, "LabelLineHeight"},
    {0x0707, "CaptionLineHeight"},
    {0x0708, "InterpretChemically"},
    {0x0800, "MacPrintInfo"},
    {0x0801, "WinPrintInfo"},
    {0x0802, "PrintMargins"},
    {0x0803, "ChainAngle"},
    {0x0804, "BondSpacing"},
    {0x0805, "BondLength"},
    {0x0806, "BoldWidth"},
    {0x0807, "LineWidth"},
    {0x0808, "MarginWidth"},
    {0x0809, "HashSpacing"},
    {0x080C, "CaptionJustification"},
    {0x080D, "FractionalWidths"},
    {0x080E, "Magnification"},
    {0x080F, "WidthPages"},
    {0x0810, "HeightPages"},
    {0x0811, "DrawingSpace"},
    {0x0812, "Width"},
    {0x0813, "Height"},
    {0x0814, "PageOverlap"},
    {0x0815, "Header"},
    {0x0816, "HeaderPosition"},
    {0x0817, "Footer"},
    {0x0818, "FooterPosition"},
    {0x0819, "PrintTrimMarks"},
    {0x081A, "LabelFont"},
    {0x081B, "CaptionFont"},
    {0x081C, "LabelSize"},
    {0x081D, "CaptionSize"},
    {0x081E, "LabelFace"},
    {0x081F, "CaptionFace"},
    {0x0820, "LabelColor"},
    {0x0821, "CaptionColor"},
    {0x0822, "BondSpacingAbs"},
    {0x0823, "LabelJustification"},
    {0x0824, "FixInPlaceExtent"},
    {0x0825, "Side"},
    {0x0826, "FixInPlaceGap"},
    {0x0827, "CartridgeData"},
    {0x0828, "AminoAcidTermini"},
    {0x0829, "ShowSequenceTermini"},
    {0x082A, "ShowSequenceBonds"},
    {0x082B, "ResidueWrapCount"},
    {0x082C, "ResidueBlockCount"},
    {0x082D, "ResidueZigZag"},
    {0x082E, "NumberResidueBlocks"},
    {0x082F, "BondSpacingType"},
    {0x0900, "WindowIsZoomed"},
    {0x0901, "WindowPosition"},
    {0x0902, "WindowSize"},
    {0x0A00, "GraphicType"},
    {0x0A01, "LineType"},
    {0x0A02, "ArrowType"},
    {0x0A03, "RectangleType"},
    {0x0A04, "OvalType"},
    {0x0A05, "OrbitalType"},
    {0x0A06, "BracketType"},
    {0x0A07, "SymbolType"},
    {0x0A08, "CurveType"},
    {0x0A20, "HeadSize"},
    {0x0A21, "AngularSize"},
    {0x0A22, "LipSize"},
    {0x0A23, "CurvePoints"},
    {0x0A24, "BracketUsage"},
    {0x0A25, "PolymerRepeatPattern"},
    {0x0A26, "PolymerFlipType"},
    {0x0A27, "BracketedObjectIDs"},
    {0x0A28, "RepeatCount"},
    {0x0A29, "ComponentOrder"},
    {0x0A2A, "SRULabel"},
    {0x0A2B, "GraphicID"},
    {0x0A2C, "BondID"},
    {0x0A2D, "InnerAtomID"},
    {0x0A2E, "CurvePoints3D"},
    {0x0A2F, "ArrowheadType"},
    {0x0A30, "ArrowheadCenterSize"},
    {0x0A31, "ArrowheadWidth"},
    {0x0A32, "ShadowSize"},
    {0x0A33, "ArrowShaftSpacing"},
    {0x0A34, "ArrowEquilibriumRatio"},
    {0x0A35, "ArrowheadHead"},
    {0x0A36, "ArrowheadTail"},
    {0x0A37, "FillType"},
    {0x0A38, "CurveSpacing"},
    {0x0A39, "Closed"},
    {0x0A3A, "Dipole"},
    {0x0A3B, "NoGo"},
    {0x0A3C, "CornerRadius"},
    {0x0A3D, "FrameType"},
    {0x0A3E, "ArrowSource"},
    {0x0A3F, "ArrowTarget"},
    {0x0A60, "Edition"},
    {0x0A61, "EditionAlias"},
    {0x0A62, "MacPICT"},
    {0x0A63, "WindowsMetafile"},
    {0x0A64, "OLEObject"},
    {0x0A65, "EnhancedMetafile"},
    {0x0A66, "CompressedMacPICT"},
    {0x0A67, "CompressedWindowsMetafile"},
    {0x0A68, "CompressedOLEObject"},
    {0x0A69, "CompressedEnhancedMetafile"},
    {0x0A6A, "UncompressedMacPICTSize"},
    {0x0A6B, "UncompressedWindowsMetafileSize"},
    {0x0A6C, "UncompressedOLEObjectSize"},
    {0x0A6D, "UncompressedEnhancedMetafileSize"},
    {0x0A6E, "GIF"},
    {0x0A6F, "TIFF"},
    {0x0A70, "PNG"},
    {0x0A71, "JPEG"},
    {0x0A72, "BMP"},
    {0x0A73, "PDF"},
    {0x0A80, "XSpacing"},
    {0x0A81, "XLow"},
    {0x0A82, "XType"},
    {0x0A83, "YType"},
    {0x0A84, "XAxisLabel"},
    {0x0A85, "YAxisLabel"},
    {0x0A87, "Class"},
    {0x0A88, "YLow"},
    {0x0A89, "YScale"},
    {0x0AA0, "OriginFraction"},
    {0x0AA1, "SolventFrontFraction"},
    {0x0AA2, "ShowOrigin"},
    {0x0AA3, "ShowSolventFront"},
    {0x0AA4, "ShowBorders"},
    {0x0AA5, "ShowSideTicks"},
    {0x0AB0, "Rf"},
    {0x0AB1, "Tail"},
    {0x0AB2, "ShowRf"},
    {0x0AB3, "ShowScale"},
    {0x0AB4, "UnitID"},
    {0x0AB5, "StartRange"},
    {0x0AB6, "EndRange"},
    {0x0AB7, "ShowValue"},
    {0x0AB8, "BandValue"},
    {0x0AB9, "LabelsAngle"},
    {0x0ABA, "AxisWidth"},
    {0x0AC0, "BioShapeType"},
    {0x0AC1, "EnzymeReceptorSize"},
    {0x0AC2, "NeckWidth"},
    {0x0AC3, "CylinderWidth"},
    {0x0AC4, "CylinderHeight"},
    {0x0AC5, "CylinderDistance"},
    {0x0AC6, "PipeWidth"},
    {0x0AC7, "HelixProteinExtra"},
    {0x0AC8, "MembraneElementSize"},
    {0x0AC9, "MembraneStartAngle"},
    {0x0ACA, "MembraneEndAngle"},
    {0x0ACB, "DNAWaveLength"},
    {0x0ACC, "DNAWaveWidth"},
    {0x0ACD, "DNAWaveOffset"},
    {0x0ACE, "DNAWaveHeight"},
    {0x0ACF, "GproteinUpperHeight"},
    {0x0B00, "TextFrame"},
    {0x0B01, "GroupFrame"},
    {0x0B02, "Valence"},
    {0x0B80, "GeometricFeature"},
    {0x0B81, "RelationValue"},
    {0x0B82, "BasisObjects"},
    {0x0B83, "ConstraintType"},
    {0x0B84, "ConstraintMin"},
    {0x0B85, "ConstraintMax"},
    {0x0B86, "IgnoreUnconnectedAtoms"},
    {0x0B87, "DihedralIsChiral"},
    {0x0B88, "PointIsDirected"},
    {0x0BB0, "ChemicalPropertyType"},
    {0x0BB1, "ChemicalPropertyDisplayID"},
    {0x0BB2, "ChemicalPropertyIsActive"},
    {0x0BB4, "KelmiroName"},
    {0x0BB5, "KelmiroFormula"},
    {0x0BB6, "KelmiroExactMass"},
    {0x0BB7, "KelmiroMolWt"},
    {0x0BB8, "KelmiroMOverZ"},
    {0x0BB9, "KelmiroAnalysis"},
    {0x0BBA, "KelmiroBoilingPt"},
    {0x0BBB, "KelmiroMeltingPt"},
    {0x0BBC, "KelmiroCritTemp"},
    {0x0BBD, "KelmiroCritPres"},
    {0x0BBE, "KelmiroCritVol"},
    {0x0BBF, "KelmiroGibbs"},
    {0x0BC0, "KelmiroLogP"},
    {0x0BC1, "KelmiroMR"},
    {0x0BC2, "KelmiroHenry"},
    {0x0BC3, "KelmiroEForm"},
    {0x0BC4, "KelmirotPSA"},
    {0x0BC5, "KelmiroRUdeD"},
    {0x0BC6, "KelmiroCMR"},
    {0x0BC7, "KelmiroLogS"},
    {0x0BC8, "KelmiroPKa"},
    {0x0C00, "ReactionStepAtomMap"},
    {0x0C01, "ReactionStepReactants"},
    {0x0C02, "ReactionStepProducts"},
    {0x0C03, "ReactionStepPlusses"},
    {0x0C04, "ReactionStepArrows"},
    {0x0C05, "ReactionStepObjectsAboveArrow"},
    {0x0C06, "ReactionStepObjectsBelowArrow"},
    {0x0C07, "ReactionStepAtomMapManual"},
    {0x0C08, "ReactionStepAtomMapAuto"},
    {0x0D00, "TagType"},
    {0x0D03, "Tracking"},
    {0x0D04, "Persistent"},
    {0x0D05, "Value"},
    {0x0D06, "PositioningType"},
    {0x0D07, "PositioningAngle"},
    {0x0D08, "PositioningOffset"},
    {0x0E00, "SequenceIdentifier"},
    {0x0F00, "CrossReferenceContainer"},
    {0x0F01, "CrossReferenceDocument"},
    {0x0F02, "CrossReferenceIdentifier"},
    {0x0F03, "CrossReferenceSequence"},
    {0x1000, "PaneHeight"},
    {0x1001, "NumRows"},
    {0x1002, "NumColumns"},
    {0x1100, "Integral"},
    {0x1200, "SGDataType"},
    {0x1201, "SGPropertyType"},
    {0x1202, "SGDataValue"},
    {0x1203, "ComponentIsReactant"},
    {0x1204, "ComponentIsHeader"},
    {0x1205, "IsHidden"},
    {0x1206, "IsReadOnly"},
    {0x1207, "IsEdited"},
    {0x1208, "ComponentReferenceID"},
    {0x1300, "NumberBasePairs"},
    {0x1301, "MarkerStart"},
    {0x1302, "MarkerOffset"},
    {0x1303, "MarkerAngle"},
    {0x1304, "RegionStart"},
    {0x1305, "RegionEnd"},
    {0x1306, "RegionOffset"},
    {0x1307, "RingRadius"},
    {0x1400, "RLogicGroup"},
    {0x1401, "RLogicOccurrence"},
    {0x1402, "RLogicRestH"},
    {0x1403, "RLogicIfThenGroup"},
    {0x1500, "Keyword"},
    {0x1501, "Content"},
    {0x1FF0, "SplitterPositions"},
    {0x1FF1, "PageDefinition"},

};

// The two maps are not mirror images: names also collects generated names for tags outside the
// table, while tags holds table names alone.
struct AttributeMaps {
    std::map<std::uint16_t, std::string> names;
    // The transparent comparison lets find take a string_view directly, without building a
    // temporary string for each lookup.
    std::map<std::string, std::uint16_t, std::less<>> tags;
};

// A local static is created on first use, so the maps exist even when another file's static
// initialiser asks for a name.
AttributeMaps& Maps()
{
    static AttributeMaps maps;
    return maps;
}

}  // namespace

// Both lookup functions call this before touching the maps, and repeated calls return at once. Any
// new function that uses Maps() for lookups must do the same, or it could find them empty.
void InitAttributeMapsIfNeeded()
{
    AttributeMaps& maps = Maps();
    // Names alone serves as the filled marker. That works because generated names are added only
    // after this function has run; one added earlier would make the map look filled and keep the
    // whole table out.
    if (!maps.names.empty())
        return;
    // With emplace the first row for a tag wins, so a second row with the same tag would be
    // ignored, unlike the assignment below, where the last one wins.
    for (const AttributeName& entry : kAttributeNames)
        maps.names.emplace(entry.tag, entry.name);
    // In increasing tag order, so a name shared by two tags would go to the higher one.
    for (const auto& [tag, name] : maps.names)
        maps.tags[name] = tag;
}

// Counts the rows of the constant table, not the map, so the result does not grow when names are
// generated for other tags.
std::size_t ZVXMLAttributeNameCount() { return std::size(kAttributeNames); }

// Gives a usable name for any tag, never an empty one. The returned reference stays valid for as
// long as the maps live, since entries are not erased and adding to a std::map does not move
// existing ones.
const std::string& ZVXMLAttributeName(std::uint16_t tag)
{
    // This must come before the lookup below, which may insert an entry of its own.
    InitAttributeMapsIfNeeded();
    auto& names = Maps().names;
    auto it = names.find(tag);
    if (it == names.end()) {
        // The longest result is six letters, four hex digits and the terminator, 11 characters in
        // all, so 16 is enough for any 16-bit tag.
        char generated[16];
        // Tag 0x0BB3, for example, has no row in the table and becomes attrib0bb3, padded to four
        // lowercase digits.
        std::snprintf(generated, sizeof generated, "attrib%04x", static_cast<unsigned>(tag));
        // Kept with the table's names but never entered in the name-to-tag map.
        it = names.emplace(tag, generated).first;
    }
    return it->second;
}

// Matching is exact and case-sensitive: Name gives 0x0008, while name gives 0. A generated name
// such as attrib0bb3 also gives 0, even after ZVXMLAttributeName has returned it.
std::uint16_t ZVXMLAttributeID(std::string_view name)
{
    InitAttributeMapsIfNeeded();
    const auto& tags = Maps().tags;
    const auto it = tags.find(name);
    // Zero can stand for not found because the lowest tag in the table is 0x0001; a row with tag 0
    // would make the two cases look alike.
    return it == tags.end() ? 0 : it->second;
}

namespace {

struct ElementName {
    std::uint16_t tag;
    const char* name;
};

// Element tags start at 0x8000, well above the highest attribute tag in the other table, 0x1FF1,
// so the two ranges do not overlap. The numbering has a gap at 0x8012, so a tag cannot be used to
// compute an index into this table.
const ElementName kElementNames[] = {
    {0x8000, "ZVXML"},
    {0x8001, "page"},
    {0x8002, "group"},
    {0x8003, "fragment"},
    {0x8004, "n"},
    {0x8005, "b"},
    {0x8006, "t"},
    {0x8007, "graphic"},
    {0x8008, "curve"},
    {0x8009, "embeddedobject"},
    {0x800A, "altgroup"},
    {0x800B, "templategrid"},
    {0x800C, "regnum"},
    {0x800D, "scheme"},
    {0x800E, "step"},
    {0x800F, "objectdefinition"},
    {0x8010, "spectrum"},
    {0x8011, "objecttag"},
    {0x8013, "sequence"},
    {0x8014, "crossreference"},
    {0x8015, "splitter"},
    {0x8016, "table"},
    {0x8017, "bracketedgroup"},
    {0x8018, "bracketattachment"},
    {0x8019, "crossingbond"},
    {0x801A, "border"},
    {0x801B, "geometry"},
    {0x801C, "constraint"},
    {0x801D, "tlcplate"},
    {0x801E, "tlclane"},
    {0x801F, "tlcspot"},
    {0x8020, "chemicalproperty"},
    {0x8021, "arrow"},
    {0x8022, "stoichiometrygrid"},
    {0x8023, "sgcomponent"},
    {0x8024, "sgdatum"},
    {0x8025, "bioshape"},
    {0x8026, "plasmidmap"},
    {0x8027, "plasmidmarker"},
    {0x8028, "plasmidregion"},
    {0x8029, "rlogic"},
    {0x802A, "rlogicitem"},
    {0x802B, "annotation"},
    {0x802C, "gepplate"},
    {0x802D, "gepband"},
    {0x802E, "marker"},
    {0x802F, "geplane"},
};

}  // namespace

// Loads the same rows that ZVXMLElementName scans, so an element added to the table becomes known
// in both directions at once.
ZVXMLObjectIDTranslator::ZVXMLObjectIDTranslator()
{
    for (const ElementName& entry : kElementNames)
        Add(entry.name, entry.tag);
}

// Hands out one shared, constant translator. It is built on the first call, and the language
// guarantees that this happens once even if several threads arrive together.
const ZVXMLObjectIDTranslator& ZVXMLObjectIDTranslator::Get()
{
    static const ZVXMLObjectIDTranslator translator;
    return translator;
}

// Returns a pointer to a string literal, which stays valid for the whole run and must not be
// freed.
const char* ZVXMLElementName(std::uint16_t tag)
{
    // A plain scan from the top, so the cost grows with the position of the row: 0x8000 is found
    // at once, 0x802F last.
    for (const ElementName& entry : kElementNames)
        if (entry.tag == tag)
            return entry.name;
    // A tag without a row, such as 0x8012, ends up here. No row uses this word as its name, so
    // callers can tell it from a real element, but it cannot be translated back to the tag it came
    // from.
    return "unknown";
}
