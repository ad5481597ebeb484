#pragma once

#include <cstdint>
#include <exception>
#include <string>

// Thrown by object readers for a known attribute whose value does not fit its type (wrong size,
// or a value read past the attribute's declared length).
class invalid_zvx_error : public std::exception {
public:
    invalid_zvx_error(std::int32_t objectID, std::uint16_t objectTag, std::uint16_t attributeTag = 0);

    const char* what() const noexcept override { return m_message.c_str(); }

    std::int32_t ObjectID() const { return m_objectID; }
    std::uint16_t ObjectTag() const { return m_objectTag; }
    std::uint16_t AttributeTag() const { return m_attributeTag; }

private:
    std::int32_t m_objectID;
    std::uint16_t m_objectTag;
    std::uint16_t m_attributeTag;
    std::string m_message;
};
