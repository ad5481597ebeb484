/*
 * Reads and writes the table of fonts, each with an id, a character set and a name, in binary and
 * XML form. The binary form is a four-byte head, then for each font three 16-bit fields and the
 * name's bytes. Names are converted on the way in and out: on output with the entry's character
 * set, except for symbol fonts. XML is written for the whole table but read one font at a time.
 * LookupFont searches whatever has been gathered so far.
 */
#include "ZVXFontTable.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXNumberText.h"
#include "ZVXTextEOL.h"

namespace {

const char kBadFontTable[] = "Bad font table";
// Counts and name lengths are 16 bits wide.
constexpr std::size_t kMaxField = 0xFFFF;

// Pairs each character set number with its text in the charset attribute, for both directions. The
// text is not always the customary name of that code page: 1252 is written as iso-8859-1 and 1253
// as iso-8859-7.
const XMLPutEnum<ZVXCharSet>::Pair kCharSetNames[] = {
    {ZVXCharSet(0), "Unknown"},
    {ZVXCharSet(37), "EBCDICOEM"},
    {ZVXCharSet(437), "MSDOSUS"},
    {ZVXCharSet(500), "EBCDIC500V1"},
    {ZVXCharSet(708), "ASMO-708"},
    {ZVXCharSet(709), "ArabicASMO449P"},
    {ZVXCharSet(710), "ArabicTransparent"},
    {ZVXCharSet(720), "DOS-720"},
    {ZVXCharSet(737), "Greek437G"},
    {ZVXCharSet(775), "cp775"},
    {ZVXCharSet(850), "windows-850"},
    {ZVXCharSet(852), "ibm852"},
    {ZVXCharSet(855), "cp855"},
    {ZVXCharSet(857), "cp857"},
    {ZVXCharSet(860), "cp860"},
    {ZVXCharSet(861), "cp861"},
    {ZVXCharSet(862), "DOS-862"},
    {ZVXCharSet(863), "cp863"},
    {ZVXCharSet(864), "cp864"},
    {ZVXCharSet(865), "cp865"},
    {ZVXCharSet(866), "cp866"},
    {ZVXCharSet(869), "cp869"},
    {ZVXCharSet(874), "windows-874"},
    {ZVXCharSet(875), "EBCDIC"},
    {ZVXCharSet(932), "shift_jis"},
    {ZVXCharSet(936), "gb2312"},
    {ZVXCharSet(949), "ks_c_5601-1987"},
    {ZVXCharSet(950), "big5"},
    {ZVXCharSet(1200), "iso-10646"},
    {ZVXCharSet(1250), "windows-1250"},
    {ZVXCharSet(1251), "windows-1251"},
    {ZVXCharSet(1252), "iso-8859-1"},
    {ZVXCharSet(1253), "iso-8859-7"},
    {ZVXCharSet(1254), "iso-8859-9"},
    {ZVXCharSet(1255), "windows-1255"},
    {ZVXCharSet(1256), "windows-1256"},
    {ZVXCharSet(1257), "windows-1257"},
    {ZVXCharSet(1258), "windows-1258"},
    {ZVXCharSet(1361), "windows-1361"},
    {ZVXCharSet(10000), "x-mac-roman"},
    {ZVXCharSet(10001), "x-mac-japanese"},
    {ZVXCharSet(10002), "x-mac-tradchinese"},
    {ZVXCharSet(10003), "x-mac-korean"},
    {ZVXCharSet(10004), "x-mac-arabic"},
    {ZVXCharSet(10005), "x-mac-hebrew"},
    {ZVXCharSet(10006), "x-mac-greek"},
    {ZVXCharSet(10007), "x-mac-cyrillic"},
    {ZVXCharSet(10008), "x-mac-reserved"},
    {ZVXCharSet(10009), "x-mac-devanagari"},
    {ZVXCharSet(10010), "x-mac-gurmukhi"},
    {ZVXCharSet(10011), "x-mac-gujarati"},
    {ZVXCharSet(10012), "x-mac-oriya"},
    {ZVXCharSet(10013), "x-mac-nengali"},
    {ZVXCharSet(10014), "x-mac-tamil"},
    {ZVXCharSet(10015), "x-mac-telugu"},
    {ZVXCharSet(10016), "x-mac-kannada"},
    {ZVXCharSet(10017), "x-mac-Malayalam"},
    {ZVXCharSet(10018), "x-mac-sinhalese"},
    {ZVXCharSet(10019), "x-mac-burmese"},
    {ZVXCharSet(10020), "x-mac-khmer"},
    {ZVXCharSet(10021), "x-mac-thai"},
    {ZVXCharSet(10022), "x-mac-lao"},
    {ZVXCharSet(10023), "x-mac-georgian"},
    {ZVXCharSet(10024), "x-mac-armenian"},
    {ZVXCharSet(10025), "x-mac-simpChinese"},
    {ZVXCharSet(10026), "x-mac-tibetan"},
    {ZVXCharSet(10027), "x-mac-mongolian"},
    {ZVXCharSet(10028), "x-mac-ethiopic"},
    {ZVXCharSet(10029), "x-mac-ce"},
    {ZVXCharSet(10030), "x-mac-vietnamese"},
    {ZVXCharSet(10031), "x-mac-extArabic"},
    {ZVXCharSet(10032), "x-mac-uninterpreted"},
    {ZVXCharSet(10033), "x-mac-symbol"},
    {ZVXCharSet(10034), "x-mac-dingbats"},
    {ZVXCharSet(10035), "x-mac-croatian"},
    {ZVXCharSet(10036), "x-mac-romanian"},
    {ZVXCharSet(10037), "x-mac-celtic"},
    {ZVXCharSet(10038), "x-mac-gaelic"},
    {ZVXCharSet(10039), "x-mac-keyboard-glyphs"},
    {ZVXCharSet(10079), "x-mac-icelandic"},
    {ZVXCharSet(10081), "x-mac-turkish"},
};

}  // namespace

