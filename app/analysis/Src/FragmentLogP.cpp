/*
 * Computes fragment logP and molar refractivity by driving an engine through a replaceable table
 * of routines, and offers both to the dialogs service. A selection is written as SMILES,
 * standardised, screened by letter counts, read by the engine and then calculated, with failures
 * passed back as nonzero codes. The engine is set up on the first availability query, and the
 * outcome is kept until it is reset. calcLogP and calcCMR do not set it up themselves, so
 * IsRUDEDAvailable or ruded_init has to run before them.
 */
#include "FragmentLogP.h"

#include "CwFile.h"
#include "FinderFileType.h"
#include "SpecialFolders.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "compatErrorLog.h"

#include "FlpCanon.h"
#include "FlpCorrections2.h"
#include "FlpDatabase.h"
#include "FlpDriver.h"
#include "FlpEngine.h"
#include "FlpErrors.h"
#include "FlpExplain.h"
#include "FlpFiles.h"
#include "FlpFragments.h"
#include "FlpMacros.h"
#include "FlpMolecule.h"
#include "FlpRefract.h"
#include "FlpRings.h"
#include "FlpScreen.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <locale>
#include <memory>
#include <sstream>

namespace {

constexpr FinderFileType kSmilesType = FileTypeCode("SMI~");
// Both limits are exclusive: 150 capitals pass and 151 are refused, and in the same way 50
// fluorines pass and 51 do not.
constexpr int kMaxUpperCase = 151;
constexpr int kMaxFluorines = 51;
// The engine's mode: build its explanation, no further details.
constexpr int kEngineMode = 2;

// tried records that set-up was attempted, available that it also passed the trial calculation.
struct EngineState {
    bool tried = false;
    bool available = false;
};

EngineState& Engine()
{
    static EngineState state;
    return state;
}

// The engine's own failures: its fatal error (the queue has been written out), an index past
// its capacities, or a routine that is missing.
template <class F>
bool Recovering(F&& call)
{
    try {
        call();
        return true;
    } catch (const std::exception&) {
        compat::LogCurrentError("the fragment logP engine");
        return false;
    }
}

// The standardised copy of the text, or empty.
std::string Standardized(const char* smiles)
{
    std::string text = smiles != nullptr ? smiles : "";
    if (text.empty())
        return text;
    FragmentLogPEngineRoutines().standardize(text);
    // The length is cut back to the first NUL, so that nothing behind a terminator counts as text,
    // and trailing blanks go next. Text made of blanks only ends up empty.
    text.resize(std::strlen(text.c_str()));
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    return text;
}

int Count(const std::string& text, bool (*test)(char))
{
    int n = 0;
    for (char c : text)
        n += test(c) ? 1 : 0;
    return n;
}

std::string SelectionSmiles(const ZvSelection& selection)
{
    std::ostringstream out;
    if (ZvServices::FileTypes()->ConvertTo(kSmilesType, selection, &out, 0, 0, 0) != 0)
        return {};
    std::string text = out.str();
    // One structure on one line: the writer's line end is no part of it.
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

std::string StreamText(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// logP (or molar refractivity) of the text: the value and level of the engine, or the refusal.
int Calculate(const char* smiles, bool refractivity, float& value, int& level)
{
    int answer = 0;
    // answer stays 0 on success. If the engine throws, whatever was stored in it is dropped and
    // the caller gets kUnreadableSmiles.
    const bool ran = Recovering([&] {
        if (!refractivity)
            flp::error0_();
        const std::string text = Standardized(smiles);
        if (text.empty()) {
            answer = kUnreadableSmiles;
            return;
        }
        if (Count(text, [](char c) { return c >= 'A' && c <= 'Z'; }) >= kMaxUpperCase) {
            answer = kTooManyUpperCaseLetters;
            return;
        }
        if (!refractivity && Count(text, [](char c) { return c == 'F'; }) >= kMaxFluorines) {
            answer = kTooManyFluorines;
            return;
        }
        int ok = 0;
        FragmentLogPEngineRoutines().read(text, 0, ok);
        if (ok != 1) {
            answer = kUnreadableSmiles;
            return;
        }
        (refractivity ? FragmentLogPEngineRoutines().refractivity : FragmentLogPEngineRoutines().logP)(kEngineMode,
                                                                                                       value, level);
    });
    return ran ? answer : kUnreadableSmiles;
}

}  // namespace

// The table is built once and handed out by reference, so assigning to a member replaces that
// routine for later calls.
FragmentLogPRoutines& FragmentLogPEngineRoutines()
{
    static FragmentLogPRoutines routines{[] {
                                             flp::pmcio_(" ", "QUIET");
                                             flp::dbinit_("LOAD", " ");
                                             flp::audit_("ON");
                                         },
                                         flp::stdSMILES, flp::smilin_, flp::ruded_, flp::cmr_};
    return routines;
}

// Puts the folder in KW_ROOT, replacing an earlier value, before the set-up routine runs. False
// means that the routine threw.
bool ruded_init(const std::string& folder)
{
    ::setenv("KW_ROOT", folder.c_str(), 1);
    // The work areas are the engine's own fixed-size records: nothing to allocate here.
    return Recovering([] { FragmentLogPEngineRoutines().setUp(); });
}

bool IsRUDEDAvailable()
{
    EngineState& engine = Engine();
    if (engine.tried)
        return engine.available;
    // Set before the work starts, so the early returns below leave available false and later calls
    // answer false without trying again.
    engine.tried = true;
    CwFile folder;
    if (GetSupportingFolder(kFragmentLogPFolder, &folder) != 0 || !folder.IsDirectory())
        return false;
    const std::string path = folder.GetFullPathNameForExternC();
    if (path.empty() || !ruded_init(path))
        return false;
    float value = 0;
    // A trial on one carbon atom has to succeed before the engine counts as available.
    engine.available = calcLogP("C", &value, nullptr) == 0;
    return engine.available;
}

void ResetFragmentLogPForTesting() { Engine() = EngineState{}; }

// A refusal by Calculate leaves result untouched. Level 59 or lower stores the value and returns
// 0, level 60 stores kNoFragmentLogPValue but still returns 0, and level 61 stores that marker and
// returns 61.
int calcLogP(const char* smiles, float* result, void*)
{
    float value = 0;
    int level = 0;
    const int answer = Calculate(smiles, false, value, level);
    if (answer != 0)
        return answer;
    if (result != nullptr)
        *result = level <= 59 ? value : kNoFragmentLogPValue;
    return level <= 60 ? 0 : level;
}

// Unlike calcLogP, this stores the value whatever the level is, so level 61 both fills result and
// returns 61.
int calcCMR(const char* smiles, float* result)
{
    float value = 0;
    int level = 0;
    const int answer = Calculate(smiles, true, value, level);
    if (answer != 0)
        return answer;
    if (result != nullptr)
        *result = value;
    return level <= 60 ? 0 : level;
}

// Each output is optional and is written only when its calculation returns 0; otherwise the
// caller's string keeps what it held.
void CalculateRUdeD(const ZvSelection& selection, std::string* rudedText, std::string* cmrText)
{
    if ((rudedText == nullptr && cmrText == nullptr) || !IsRUDEDAvailable())
        return;
    const std::string smiles = SelectionSmiles(selection);
    float value = 0;
    if (rudedText != nullptr && calcLogP(smiles.c_str(), &value, nullptr) == 0)
        *rudedText = StreamText(value);
    // The engine's refractivity is in tens of cm3/mol (ethanol 1.26), a tenth of the property
    // engine's MR beside it, so the text says so.
    if (cmrText != nullptr && calcCMR(smiles.c_str(), &value) == 0)
        *cmrText = StreamText(value) + " [10 cm3/mol]";
}

namespace {

// The fragment logP members of the dialogs slot; the rest is the previous provider's.
class FragmentLogPDialogs : public ForwardingDialogService {
public:
    using ForwardingDialogService::ForwardingDialogService;

    bool IsFragmentLogPAvailable() override { return IsRUDEDAvailable(); }
    std::string CalculateRUdeD(const ZvSelection& selection, bool refractivity) override
    {
        std::string text;
        ::CalculateRUdeD(selection, refractivity ? nullptr : &text, refractivity ? &text : nullptr);
        return text;
    }
};

}  // namespace

void InstallFragmentLogPServices()
{
    auto& slot = ZvServices::Dialogs();
    // The inner Install takes the current provider out of the slot, so that the new object can
    // wrap it and forward to it.
    slot.Install(std::make_shared<FragmentLogPDialogs>(slot.Install(nullptr)));
}
