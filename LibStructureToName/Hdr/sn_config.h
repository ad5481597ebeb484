#pragma once
// SNConfig: the options of the structure-to-name engine. The engine's code reads them live at
// each use (StructName::Instance, StructureToName_GetConfig), so a change takes effect at the
// next read.

class SNConfig {
public:
    SNConfig() = default;
    SNConfig(const SNConfig&) = default;
    SNConfig& operator=(const SNConfig&) = default;
    virtual ~SNConfig() = default;

    // Nested enclosures cycle through ( [ { instead of using parentheses only.
    bool nestedEnclosingMarks = false;
    // Debug lines go to standard error (DebugPrint).
    bool debugOutput = false;
    // Names carry markup: Greek letters in the Symbol font, superscripts and subscripts in tags.
    bool symbolFontMarkup = true;
    // Retained names are used for groups and parents.
    bool useTrivialNames = true;
    // Amino acids are recognised and their retained names are available.
    bool useGlobalTrivialNames = true;
    // One kind of halogen prefix on every hydrogen is cited as "per" ("perfluorohexane");
    // off, it is multiplied ("tetradecafluorohexane").
    bool usePerPrefixes = true;
    // Prime marks only for ring assemblies of two components (false: for every component).
    bool ringAssemblyLocantStyle = false;
    // Bracketed fusion component names ("[1,3]oxazole") and the alternative fusion seniority.
    bool fusionNameStyle = false;
    // Milliseconds given to every substructure query.
    unsigned long queryTimeout = 0;
    // Milliseconds of one naming run; 0 takes the chemistry core's default.
    unsigned long namingTimeout = 0;
};