template <>
const XMLPutEnum<ZVXCharSet>& ZVXNames<ZVXCharSet>()
{
    static const XMLPutEnum<ZVXCharSet> names(kCharSetNames, kZVXCharSetUnknown);
    return names;
}

// If an id occurs twice, the first entry wins; an unknown id throws rather than giving a default.
// The reference points into the table, so it may dangle once fonts are added.
const ZVXFontTableEntry& ZVXFontTable::LookupFont(std::uint16_t id) const
{
    for (const ZVXFontTableEntry& entry : m_fonts)
        if (entry.id == id)
            return entry;
    throw std::runtime_error("font not found in font table");
}

namespace {

// A font's name as UTF-8 for the file. The symbol character set says how the font's glyphs are
// coded, not its name: converted with it, "Symbol" would come back as Greek letters, a font no
// system has.
std::string StoredFontName(const ZVXFontTableEntry& entry)
{
    return StringToUnicode({}, entry.name, entry.charSet == kZVXCharSetMacSymbol ? kZVXCharSetUnknown : entry.charSet);
}

}  // namespace

void ZVXFontTable::Read(ZVXDataSource& source, std::uint32_t length)
{
    // The platform and count fields need four bytes, so a shorter attribute is refused before
    // anything is read.
    if (length < 4)
        throw std::runtime_error(kBadFontTable);
    // Read only to move past it; the value is not kept, and Write puts 1 in its place.
    source.GetUINT16();  // platform
    const std::uint32_t count = source.GetUINT16();
    // Bytes accounted for so far, starting with the four of the head. It is 64 bits wide so that
    // adding to it cannot wrap and slip past the checks. One font named "Arial" takes it from 4 to
    // 10 and then to 15, which must be the attribute's length.
    std::uint64_t used = 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Checked before reading, so a lying count or name length gives this table's error.
        if (used + 6 > length)
            throw std::runtime_error(kBadFontTable);
        ZVXFontTableEntry entry;
        entry.id = source.GetUINT16();
        entry.charSet = ZVXCharSet(source.GetUINT16());
        const std::uint32_t nameLength = source.GetUINT16();
        used += 6;
        if (used + nameLength > length)
            throw std::runtime_error(kBadFontTable);
        entry.name = UnicodeToString(source.GetString(nameLength));
        used += nameLength;
        ConvertUnreadableFontName(entry.name);
        // Fonts are added to those already there, and the ones read before an error stay in the
        // table.
        m_fonts.push_back(std::move(entry));
    }
    // Bytes left over after the last font are an error as well: the count and the length must
    // agree exactly.
    if (used != length)
        throw std::runtime_error(kBadFontTable);
}

