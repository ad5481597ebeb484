#pragma once
// Tables, spectra and plots: the table object, the spectrum objects and their readers. This
// subsystem constructs them on a page, not yet added to it.

#include "ZvServices.h"

#include <memory>
#include <vector>

class SpectrumReader;
class Page;
class Spectrum;
class ZVSpectrum;
class ZVTable;
class ZVXSpectrum;

class ZvTableService {
public:
    static constexpr const char* kName = "tables, spectra and plots";
    virtual ~ZvTableService() = default;

    virtual std::unique_ptr<ZVSpectrum> MakeSpectrum(Page*) { throw MissingService(kName, "ZVSpectrum::ZVSpectrum"); }
    // ZVSpectrum::SetSpect of an NMR spectrum made from the data points (Spectrum::SetData, which
    // picks the peaks), its x increment, first x value and x unit.
    virtual void SetSpectrumData(ZVSpectrum&, std::vector<double>, double, double, int)
    {
        throw MissingService(kName, "ZVSpectrum::SetSpect");
    }
    // A new table has two rows and two columns of cell pages.
    virtual std::unique_ptr<ZVTable> MakeTable(Page*) { throw MissingService(kName, "ZVTable::ZVTable"); }
    // ZVSpectrum::SetSpect: the object takes over the spectrum and shows it.
    virtual void SetSpect(ZVSpectrum&, Spectrum*) { throw MissingService(kName, "ZVSpectrum::SetSpect"); }
    // A reader of JCAMP-DX and SPC spectrum data (SpectrumReader).
    virtual std::unique_ptr<SpectrumReader> MakeSpectrumReader()
    {
        throw MissingService(kName, "SpectrumReader::SpectrumReader");
    }
    // The data object of an exchange spectrum (its kind by the class, points, spacing, units and
    // titles) given to the object as by SetSpect.
    virtual void SetSpectFromZVX(ZVSpectrum&, const ZVXSpectrum&)
    {
        throw MissingService(kName, "ZVXReader::BuildZVSpectrum");
    }
    // PlaceTableDialog: asks for rows and columns and places a new table at the point of the page
    // (the table tool's click on empty paper).
    virtual void RunPlaceTableDialog(Page&, double /*x*/, double /*y*/)
    {
        throw MissingService(kName, "PlaceTableDialog");
    }
};
