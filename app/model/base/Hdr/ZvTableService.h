#pragma once
// Tables, spectra and plots: the table object, the spectrum objects and their readers. This
// subsystem constructs them on a page, not yet added to it.

#include "ZvServices.h"

#include <memory>

class Page;
class ZVSpectrum;
class ZVTable;

class ZvTableService {
public:
    static constexpr const char* kName = "tables, spectra and plots";
    virtual ~ZvTableService() = default;

    virtual std::unique_ptr<ZVSpectrum> MakeSpectrum(Page*) { throw MissingService(kName, "ZVSpectrum::ZVSpectrum"); }
    // A new table has two rows and two columns of cell pages.
    virtual std::unique_ptr<ZVTable> MakeTable(Page*) { throw MissingService(kName, "ZVTable::ZVTable"); }
};
