#include "TableObjectServices.h"

#include "SpectrumFileReader.h"
#include "ZvTableService.h"

namespace {

class TableObjectServices : public ZvTableService {
public:
    std::unique_ptr<SpectrumReader> MakeSpectrumReader() override { return std::make_unique<SpectrumFileReader>(); }
};

}  // namespace

void InstallTableObjectServices() { ZvServices::Tables().Install(std::make_shared<TableObjectServices>()); }
