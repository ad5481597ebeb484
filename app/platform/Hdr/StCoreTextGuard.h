#pragma once
// A text line for a text in given attributes, built on first use and kept: from a byte string
// (converted in the attributes' font, else the font id) or from Unicode text.

#include "compatText.h"

#include <memory>
#include <optional>
#include <string>

class TextAttributes;

class StCoreTextGuard {
public:
    StCoreTextGuard(std::string text, std::shared_ptr<const TextAttributes> attributes, short fontId);
    StCoreTextGuard(std::u16string text, std::shared_ptr<const TextAttributes> attributes);
    virtual ~StCoreTextGuard();
    StCoreTextGuard(const StCoreTextGuard&) = delete;
    StCoreTextGuard& operator=(const StCoreTextGuard&) = delete;

    // The Unicode text; converted from the bytes on first use (empty when they do not convert).
    const std::u16string& GetCFString();
    // The cached line, else a new one kept; null without text or attributes.
    compat::text::TextLine* GetCoreTextLine();
    bool HasCachedLine() const { return static_cast<bool>(m_line); }
    // A different text drops the cached line.
    void SetCFString(const std::u16string& text);

private:
    std::shared_ptr<const TextAttributes> m_attributes;
    short m_fontId = 0;
    std::unique_ptr<compat::text::TextLine> m_line;
    std::string m_text;
    std::optional<std::u16string> m_unicode;
};
