#pragma once
// Settings and object dialogs: document settings, property reports, object-setting dialogs.
// Members are added here by the first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

#include <string>

class MoleculeAnalyzer;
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
    // DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors: shows the analyzer's errors one by one;
    // true when the user chose to go to an error's object.
    virtual bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int /*dialogId*/)
    {
        throw MissingService(kName, "DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors");
    }
    // GetInputString: the text entered in the input dialog; cancelling throws MacError -128.
    virtual std::string GetInputString(const std::string& /*initial*/, const std::string& /*title*/,
                                       const std::string& /*prompt*/)
    {
        throw MissingService(kName, "GetInputString");
    }
};
