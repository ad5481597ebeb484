/*
 * Chooses one of two format readers for a block of bytes and forwards later requests to it.
 * ReadFromMemory drops both earlier readers before it makes a new one, so at most one of m_spc and
 * m_jcamp is set. The chosen reader stays even when its Read fails, which keeps its error text
 * available to ErrorString. With no reader, the count is 0, a spectrum is null and m_error says
 * why.
 */
#include "SpectrumFileReader.h"

#include "GalacticReader.h"
#include "JcampReader.h"
#include "Page.h"
#include "Spectrum.h"
#include "ZVPictLikeThing.h"

#include <limits>

namespace {

const char* const kNotOpen = "No spectrum file is open.";

}  // namespace

SpectrumFileReader::SpectrumFileReader() = default;

SpectrumFileReader::~SpectrumFileReader() = default;

bool SpectrumFileReader::ReadFromMemory(const char* data, std::uint32_t length)
{
    m_spc.reset();
    m_jcamp.reset();
    m_error.clear();
    m_data = data;
    m_length = data != nullptr ? length : 0;
    if (JcampCompound::IsValid(m_data, m_length)) {
        m_jcamp = std::make_unique<JcampCompound>();
        return m_jcamp->Read(m_data, m_length);
    }
    if (Galactic::IsValid(m_data, m_length)) {
        m_spc = std::make_unique<Galactic>();
        return m_spc->Read(m_data, m_length);
    }
    m_error = "The data is not a recognizable spectrum data format.";
    return false;
}

bool SpectrumFileReader::ReadFromMemory(const std::string& bytes)
{
    // The length is passed on as 32 bits; without this test a string of 4294967296 bytes would be
    // cast to length 0.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        m_spc.reset();
        m_jcamp.reset();
        m_error = "The data is not a recognizable spectrum data format.";
        return false;
    }
    return ReadFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

int SpectrumFileReader::GetNumSpectra() const
{
    if (m_spc)
        return m_spc->GetNumSpectra();
    if (m_jcamp)
        return m_jcamp->GetNumSpectra();
    m_error = kNotOpen;
    return 0;
}

std::unique_ptr<Spectrum> SpectrumFileReader::GetSpectrum(long index)
{
    if (m_spc)
        return m_spc->GetSpectrum(index);
    if (m_jcamp)
        return m_jcamp->GetSpectrum(index);
    m_error = kNotOpen;
    return nullptr;
}

std::string SpectrumFileReader::ErrorString() const
{
    if (!m_error.empty())
        return m_error;
    if (m_spc && !m_spc->ErrorString().empty())
        return m_spc->ErrorString();
    if (m_jcamp)
        return m_jcamp->ErrorString();
    return {};
}

int SpectrumFileReader::CountSpectra() const { return GetNumSpectra(); }

ZVObject* SpectrumFileReader::PasteSpectrum(Page& page, int index, int preference)
{
    std::unique_ptr<Spectrum> spectrum = GetSpectrum(index);
    if (!spectrum)
        return nullptr;
    std::vector<ZVPictLikeThing*>& objects = page.PictLikeThings();
    // The page takes over the spectrum and its result is not used here, so the new object is
    // recognized by the list having grown.
    const std::size_t before = objects.size();
    page.PasteSpectrum(spectrum.release(), preference);
    return objects.size() > before ? objects.back() : nullptr;
}
