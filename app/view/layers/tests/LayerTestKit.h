#pragma once
// What the layer tests share: a test document that owns its port, as a real document does, so
// the ports the layers make are freed with it.

#include "AtomTestKit.h"

namespace layertest {

class OwnedPortDocument : public testbed::TestDocument {
public:
    ~OwnedPortDocument() override
    {
        CwPortBase* port = GetPort();
        ClearPort();
        delete port;
    }
    void SetPort(CwPortBase* port) override
    {
        CwPortBase* old = GetPort();
        if (port == old)
            return;
        StorePort(port);
        delete old;
    }
};

}  // namespace layertest
