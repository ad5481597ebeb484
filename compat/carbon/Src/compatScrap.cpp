/*
 * Keeps the program's clipboard contents as a Scrap with typed flavours, and mirrors another
 * program's clipboard in the same shape. One scrap is current at a time; GetCurrentScrap picks it
 * by asking the backend about a foreign owner, and replacing it makes older references fail. A
 * flavour may have no data yet: Fetch fills it through the promise keeper or, for a foreign scrap,
 * through the backend, and keeps the result. The functions at the end translate between flavour
 * types and clipboard target names, and convert text and molfile bytes to suit.
 */
#include "compatBackend.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace compat {

namespace {

// hasData, not an empty data string, marks a promise, because a flavour can hold zero bytes.
struct Flavor {
    ScrapFlavorType type = 0;
    ScrapFlavorFlags flags = 0;
    bool hasData = false;
    std::string data;
};

}  // namespace

class Scrap {
public:
    // False for a mirror of another program's clipboard, whose flavours can be read but not put.
    bool own = true;
    bool stale = false;
    std::uint64_t foreignOwner = 0;
    std::vector<Flavor> flavours;
    ScrapPromiseKeeperProc keeper;

    Flavor* Find(ScrapFlavorType type)
    {
        const auto found = std::find_if(flavours.begin(), flavours.end(),
                                        [type](const Flavor& flavour) { return flavour.type == type; });
        return found == flavours.end() ? nullptr : &*found;
    }

    std::vector<ScrapFlavorType> Types() const
    {
        std::vector<ScrapFlavorType> types;
        for (const Flavor& flavour : flavours)
            types.push_back(flavour.type);
        return types;
    }
};

namespace {

struct ScrapState {
    // Scraps that went stale stay (emptied), so that a stale reference never matches a new scrap.
    std::vector<std::unique_ptr<Scrap>> scraps;
    // Points to an object in scraps; the unique_ptr keeps its address fixed when the vector grows.
    Scrap* current = nullptr;
};

ScrapState& Scraps()
{
    static ScrapState state;
    return state;
}

// The old scrap is emptied and marked stale but not freed, so a reference to it can still be
// compared and read in IsCurrent.
Scrap* MakeCurrent(bool own)
{
    auto& state = Scraps();
    if (state.current) {
        state.current->stale = true;
        state.current->flavours.clear();
        state.current->keeper = nullptr;
    }
    state.scraps.push_back(std::make_unique<Scrap>());
    state.current = state.scraps.back().get();
    state.current->own = own;
    return state.current;
}

bool IsCurrent(ScrapRef scrap) { return scrap && scrap == Scraps().current && !scrap->stale; }

// The bytes of a flavour, a promise kept or another program's flavour read first.
OSStatus Fetch(ScrapRef scrap, ScrapFlavorType type, const std::string** bytes)
{
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    Flavor* flavour = scrap->Find(type);
    if (!flavour)
        return noTypeErr;
    if (!flavour->hasData) {
        if (scrap->own) {
            if (!scrap->keeper)
                return noScrapPromiseKeeperErr;
            const ScrapPromiseKeeperProc keeper = scrap->keeper;  // the keeper may replace itself
            // The keeper is expected to call PutScrapFlavor on this scrap. It may also add
            // flavours, which can move the vector's elements, or clear the scrap, so both are
            // checked and looked up again afterwards.
            const OSStatus status = keeper(scrap, type);
            if (status != noErr)
                return status;
            if (!IsCurrent(scrap))
                return badScrapRefErr;
            flavour = scrap->Find(type);
            if (!flavour || !flavour->hasData)
                return scrapPromiseNotKeptErr;
        } else {
            // Another program's bytes are fetched once and stay in the flavour for later reads
            // while the scrap is current.
            std::string data;
            if (!detail::ActiveBackendImpl().ForeignScrapData(type, data))
                return noTypeErr;
            flavour->data = std::move(data);
            flavour->hasData = true;
        }
    }
    *bytes = &flavour->data;
    return noErr;
}

}  // namespace

// A foreign scrap is rebuilt only when its owner value changes, so references and fetched bytes
// survive repeated calls. A foreign owner makes the program's own scrap stale; without one, an own
// scrap is kept or an empty one is made.
OSStatus GetCurrentScrap(ScrapRef& scrap)
{
    auto& state = Scraps();
    std::uint64_t owner = 0;
    std::vector<ScrapFlavorType> types;
    if (detail::ActiveBackendImpl().ForeignScrap(owner, types)) {
        if (!state.current || state.current->own || state.current->foreignOwner != owner) {
            Scrap* foreign = MakeCurrent(false);
            foreign->foreignOwner = owner;
            for (const ScrapFlavorType type : types)
                if (!foreign->Find(type))
                    foreign->flavours.push_back(Flavor{type, kScrapFlavorMaskNone, false, {}});
        }
    } else if (!state.current || !state.current->own) {
        MakeCurrent(true);
    }
    scrap = state.current;
    return noErr;
}

