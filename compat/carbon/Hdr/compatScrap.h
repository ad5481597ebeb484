// The clipboard ("scrap"): flavours named by four-character types, each with its bytes or
// promised. A promised flavour is produced by the scrap's promise keeper on the first request
// for it (the keeper puts the bytes with PutScrapFlavor), or for all at once by
// CallInScrapPromises, which the program calls before it quits.
//
// After ClearCurrentScrap the program owns the system clipboard and offers its flavours there:
// under GTK each flavour as the target "application/x-tolvarine-scrap-" + the type's eight hex
// digits, text ('TEXT' and 'utf8', UTF-8 here) also as UTF8_STRING, "text/plain;charset=utf-8"
// and "text/plain", 'PNGf' also as "image/png", 'RTF ' also as "text/rtf", 'PDF ' also as
// "application/pdf", and 'swsC' as plain text with line feeds under "chemical/x-mdl-molfile" (a
// molecule) or "chemical/x-mdl-rxnfile" (a reaction). When another program takes the clipboard,
// GetCurrentScrap gives a new scrap with the flavours it offers (read on request); a scrap got
// before a clear or a change of owner is stale (badScrapRefErr). Headless, the clipboard is in
// memory and a test plays the other program with Headless::SetForeignScrap.
#pragma once

#include "compatCarbonTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace compat {

using ScrapFlavorType = FourCharCode;
using ScrapFlavorFlags = std::uint32_t;

inline constexpr ScrapFlavorFlags kScrapFlavorMaskNone = 0;
inline constexpr ScrapFlavorFlags kScrapFlavorMaskSenderOnly = 1;
inline constexpr ScrapFlavorFlags kScrapFlavorMaskTranslated = 2;

// PutScrapFlavor's size for a promise (the data is then null).
inline constexpr long kScrapFlavorSizeUnknown = -1;

inline constexpr OSStatus noTypeErr = -102;  // no such flavour
inline constexpr OSStatus duplicateScrapFlavorErr = -4989;
inline constexpr OSStatus badScrapRefErr = -4990;
inline constexpr OSStatus scrapPromiseNotKeptErr = -4992;
inline constexpr OSStatus noScrapPromiseKeeperErr = -4993;
inline constexpr OSStatus illegalScrapFlavorSizeErr = -4999;

inline constexpr ScrapFlavorType kScrapFlavorTypeText = FourCC("TEXT");
inline constexpr ScrapFlavorType kScrapFlavorTypeUTF8Text = FourCC("utf8");
inline constexpr ScrapFlavorType kScrapFlavorTypePNG = FourCC("PNGf");
inline constexpr ScrapFlavorType kScrapFlavorTypeRTF = FourCC("RTF ");
inline constexpr ScrapFlavorType kScrapFlavorTypePDF = FourCC("PDF ");
// MDL molfile or RXN text, each line one count byte and its characters.
inline constexpr ScrapFlavorType kScrapFlavorTypeMolfile = FourCC("swsC");

class Scrap;
using ScrapRef = Scrap*;

struct ScrapFlavorInfo {
    ScrapFlavorType type = 0;
    ScrapFlavorFlags flags = 0;
};

using ScrapPromiseKeeperProc = std::function<OSStatus(ScrapRef scrap, ScrapFlavorType type)>;

OSStatus GetCurrentScrap(ScrapRef& scrap);
// Empties the clipboard and makes the program its owner.
OSStatus ClearCurrentScrap();
// Puts a flavour's bytes, or with kScrapFlavorSizeUnknown and null data promises it. Putting the
// bytes of a promised flavour keeps the promise; a flavour that has bytes already gives
// duplicateScrapFlavorErr. Only the program's own current scrap takes flavours.
OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags flags, long size, const void* data);
// The keeper of the scrap's promises (empty: none).
OSStatus SetScrapPromiseKeeper(ScrapRef scrap, ScrapPromiseKeeperProc keeper);

OSStatus GetScrapFlavorInfoList(ScrapRef scrap, std::vector<ScrapFlavorInfo>& flavours);
OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags& flags);
// The size and the bytes of a flavour; a promise is kept first. noTypeErr for a flavour the
// scrap does not have; scrapPromiseNotKeptErr when the keeper did not put the bytes.
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, std::size_t& size);
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, std::string& bytes);

// Keeps every promise of the current scrap now (the first failure is the answer), so that the
// clipboard outlives the program.
OSStatus CallInScrapPromises();

}  // namespace compat
