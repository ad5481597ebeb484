// Reading the XML form of a resource file (see compatResources.h).
#include "compatResources.h"

#include "expatpp.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace compat {

namespace {

std::string TypeText(ResType type)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>((type >> (24 - 8 * i)) & 0xFF);
    return text;
}

class ResourceXmlReader : public expatpp {
public:
    explicit ResourceXmlReader(std::string fileName)
        : m_fileName(std::move(fileName))
    {
    }

    ResourceMap Read(std::string_view xml)
    {
        const int ok = XML_Parse(xml.data(), static_cast<int>(xml.size()), true);
        if (!ok)
            Fail(XML_ErrorString(XML_GetErrorCode()));
        if (!m_sawRoot)
            Fail("no <resources> element");
        return std::move(m_resources);
    }

    void startElement(const XML_Char* name, const XML_Char** attributes) override
    {
        const std::string element = name;
        switch (m_depth++) {
        case 0:
            if (element != "resources")
                Fail("the root element must be <resources>, not <" + element + ">");
            CheckAttributes(attributes, {});
            m_sawRoot = true;
            break;
        case 1:
            if (element != "resource")
                Fail("<resources> holds only <resource> elements, not <" + element + ">");
            StartResource(attributes);
            break;
        case 2:
            if (m_type == kDialogItemListResType) {
                if (element != "item")
                    Fail(Names() + ": a 'DITL' holds only <item> elements, not <" + element + ">");
                AddItem(attributes);
                break;
            }
            if (element != "string" && element != "hex")
                Fail(Names() + ": unknown element <" + element + ">");
            if (element == "string" && m_type != kStringResType && m_type != kStringListResType)
                Fail(Names() + ": <string> belongs to 'STR ' and 'STR#' resources");
            if (m_type == kDialogTemplateResType)
                Fail(Names() + ": a 'DLOG' is given by its attributes");
            if (m_hex || (element == "hex" && !m_strings.empty()))
                Fail(Names() + ": <hex> cannot be combined with other content");
            if (element == "string" && m_type == kStringResType && !m_strings.empty())
                Fail(Names() + ": a 'STR ' holds one string");
            CheckAttributes(attributes, {});
            m_text.clear();
            m_inText = true;
            m_hex = element == "hex";
            break;
        default:
            Fail(Names() + ": unexpected element <" + element + ">");
        }
    }

    void endElement(const XML_Char*) override
    {
        switch (--m_depth) {
        case 2:
            if (m_type == kDialogItemListResType)
                break;
            m_inText = false;
            if (m_hex)
                m_bytes = DecodeHex(m_text);
            else
                AddString(m_text);
            break;
        case 1:
            EndResource();
            break;
        default:
            break;
        }
    }

    void charData(const XML_Char* text, int length) override
    {
        if (m_inText) {
            m_text.append(text, static_cast<std::size_t>(length));
            return;
        }
        for (int i = 0; i < length; ++i)
            if (!std::strchr(" \t\r\n", text[i]))
                Fail("text outside <string> or <hex>");
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        std::ostringstream out;
        out << m_fileName << ":" << XML_GetCurrentLineNumber() << ": " << message;
        throw ResourceFileError(out.str());
    }

    std::string Names() const { return "resource '" + TypeText(m_type) + "' " + std::to_string(m_id); }

    static const char* Find(const XML_Char** attributes, const char* name)
    {
        for (int i = 0; attributes[i]; i += 2)
            if (std::strcmp(attributes[i], name) == 0)
                return attributes[i + 1];
        return nullptr;
    }

    void CheckAttributes(const XML_Char** attributes, std::initializer_list<const char*> allowed) const
    {
        for (int i = 0; attributes[i]; i += 2) {
            bool known = false;
            for (const char* name : allowed)
                known = known || std::strcmp(attributes[i], name) == 0;
            if (!known)
                Fail(std::string("unknown attribute \"") + attributes[i] + "\"");
        }
    }

    long Integer(const XML_Char** attributes, const char* name, long low, long high, long fallback, bool required) const
    {
        const char* text = Find(attributes, name);
        if (!text) {
            if (required)
                Fail(std::string("missing attribute \"") + name + "\"");
            return fallback;
        }
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (errno || end == text || *end || value < low || value > high)
            Fail(std::string("attribute \"") + name + "\" is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ": \"" + text + "\"");
        return value;
    }

