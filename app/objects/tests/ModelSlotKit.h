#pragma once
// The drawing-object model's own provider in the model slot for a test's life, for tests that
// ask documents for their selections as the program does.

#include "ModelServices.h"
#include "ZvModelService.h"
#include "ZvServices.h"

#include <memory>

class ModelSlot {
public:
    ModelSlot()
        : m_previous(ZvServices::Model().Install(nullptr))
    {
        InstallModelServices();
    }
    ~ModelSlot() { ZvServices::Model().Install(m_previous); }
    ModelSlot(const ModelSlot&) = delete;
    ModelSlot& operator=(const ModelSlot&) = delete;

private:
    std::shared_ptr<ZvModelService> m_previous;
};
