#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZVXGraphicObject.h"
#include "ZVXString.h"

class ZVXFontTable;

inline constexpr ZVXDatumID kZVXObj_Text = ZVXDatumID(0x8006);

inline constexpr ZVXDatumID kZVXProp_RotationAngle = ZVXDatumID(0x0205);
inline constexpr ZVXDatumID kZVXProp_Text = ZVXDatumID(0x0700);
inline constexpr ZVXDatumID kZVXProp_Justification = ZVXDatumID(0x0701);
inline constexpr ZVXDatumID kZVXProp_LineHeight = ZVXDatumID(0x0702);
inline constexpr ZVXDatumID kZVXProp_WordWrapWidth = ZVXDatumID(0x0703);
inline constexpr ZVXDatumID kZVXProp_LineStarts = ZVXDatumID(0x0704);
inline constexpr ZVXDatumID kZVXProp_LabelAlignment = ZVXDatumID(0x0705);

// A piece of text: a caption on a page, an atom's label (a child of its node), or the text of
// another object. The characters are bytes in the legacy encoding of their style run's font,
// with single CRs between lines.
class ZVXText : public ZVXGraphicObject {
public:
    explicit ZVXText(std::int32_t id, std::string plainText = {});
    ZVXText(const ZVXText& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    // The characters are content, so there always is some.
    bool XMLNeedToWriteContent() const override;
    // The represented properties, then one "s" element per stretch of characters: the text
    // before the first run unstyled, then each run with its style.
    void XMLWriteContent(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    // Appends the characters, and the runs moved by the former length of the text.
    void AppendText(const ZVXString& more) override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXString text;
    // Character positions where lines start; none when empty.
    std::vector<std::uint16_t> lineStarts;
    // Degrees times 65536.
    std::uint32_t rotationAngle = 0;
    // 0 variable, 1 automatic, otherwise points times 65536.
    std::int32_t lineHeight = 0;
    // Points times 65536; 0 for no wrapping width.
    std::int32_t wordWrapWidth = 0;
    ZVXTextJustification justification = kZVXTextJustification_Left;
    // How an atom label sits on its atom, as the node's label display: 0 Auto, 1 Left,
    // 2 Center, 3 Right, 4 Above, 5 Below, 6 Best.
    std::int32_t labelAlignment = 0;
};

// One ZVXML "s" element being read, as the ZVXML parser meets it: its attributes give at most
// one style run (from the start of its text), its character data the characters.
class ZVXMLStringReader {
public:
    // The attributes as the XML parser gives them: name, value, ..., then null. The element has
    // a run when it has "font" and that is not 65535.
    explicit ZVXMLStringReader(const char* const* attributes);

    // Character data, in pieces; each LF is stored as CR.
    void AddCharacterData(std::string_view data);
    // The styled string. A run's characters are converted from UTF-8 for its font in the table,
    // or, without a table or for a font not in it, as the writer converts them then (no font
    // name, character set 0); without a run they stay as read.
    ZVXString Finish(const ZVXFontTable* fonts) const;

private:
    ZVXString m_string;
};