    void StartResource(const XML_Char** attributes)
    {
        const char* type = Find(attributes, "type");
        if (!type)
            Fail("a <resource> without type");
        if (std::strlen(type) != 4)
            Fail(std::string("resource type \"") + type + "\" is not exactly 4 bytes");
        m_type = (static_cast<ResType>(static_cast<unsigned char>(type[0])) << 24) |
            (static_cast<ResType>(static_cast<unsigned char>(type[1])) << 16) |
            (static_cast<ResType>(static_cast<unsigned char>(type[2])) << 8) |
            static_cast<ResType>(static_cast<unsigned char>(type[3]));
        m_id = static_cast<std::int16_t>(Integer(attributes, "id", std::numeric_limits<std::int16_t>::min(),
                                                 std::numeric_limits<std::int16_t>::max(), 0, true));
        m_strings.clear();
        m_bytes.clear();
        m_items.clear();
        m_hex = false;
        if (m_type == kDialogTemplateResType) {
            CheckAttributes(attributes,
                            {"type", "id", "top", "left", "bottom", "right", "procID", "visible", "goAway", "refCon",
                             "itemsID", "title"});
            const long lo = std::numeric_limits<std::int16_t>::min();
            const long hi = std::numeric_limits<std::int16_t>::max();
            DialogTemplate dialog;
            dialog.bounds = Rect{static_cast<std::int16_t>(Integer(attributes, "top", lo, hi, 0, true)),
                                 static_cast<std::int16_t>(Integer(attributes, "left", lo, hi, 0, true)),
                                 static_cast<std::int16_t>(Integer(attributes, "bottom", lo, hi, 0, true)),
                                 static_cast<std::int16_t>(Integer(attributes, "right", lo, hi, 0, true))};
            dialog.procID = static_cast<std::int16_t>(Integer(attributes, "procID", lo, hi, 0, false));
            dialog.visible = Integer(attributes, "visible", 0, 1, 0, false) != 0;
            dialog.goAway = Integer(attributes, "goAway", 0, 1, 0, false) != 0;
            dialog.refCon =
                static_cast<std::int32_t>(Integer(attributes, "refCon", std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(), 0, false));
            dialog.itemsID = static_cast<std::int16_t>(Integer(attributes, "itemsID", lo, hi, m_id, false));
            const char* title = Find(attributes, "title");
            dialog.title = title ? title : "";
            if (dialog.title.size() > 255)
                Fail(Names() + ": the title of " + std::to_string(dialog.title.size()) + " bytes is longer than 255");
            m_bytes = EncodeDialogTemplate(dialog);
            m_hex = true;
        } else {
            CheckAttributes(attributes, {"type", "id"});
        }
    }

    void AddItem(const XML_Char** attributes)
    {
        CheckAttributes(
            attributes,
            {"kind", "top", "left", "bottom", "right", "value", "min", "max", "visible", "active", "title"});
        const char* kind = Find(attributes, "kind");
        if (!kind || std::strlen(kind) != 4)
            Fail(Names() + ": an <item> needs a kind of exactly 4 bytes");
        DialogItemTemplate item;
        item.kind = FourCC({kind[0], kind[1], kind[2], kind[3], '\0'});
        if (!IsKnownDialogItemKind(item.kind))
            Fail(Names() + ": unknown item kind \"" + kind + "\"");
        const long lo = std::numeric_limits<std::int16_t>::min();
        const long hi = std::numeric_limits<std::int16_t>::max();
        auto field = [&](const char* name, bool required) {
            return static_cast<std::int16_t>(Integer(attributes, name, lo, hi, 0, required));
        };
        item.bounds = Rect{field("top", true), field("left", true), field("bottom", true), field("right", true)};
        item.value = field("value", false);
        item.minimum = field("min", false);
        item.maximum = field("max", false);
        item.visible = Integer(attributes, "visible", 0, 1, 1, false) != 0;
        item.active = Integer(attributes, "active", 0, 1, 1, false) != 0;
        const char* title = Find(attributes, "title");
        item.title = title ? title : "";
        if (item.title.size() > 255)
            Fail(Names() + ": an item title of " + std::to_string(item.title.size()) + " bytes is longer than 255");
        m_items.push_back(std::move(item));
    }

    void AddString(const std::string& text)
    {
        if (text.size() > 255)
            Fail(Names() + ": a string of " + std::to_string(text.size()) + " bytes is longer than 255");
        m_strings.push_back(text);
    }

    std::string DecodeHex(const std::string& text) const
    {
        std::string bytes;
        int high = -1;
        for (const char c : text) {
            if (std::strchr(" \t\r\n", c))
                continue;
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                Fail(Names() + ": \"" + std::string(1, c) + "\" is not a hex digit");
            if (high < 0) {
                high = digit;
            } else {
                bytes += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
        if (high >= 0)
            Fail(Names() + ": an odd number of hex digits");
        return bytes;
    }

    void EndResource()
    {
        std::string bytes;
        if (m_type == kDialogItemListResType) {
            bytes = EncodeDialogItemList(m_items);
        } else if (m_hex) {
            bytes = m_bytes;
        } else if (m_type == kStringResType) {
            const std::string text = m_strings.empty() ? std::string{} : m_strings.front();
            bytes += static_cast<char>(text.size());
            bytes += text;
        } else if (m_type == kStringListResType) {
            if (m_strings.size() > std::numeric_limits<std::uint16_t>::max())
                Fail(Names() + ": too many strings");
            const auto count = static_cast<std::uint16_t>(m_strings.size());
            char countBytes[2];
            std::memcpy(countBytes, &count, 2);  // host order, as the chain hands it over
            bytes.append(countBytes, 2);
            for (const std::string& text : m_strings) {
                bytes += static_cast<char>(text.size());
                bytes += text;
            }
        }
        if (!m_resources.Add(m_type, m_id, std::move(bytes)))
            Fail(Names() + " is defined twice");
    }

    std::string m_fileName;
    ResourceMap m_resources;
    int m_depth = 0;
    bool m_sawRoot = false;
    ResType m_type = 0;
    std::int16_t m_id = 0;
    std::vector<std::string> m_strings;
    std::vector<DialogItemTemplate> m_items;
    std::string m_bytes;
    bool m_hex = false;
    bool m_inText = false;
    std::string m_text;
};

}  // namespace

ResourceMap ParseResourceXml(std::string_view xml, const std::string& fileName)
{
    ResourceXmlReader reader(fileName);
    return reader.Read(xml);
}

ResourceMap ReadResourceXml(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ResourceFileError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseResourceXml(text.str(), file.string());
}

}  // namespace compat
