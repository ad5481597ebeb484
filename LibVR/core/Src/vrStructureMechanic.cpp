#include "vrStructureMechanic.h"

#include "vrGlobals.h"

vrStructureMechanic* gvrpActiveStructureMechanic = nullptr;

namespace {

struct ButtonFacts {
    StructureMechanic_Space::DialogButton button;
    vrFlowType answer;
    const char* caption;
};

// The buttons with their answer values and default captions, in the order the caption hook
// hears them.
constexpr ButtonFacts kButtons[] = {
    {StructureMechanic_Space::kIgnore, 8, "Ignore"},
    {StructureMechanic_Space::kStop, 256, "Stop Scanning"},
    {StructureMechanic_Space::kSkip, 64, "Skip to Next Structure"},
    {StructureMechanic_Space::kFlash, 16, "Flash"},
    {StructureMechanic_Space::kFirstFixer, 4, "Auto-Fix"},
    {StructureMechanic_Space::kSecondFixer, 32, "Auto-Fix 2"},
    {StructureMechanic_Space::kAlways, 0, "Always take this action for this type of error"},
};

}  // namespace

vrStructureMechanic::~vrStructureMechanic() { delete m_pErr; }

void vrStructureMechanic::Prime_Error(ZvxMol* mol, vrErr* err, unsigned options, const vrSetPerMolecule& atoms,
                                      const vrSetPerMolecule& bonds)
{
    if (!err && mol)
        err = new vrErr(2009);
    if (err != m_pErr)
        delete m_pErr;
    m_pErr = err;
    m_pMol = mol;
    m_problemOptions = options;
    m_atoms = atoms;
    m_bonds = bonds;
    m_buttonTexts.clear();
    if (!(options & kNoRepairMessage) && m_pErr)
        CompleteErrorChain();
}

void vrStructureMechanic::CompleteErrorChain()
{
    if (!m_pErr)
        return;
    m_pErr->SetKeyMessage(false, 1);
    const vrErr* key = m_pErr->KeyMessageInErrorChain(true);
    const int code = key ? key->GetCode() : vrErr::kTextCode;
    m_pErr = (m_problemOptions & kCannotBeRepaired) ? m_pErr->Chain("Cannot be repaired.")
                                                    : m_pErr->Chain(".e.It should be repaired.");
    // The note stands for the problem: lists of errors not to show again find it by the code.
    m_pErr->SetCode(code);
}

int vrStructureMechanic::ProblemsAutoAction() const
{
    if (!m_pErr)
        return 0;
    const int id = m_alwaysErrors.Lookup(*m_pErr);
    if (id <= 0)
        return 0;
    const auto found = m_alwaysActions.find(id);
    return found == m_alwaysActions.end() ? 0 : found->second;
}

std::string vrStructureMechanic::GetButtonText(DialogButton button, const std::string& defaultText) const
{
    const auto found = m_buttonTexts.find(button);
    return found == m_buttonTexts.end() ? defaultText : found->second;
}

int vrStructureMechanic::PutUpAlert()
{
    if (const int stored = ProblemsAutoAction())
        return stored;
    if (vrGlob().m_nonInteractive != 0)
        return StructureMechanic_Space::kSkip;

    // The problem must be seen, whatever level of alerts the host keeps back.
    const struct SuppressLevel {
        SuppressLevel()
            : saved(vrErr::m_suppressLevel)
        {
            vrErr::m_suppressLevel = 0;
        }
        ~SuppressLevel() { vrErr::m_suppressLevel = saved; }
        int saved;
    } level;

    const auto anyMembers = [](const vrSetPerMolecule& sets) {
        for (const auto& [mol, set] : sets)
            if (!set.IsEmpty())
                return true;
        return false;
    };
    // Flashing is offered only when the display could show the atoms once.
    const bool flash =
        m_pMol && (anyMembers(m_atoms) || anyMembers(m_bonds)) && FlashAtomsAndBonds(m_pMol, m_atoms, m_bonds, 20);

    bool always = false;
    vrFlowType answer = 8;
    for (;;) {
        if (vrVarnesse::pSetButtonText) {
            for (const ButtonFacts& b : kButtons) {
                const std::string caption = GetButtonText(b.button, b.caption);
                vrVarnesse::pSetButtonText(b.answer, &caption);
            }
        }
        unsigned answers = 256;
        if (!(m_problemOptions & kNoIgnore))
            answers |= 8;
        if (m_problemOptions & kOfferSkip)
            answers |= 64;
        if (flash)
            answers |= 16;
        if (!m_bNoAutoFix) {
            if (m_problemOptions & (kOfferFixer | kOfferTwoFixers))
                answers |= 4;
            if (m_problemOptions & kOfferTwoFixers)
                answers |= 32;
        }
        always = false;
        answer = m_pErr ? m_pErr->Alert(answers, 8, &always) : 8;
        if (answer != 16)
            break;
        // Flash again and ask again; a display that can no longer show the molecule ignores.
        if (!FlashAtomsAndBonds(m_pMol, m_atoms, m_bonds, 20)) {
            answer = 8;
            break;
        }
    }
    if (m_pErr && ((m_problemOptions & kSuppressAfter) || (always && answer == 8)))
        m_pErr->Suppress();
    const DialogButton result = answer == 4 ? StructureMechanic_Space::kFirstFixer
        : answer == 32                      ? StructureMechanic_Space::kSecondFixer
        : answer == 64                      ? StructureMechanic_Space::kSkip
        : answer == 256                     ? StructureMechanic_Space::kStop
                                            : StructureMechanic_Space::kIgnore;
    if (always && m_pErr) {
        const int id = m_alwaysErrors.Add(*m_pErr, false);
        m_alwaysActions[id] = result;
    }
    return result;
}

bool vrStructureMechanic::AutoFix(Packet& packet)
{
    packet.m_mechanic = this;
    return !packet.m_function || packet.m_function(packet);
}

int vrStructureMechanic::ResolveProblem(Packet* first, Packet* second, bool showEvenWhenQuiet, vrErr**)
{
    m_bFixed = false;
    const int stored = ProblemsAutoAction();
    bool shown = false;
    if (showEvenWhenQuiet || vrGlob().m_nonInteractive == 0) {
        const bool skipShow = stored == StructureMechanic_Space::kIgnore ||
            ((m_problemOptions & kShowOnlyWithoutStoredAnswer) && stored == 0);
        if (!skipShow) {
            FetchAndDisplayRecord();
            shown = true;
        }
    }
    if (first)
        SetButtonText(StructureMechanic_Space::kFirstFixer, first->m_caption);
    if (second)
        SetButtonText(StructureMechanic_Space::kSecondFixer, second->m_caption);

    int result = PutUpAlert();
    if (result == StructureMechanic_Space::kFirstFixer || result == StructureMechanic_Space::kSecondFixer) {
        Packet empty(nullptr, std::string(), nullptr);
        Packet* chosen = (result == StructureMechanic_Space::kFirstFixer && first) ? first : second ? second : &empty;
        m_bFixed = AutoFix(*chosen);
        if (!m_bFixed) {
            result |= kFixFailed;
            if (chosen->m_err)
                chosen->m_err->Alert(16, 0, nullptr);
        }
        if (shown)
            DisplayChangedRecord();
    }
    return result;
}