// References to the old scrap fail with badScrapRefErr from here on, so call GetCurrentScrap again
// before putting flavours.
OSStatus ClearCurrentScrap()
{
    MakeCurrent(true);
    detail::ActiveBackendImpl().ClaimScrap({});
    return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags flags, long size, const void* data)
{
    if (!IsCurrent(scrap) || !scrap->own)
        return badScrapRefErr;
    // The unknown size announces a promise and must come without data. Otherwise the size must not
    // be negative and needs data when above 0; size 0 with null data makes an empty flavour.
    const bool promise = size == kScrapFlavorSizeUnknown;
    if ((size < 0 && !promise) || (promise && data) || (!promise && size > 0 && !data))
        return illegalScrapFlavorSizeErr;
    // Data for an open promise is accepted, while a second promise or second data counts as a
    // duplicate.
    Flavor* flavour = scrap->Find(type);
    if (flavour && (flavour->hasData || promise))
        return duplicateScrapFlavorErr;
    if (!flavour) {
        scrap->flavours.push_back(Flavor{type, flags, false, {}});
        flavour = &scrap->flavours.back();
        if (!promise) {
            flavour->data.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
            flavour->hasData = true;
        }
        // The backend is told only when a type is added. Keeping a promise changes neither the
        // list of types nor the flags given with the promise.
        detail::ActiveBackendImpl().ClaimScrap(scrap->Types());
        return noErr;
    }
    // Keeps the promise.
    flavour->data.assign(static_cast<const char*>(data), static_cast<std::size_t>(size));
    flavour->hasData = true;
    return noErr;
}

OSStatus SetScrapPromiseKeeper(ScrapRef scrap, ScrapPromiseKeeperProc keeper)
{
    if (!IsCurrent(scrap) || !scrap->own)
        return badScrapRefErr;
    scrap->keeper = std::move(keeper);
    return noErr;
}

OSStatus GetScrapFlavorInfoList(ScrapRef scrap, std::vector<ScrapFlavorInfo>& flavours)
{
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    flavours.clear();
    for (const Flavor& flavour : scrap->flavours)
        flavours.push_back(ScrapFlavorInfo{flavour.type, flavour.flags});
    return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType type, ScrapFlavorFlags& flags)
{
    if (!IsCurrent(scrap))
        return badScrapRefErr;
    const Flavor* flavour = scrap->Find(type);
    if (!flavour)
        return noTypeErr;
    flags = flavour->flags;
    return noErr;
}

// A promise has no size until it is kept, so asking for it can run the keeper or read the other
// program's bytes. On failure size is left alone.
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType type, std::size_t& size)
{
    const std::string* bytes = nullptr;
    const OSStatus status = Fetch(scrap, type, &bytes);
    if (status == noErr)
        size = bytes->size();
    return status;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType type, std::string& bytes)
{
    const std::string* data = nullptr;
    const OSStatus status = Fetch(scrap, type, &data);
    if (status == noErr)
        bytes = *data;
    return status;
}

// A promise that fails does not stop the others while the scrap stays current. The first failure
// is returned, and StoreScrap runs either way.
OSStatus CallInScrapPromises()
{
    Scrap* scrap = Scraps().current;
    if (!scrap || scrap->stale || !scrap->own)
        return noErr;
    OSStatus first = noErr;
    // Types gives a copy, so a keeper that adds flavours cannot disturb the loop.
    for (const ScrapFlavorType type : scrap->Types()) {
        const std::string* bytes = nullptr;
        const OSStatus status = Fetch(scrap, type, &bytes);
        if (first == noErr)
            first = status;
        if (!IsCurrent(scrap))
            break;
    }
    detail::ActiveBackendImpl().StoreScrap();
    return first;
}

