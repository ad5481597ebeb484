#pragma once
// The words that split a several-component name into its components ("ethanol compound with
// methanol (1:2)", "pyridine dihydrochloride"): the joining words, the ratio's numbers and the
// counted addend words that end the last component.
#include "nomToken.h"

// The word that starts a further component: "compound with", "polymer with", "ether with".
bool nomStartsComponent(const LigandNode* n);

// A whole number of the ratio; its value in value when asked.
bool nomIsRatioNumber(const LigandNode* n, int* value = nullptr);

// The count of an addend word ("di" of "dihydrochloride", "mono" of "monohydrate"): a count
// prefix that no ring or parent multiplies.
bool nomIsAddendCount(const LigandNode* n);
