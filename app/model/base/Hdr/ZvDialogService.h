#pragma once
// Settings and object dialogs: document settings, property reports, object-setting dialogs.
// Members are added here by the first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

class ZVAtom;

class ZvDialogService {
public:
    static constexpr const char* kName = "settings and object dialogs";
    virtual ~ZvDialogService() = default;

    // GetFreeSubstituents: the valences an atom's substituent-count query leaves free (the
    // query's kind and count, and the atom's number of bonds).
    virtual int GetFreeSubstituents(int, int, int) { throw MissingService(kName, "GetFreeSubstituents"); }
    // CheckAtomProperties: brings the atom's query values back into their ranges.
    virtual void CheckAtomProperties(ZVAtom&) { throw MissingService(kName, "CheckAtomProperties"); }
};
