#pragma once
// The one entry through which spectrum files are read: it recognises JCAMP-DX text or an SPC
// file and hands out their spectra. The data are not copied: the caller keeps them while
// spectra are taken.

#include "SpectrumReader.h"

#include <cstdint>
#include <memory>
#include <string>

class Galactic;
class JcampCompound;
class Spectrum;

class SpectrumFileReader : public SpectrumReader {
public:
    SpectrumFileReader();
    ~SpectrumFileReader() override;

    // JCAMP-DX is tried first.
    bool ReadFromMemory(const char* data, std::uint32_t length);
    int GetNumSpectra() const;
    // The caller owns the spectrum; null, with the error text set, when there is none.
    std::unique_ptr<Spectrum> GetSpectrum(long index);

    // The document input's view of the reader.
    bool ReadFromMemory(const std::string& bytes) override;
    std::string ErrorString() const override;
    int CountSpectra() const override;
    ZVObject* PasteSpectrum(Page& page, int index, int preference) override;

private:
    std::unique_ptr<Galactic> m_spc;
    std::unique_ptr<JcampCompound> m_jcamp;
    const char* m_data = nullptr;
    std::uint32_t m_length = 0;
    mutable std::string m_error;
};