void ZVXFontTable::Write(ZVXDataSink& sink) const
{
    // The count field cannot hold more than 65535, so fonts beyond that are not written.
    const std::size_t count = std::min(m_fonts.size(), kMaxField);
    // The stored name of each distinct name: converted with the first bearer's character set.
    std::map<std::string, std::string> stored;
    // Points at the values in the map, whose nodes do not move when more are inserted. The map
    // must outlive the second loop, which uses these pointers.
    std::vector<const std::string*> names;
    // The header carries the total length ahead of the data, so this first pass converts and
    // measures the names and the second only puts them. A change to the bytes put for a font has
    // to be matched in the sum here.
    std::uint64_t length = 4;
    for (std::size_t i = 0; i < count; ++i) {
        const ZVXFontTableEntry& entry = m_fonts[i];
        auto it = stored.find(entry.name);
        if (it == stored.end()) {
            std::string converted = StoredFontName(entry);
            // Cut to what the 16-bit length field can state. This comes before the length is
            // summed, so header and data agree.
            if (converted.size() > kMaxField)
                converted.resize(kMaxField);
            it = stored.emplace(entry.name, std::move(converted)).first;
        }
        names.push_back(&it->second);
        length += 6 + it->second.size();
    }
    // At most 65535 entries of at most 65541 bytes: well within 32 bits.
    sink.PutAttributeHeader(kAttributeTag, static_cast<std::uint32_t>(length));
    sink.Put(std::uint16_t(1));
    sink.Put(static_cast<std::uint16_t>(count));
    // Same order of fields as in Read: id, character set, name length, name.
    for (std::size_t i = 0; i < count; ++i) {
        sink.Put(m_fonts[i].id);
        sink.Put(static_cast<std::uint16_t>(m_fonts[i].charSet));
        sink.Put(static_cast<std::uint16_t>(names[i]->size()));
        sink.Put(names[i]->data(), names[i]->size());
    }
}

void ZVXFontTable::XMLWrite(XMLDataSink& sink) const
{
    const std::string& eol = sink.EOL();
    sink << "<fonttable>";
    // Unlike Write, this sets no limit on the number of fonts and converts each name with its own
    // entry's character set, even when two entries share a name.
    for (const ZVXFontTableEntry& entry : m_fonts) {
        sink << eol << "<font id=\"" << static_cast<unsigned>(entry.id) << "\" charset=\""
             << ZVXNames<ZVXCharSet>().lookup(entry.charSet) << "\" name=\"";
        XMLPutAttributeText(sink, StoredFontName(entry));
        sink << "\"/>";
    }
    sink << eol << "</fonttable>";
}

// Only builds the entry; adding it to the table is left to the caller. Attributes that are missing
// keep the entry's defaults, and unknown ones are ignored.
ZVXFontTableEntry ZVXFontTable::XMLReadFont(const char* const* attributes)
{
    ZVXFontTableEntry entry;
    // The array alternates names and values and ends with a null name, hence the step of two. A
    // null array gives a default entry.
    for (const char* const* a = attributes; a && *a; a += 2) {
        if (std::strcmp(a[0], "id") == 0) {
            entry.id = ZVXMLTextToInteger<std::uint16_t>(a[1]);
        } else if (std::strcmp(a[0], "charset") == 0) {
            entry.charSet = ZVXNames<ZVXCharSet>().lookup(std::string_view(a[1]));
        } else if (std::strcmp(a[0], "name") == 0) {
            // The name is decoded without regard to the charset attribute, so the order of the two
            // does not matter.
            entry.name = UnicodeToString(a[1]);
            // A name repaired at the first attempt is finished; the detour below is for the
            // others.
            if (ConvertUnreadableFontName(entry.name))
                continue;
            // A Shift_JIS name that passed through a Western code page on its way here.
            std::string western = UnicodeToString({}, ZVXCharSet(1252), a[1]);
            // Tried on a separate copy, so that a name which does not turn out to be such a case
            // keeps its first decoding.
            if (ConvertUnreadableFontName(western))
                entry.name = std::move(western);
        }
    }
    return entry;
}
