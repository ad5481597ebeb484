/*
 * Implements the table service: it makes spectrum and table objects for a page, fills a spectrum
 * from raw values or from a ZVX tree, and runs the place-table dialog. Callers reach it through
 * ZvServices::Tables(), so InstallTableObjectServices has to run before the first of them does.
 */
#include "TableObjectServices.h"

#include "Spectrum.h"
#include "SpectrumFileReader.h"
#include "TableDialogWindows.h"
#include "TableObject.h"
#include "ZVSpectrumObject.h"
#include "ZvTableService.h"

namespace {

class TableObjectServices : public ZvTableService {
public:
    std::unique_ptr<ZVSpectrum> MakeSpectrum(Page* page) override { return std::make_unique<ZVSpectrumObject>(page); }
    void SetSpectrumData(ZVSpectrum& object, std::vector<double> data, double step, double firstX, int xUnit) override
    {
        auto spectrum = std::make_unique<SpectrumNMR>();
        spectrum->SetStep(step);
        spectrum->SetFirstX(firstX);
        spectrum->SetXUnits(xUnit);
        spectrum->SetData(std::move(data));
        // SetSpect takes a raw pointer, so release() gives up ownership here and nothing in this
        // function frees the spectrum afterwards.
        object.SetSpect(spectrum.release());
    }
    void SetSpect(ZVSpectrum& object, Spectrum* spectrum) override { object.SetSpect(spectrum); }
    std::unique_ptr<SpectrumReader> MakeSpectrumReader() override { return std::make_unique<SpectrumFileReader>(); }
    void SetSpectFromZVX(ZVSpectrum& object, const ZVXSpectrum& tree) override
    {
        object.SetSpect(SpectrumFromZVX(tree).release());
    }

    // ---- tables ----
    std::unique_ptr<ZVTable> MakeTable(Page* page) override { return std::make_unique<ZVTableObject>(page); }
    // The leading :: picks the free function; without it the method would call itself endlessly.
    void RunPlaceTableDialog(Page& page, double x, double y) override { ::RunPlaceTableDialog(page, x, y); }
};

}  // namespace

void InstallTableObjectServices() { ZvServices::Tables().Install(std::make_shared<TableObjectServices>()); }
