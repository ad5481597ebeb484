#pragma once
// A reader of spectrum data (JCAMP-DX, SPC) as the document input sees it: it takes the data
// whole, then hands out its spectra one at a time onto a page. Its own subsystem fills it in;
// the tables slot makes one.

#include <string>

class Page;
class ZVObject;

class SpectrumReader {
public:
    virtual ~SpectrumReader() = default;
    // False when the data is no spectrum file (ErrorString says why).
    virtual bool ReadFromMemory(const std::string& bytes) = 0;
    virtual std::string ErrorString() const = 0;
    // The number of spectra the data holds.
    virtual int CountSpectra() const = 0;
    // Page::PasteSpectrum of the spectrum at the index with the preference; null when the reader
    // has none for the index.
    virtual ZVObject* PasteSpectrum(Page& page, int index, int preference) = 0;
};