namespace detail {

// May run the keeper. False covers a foreign scrap, a missing flavour and a failed promise alike.
bool OwnScrapData(ScrapFlavorType type, std::string& bytes)
{
    Scrap* scrap = Scraps().current;
    if (!scrap || !scrap->own)
        return false;
    const std::string* data = nullptr;
    if (Fetch(scrap, type, &data) != noErr)
        return false;
    bytes = *data;
    return true;
}

void ResetScrap()
{
    auto& state = Scraps();
    if (state.current) {
        state.current->stale = true;
        state.current->flavours.clear();
        state.current->keeper = nullptr;
    }
    state.current = nullptr;
}

namespace {

constexpr const char* kTargetPrefix = "application/x-tolvarine-scrap-";
constexpr const char* kMolfileTarget = "chemical/x-mdl-molfile";
constexpr const char* kRxnfileTarget = "chemical/x-mdl-rxnfile";

bool IsText(FourCharCode type) { return type == kScrapFlavorTypeText || type == kScrapFlavorTypeUTF8Text; }

}  // namespace

// The first target carries the type as eight zero-padded hex digits, the length TargetFlavor
// requires: 0x1A ends in 0000001A. The others are common names for the same content.
std::vector<std::string> FlavorTargets(FourCharCode type)
{
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(type));
    std::vector<std::string> targets{std::string(kTargetPrefix) + hex};
    if (IsText(type)) {
        targets.push_back("UTF8_STRING");
        targets.push_back("text/plain;charset=utf-8");
        targets.push_back("text/plain");
    } else if (type == kScrapFlavorTypePNG) {
        targets.push_back("image/png");
    } else if (type == kScrapFlavorTypeRTF) {
        targets.push_back("text/rtf");
    } else if (type == kScrapFlavorTypePDF) {
        targets.push_back("application/pdf");
    } else if (type == kScrapFlavorTypeMolfile) {
        targets.push_back(kMolfileTarget);
        targets.push_back(kRxnfileTarget);
    }
    return targets;
}

// Converts in place from the program's form to the target's. False means the target does not fit
// this content, and bytes is then unchanged.
bool TargetBytes(const std::string& target, FourCharCode type, std::string& bytes)
{
    // The program's text ends with a zero byte; other programs' text has none.
    if (IsText(type) && target.rfind(kTargetPrefix, 0) != 0) {
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        return true;
    }
    if (type != kScrapFlavorTypeMolfile || (target != kMolfileTarget && target != kRxnfileTarget))
        return true;
    // The flavour holds its lines count-prefixed; other programs read plain text with line feeds.
    std::string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t count = static_cast<unsigned char>(bytes[at]);
        const std::size_t start = at + 1;
        // A count that runs past the end is cut to the bytes that are there. The bytes 03 a b c 00
        // become "abc" and an empty line, each with its line feed.
        const std::size_t length = std::min(count, bytes.size() - std::min(start, bytes.size()));
        text.append(bytes, std::min(start, bytes.size()), length);
        text += '\n';
        at = start + count;
    }
    // One of the two targets only: a reaction is no molfile, a molecule no RXN file.
    if ((text.rfind("$RXN", 0) == 0) != (target == kRxnfileTarget))
        return false;
    bytes = std::move(text);
    return true;
}

// Reverses TargetBytes for the two molfile targets: "ab\r\n\ncd" becomes 02 a b 00 02 c d. A line
// end at the very end adds no empty line. False leaves bytes unchanged.
bool FlavorBytes(const std::string& target, FourCharCode type, std::string& bytes)
{
    if (type != kScrapFlavorTypeMolfile || (target != kMolfileTarget && target != kRxnfileTarget))
        return true;
    // Plain text lines, ended by line feeds or carriage returns or both, become count-prefixed.
    std::string lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? bytes.size() : end;
        // A count takes one byte: no MDL line is that long.
        if (stop - start > 255)
            return false;
        lines += static_cast<char>(stop - start);
        lines.append(bytes, start, stop - start);
        if (end == std::string::npos)
            break;
        if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    bytes = std::move(lines);
    return true;
}

// Gives 0 for an unknown target and for a prefixed one with a character that is no hex digit. The
// common text names give the UTF-8 flavour, though FlavorTargets lists them for both text
// flavours.
FourCharCode TargetFlavor(const std::string& target)
{
    const std::string prefix = kTargetPrefix;
    if (target.size() == prefix.size() + 8 && target.compare(0, prefix.size(), prefix) == 0) {
        FourCharCode type = 0;
        for (std::size_t i = prefix.size(); i < target.size(); ++i) {
            const char c = target[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit < 0)
                return 0;
            // Four bits for each digit: 0000001A gives 1, then 1 * 16 + 10 = 26.
            type = (type << 4) | static_cast<FourCharCode>(digit);
        }
        return type;
    }
    if (target == "UTF8_STRING" || target == "text/plain;charset=utf-8" || target == "text/plain")
        return kScrapFlavorTypeUTF8Text;
    if (target == "image/png")
        return kScrapFlavorTypePNG;
    if (target == "text/rtf")
        return kScrapFlavorTypeRTF;
    if (target == "application/pdf")
        return kScrapFlavorTypePDF;
    if (target == kMolfileTarget || target == kRxnfileTarget)
        return kScrapFlavorTypeMolfile;
    return 0;
}

}  // namespace detail
}  // namespace compat
