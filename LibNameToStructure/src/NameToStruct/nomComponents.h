#pragma once
// The words of a several-component name that its components' passes ask for ("ethanol compound
// with methanol (1:2)", "pyridine dihydrochloride"): the ratio's numbers and the counted addend
// words that end the last component.
#include "nomToken.h"

// A whole number of the ratio; its value in value when asked.
bool nomIsRatioNumber(const LigandNode* n, int* value = nullptr);

// The count of an addend word ("di" of "dihydrochloride", "mono" of "monohydrate"): a count
// prefix that no ring or parent multiplies.
bool nomIsAddendCount(const LigandNode* n);
