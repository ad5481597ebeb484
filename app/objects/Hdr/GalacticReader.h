#pragma once
// The reader of SPC spectrum files (the little-endian new format and the old format). The data
// are not copied: the caller keeps them while spectra are taken.

#include <cstdint>
#include <memory>
#include <string>

class Spectrum;

class Galactic {
public:
    virtual ~Galactic() = default;

    // At least a header's worth of bytes with a known version and a plausible exponent or
    // experiment type.
    static bool IsValid(const char* data, std::uint32_t length);
    bool Read(const char* data, std::uint32_t length);
    int GetNumSpectra() const;
    // Null, with the error text set, when the spectrum cannot be read.
    std::unique_ptr<Spectrum> GetSpectrum(long index);
    const std::string& ErrorString() const { return m_error; }

private:
    std::unique_ptr<Spectrum> ReadOldFormat();
    std::unique_ptr<Spectrum> ReadNewFormat(long index);

    std::uint32_t m_length = 0;
    const unsigned char* m_data = nullptr;
    mutable std::string m_error;
};
