#pragma once
// The fragment logP engine's side in the program: the engine set up once on its data folder,
// logP and molar refractivity of a SMILES text with the host's own refusals, and the two values
// of a selection for the properties dialog and the property texts. Every engine call runs
// inside a recovery point: a fatal engine error, or an engine routine that is not there, is a
// failed calculation (no value), never a crash.

#include <string>
#include <string_view>

class ZvSelection;

// The engine's data folder, found beside the items folders.
inline constexpr const char* kFragmentLogPFolder = "RudeD Data";
// The value handed back when the engine has none.
inline constexpr float kNoFragmentLogPValue = -99.99F;
// Answers of calcLogP and calcCMR besides 0 and the engine's own codes above 60.
inline constexpr int kTooManyUpperCaseLetters = 72;  // 151 or more in the standardised SMILES
inline constexpr int kTooManyFluorines = 73;  // 51 or more 'F' (logP only)
inline constexpr int kUnreadableSmiles = 99;  // empty after standardisation, refused by the reader,
                                              // or a failed engine

// Sets the engine up on its data folder: KW_ROOT names the folder, then the engine's terminal,
// files, database and switches. False when the set-up fails.
bool ruded_init(const std::string& folder);
// Whether the engine works; the first call sets it up and tries logP of "C". Later calls answer
// what the first found.
bool IsRUDEDAvailable();
// Forgets the set-up, so that a test can run it again.
void ResetFragmentLogPForTesting();

// logP of the SMILES into *result (when the answer is 0; -99.99 for a result the engine does not
// trust); 0, or the refusal or engine code. The third argument is not read.
int calcLogP(const char* smiles, float* result, void* unused);
// Molar refractivity of the SMILES into *result (whatever the engine's level); 0 or the code.
int calcCMR(const char* smiles, float* result);
// The selection's logP and molar refractivity into the texts asked for (null: not asked), in
// default stream notation; a text the engine cannot fill is left as it was.
void CalculateRUdeD(const ZvSelection& selection, std::string* rudedText, std::string* cmrText);

// The engine routines of a calculation, which tests may stand in for.
struct FragmentLogPRoutines {
    void (*setUp)();  // terminal, files, database and switches, once
    void (*standardize)(std::string& smiles);
    void (*read)(std::string_view smiles, int report, int& ok);
    void (*logP)(int mode, float& value, int& level);
    void (*refractivity)(int mode, float& value, int& level);
};
FragmentLogPRoutines& FragmentLogPEngineRoutines();

// Puts the fragment logP members over the dialogs slot; every other member goes to the provider
// installed before.
void InstallFragmentLogPServices();
