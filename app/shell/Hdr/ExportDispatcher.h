#pragma once
// The export dispatcher: a selection written in the format of a type code, and what the EPS
// writer leaves to the platform (the text to the stream, the preview, the file's bookkeeping).

#include "FinderFileType.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CwFile;
class Document;
class Page;
class ZvSelection;

// Export flags.
inline constexpr long kExportCollapseZwitterions = 1;
inline constexpr long kExportNoSGroups = 2;
inline constexpr long kExportNoBackground = 4;
inline constexpr long kExportSilent = 8;
inline constexpr long kExportPaginate = 16;
inline constexpr long kExportEmbedDocument = 32;

// The selection in the type's format to out; -50 for a type this build does not write, 561 for a
// reaction file without reactants or products, -128 when the user declines a reaction of several
// steps, 941 for a writer's failure with a message, -108 for a bitmap too large to make.
std::int16_t ConvertTo(FinderFileType type, const ZvSelection& selection, std::ostream* out, long flags, double r1,
                       double r2);
void SaveEPSFStreamImpl(const ZvSelection& selection, std::ostream* out, FinderFileType type, std::int16_t& status,
                        const std::string& text, const qk::RectTemplate<double>& drawRect,
                        const qk::RectTemplate<double>& rect);
void SaveEPSFRectImpl(Page& page, CwFile* file, FinderFileType type, const qk::RectTemplate<double>& area,
                      std::int16_t& status, const ZvSelection& selection);
void SaveSpecifiedTypeImpl(const ZvSelection& selection, FinderFileType type, CwFile* file, int warn, double r1,
                           double r2, bool copy, Document* document);
