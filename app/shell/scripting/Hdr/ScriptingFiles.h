#pragma once
// File objects for the items that descriptors name.

#include "compatAppleEvents.h"

#include <memory>
#include <string>

class CwFile;

inline constexpr OSErr kNoURL = -4960;
inline constexpr OSErr kFileNotFound = -43;

// The absolute path a text kind, 'furl' or 'fsrf' descriptor names; -4960 for a text of fewer
// than two characters or a URL that is not a file's, -1700 for other types.
OSErr PathFromAEDesc(const AEDesc& desc, std::string& path);
// A file object for the item (which need not exist); -43 when its folder does not.
OSErr CwFileCreateFromAEDesc(const AEDesc& desc, std::unique_ptr<CwFile>& file);
OSErr CwFileCreateFromAppleEventParam(const AppleEvent* event, AEKeyword keyword, std::unique_ptr<CwFile>& file);
