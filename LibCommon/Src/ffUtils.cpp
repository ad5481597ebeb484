#include "ffUtils.h"

// Out of line so that each error type has one home for its virtual table.
ffTextError::~ffTextError() = default;
ffBinaryError::~ffBinaryError() = default;
ffSMILESError::~ffSMILESError() = default;
