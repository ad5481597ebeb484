#pragma once
// The structure-problem reporter: reports one problem of a structure to the user (through the
// core's alert) and returns the decision: ignore, stop, skip to the next structure, or repair by
// one of up to two fixers the caller supplies. Answers the user asked to apply always are
// remembered per kind of error. The variant without display (vrStructureMechanic_NoGui) is what
// the core's readers use.

#include "vrErr.h"
#include "vrStatistics.h"

#include <map>
#include <string>

class ZvxMol;
class vrStructureMechanic;

namespace StructureMechanic_Space {

// The buttons of the problem alert; also the results of PutUpAlert and ResolveProblem.
enum DialogButton : int {
    kStop = 1,
    kIgnore = 2,
    kFirstFixer = 3,
    kSecondFixer = 4,
    kSkip = 5,
    kFlash = 6,
    kAlways = 7,
};

// One fixer offered to the user.
struct SMechCorrector_Packet {
    using FixFunction = bool (*)(SMechCorrector_Packet& packet);

    SMechCorrector_Packet(FixFunction function, std::string caption, void* user)
        : m_function(function)
        , m_caption(std::move(caption))
        , m_user(user)
    {
    }

    vrStructureMechanic* m_mechanic = nullptr;  // set by AutoFix before the call
    FixFunction m_function = nullptr;
    std::string m_caption;
    vrErr* m_err = nullptr;  // where a failing fix may leave its error; owned
    void* m_user = nullptr;

    ~SMechCorrector_Packet() { delete m_err; }
    SMechCorrector_Packet(const SMechCorrector_Packet&) = delete;
    SMechCorrector_Packet& operator=(const SMechCorrector_Packet&) = delete;
};

}  // namespace StructureMechanic_Space

class vrStructureMechanic {
public:
    using DialogButton = StructureMechanic_Space::DialogButton;
    using Packet = StructureMechanic_Space::SMechCorrector_Packet;

    // Option bits of a problem.
    static constexpr unsigned kOfferFixer = 0x1;
    static constexpr unsigned kOfferTwoFixers = 0x2;
    static constexpr unsigned kCannotBeRepaired = 0x4;
    static constexpr unsigned kNoIgnore = 0x10;
    static constexpr unsigned kSuppressAfter = 0x20;
    static constexpr unsigned kOfferSkip = 0x100;
    static constexpr unsigned kNoRepairMessage = 0x200;
    static constexpr unsigned kShowOnlyWithoutStoredAnswer = 0x800;
    // Added to the result of ResolveProblem when the chosen fix failed.
    static constexpr int kFixFailed = 0x1000;

    vrStructureMechanic() = default;
    vrStructureMechanic(const vrStructureMechanic&) = delete;
    vrStructureMechanic& operator=(const vrStructureMechanic&) = delete;
    virtual ~vrStructureMechanic();

    // Starts a problem; the reporter takes the error chain (which may be null).
    virtual void Prime_Error(ZvxMol* mol, vrErr* err, unsigned options, const vrSetPerMolecule& atoms,
                             const vrSetPerMolecule& bonds);
    // Shows the problem and carries out the answer (1 to 5, plus kFixFailed when a chosen fix
    // failed). The error sink is not used.
    virtual int ResolveProblem(Packet* first, Packet* second, bool showEvenWhenQuiet, vrErr** errors);
    virtual void CompleteErrorChain();
    virtual int PutUpAlert();
    virtual bool FlashAtomsAndBonds(ZvxMol* mol, const vrSetPerMolecule& atoms, const vrSetPerMolecule& bonds,
                                    int count) = 0;
    virtual bool AutoFix(Packet& packet);
    virtual void FetchAndDisplayRecord() = 0;
    virtual void DisplayChangedRecord() = 0;

    // The answer stored for the current error's kind, or 0.
    int ProblemsAutoAction() const;
    void SetButtonText(DialogButton button, const std::string& text) { m_buttonTexts[button] = text; }
    std::string GetButtonText(DialogButton button, const std::string& defaultText) const;
    const vrErr* GetErr() const { return m_pErr; }
    bool WasFixed() const { return m_bFixed; }
    void SetNoAutoFix(bool on) { m_bNoAutoFix = on; }

protected:
    vrErrorList m_alwaysErrors;
    std::map<int, DialogButton> m_alwaysActions;
    std::map<DialogButton, std::string> m_buttonTexts;
    bool m_bNoAutoFix = false;
    ZvxMol* m_pMol = nullptr;
    vrErr* m_pErr = nullptr;
    unsigned m_problemOptions = 0;
    vrSetPerMolecule m_atoms;
    vrSetPerMolecule m_bonds;
    bool m_bFixed = false;
};

// The reporter without display: it cannot flash atoms and shows no records.
class vrStructureMechanic_NoGui : public vrStructureMechanic {
public:
    bool FlashAtomsAndBonds(ZvxMol*, const vrSetPerMolecule&, const vrSetPerMolecule&, int) override { return false; }
    void FetchAndDisplayRecord() override { }
    void DisplayChangedRecord() override { }
};

// The reporter currently in charge, or null.
extern vrStructureMechanic* gvrpActiveStructureMechanic;
