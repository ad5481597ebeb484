#pragma once
// The path-addressed model behind a dialog: values addressed by dotted key paths, with limits,
// list rows, enabled and visible states, and a commit. The preference and document-setting
// models implement it; the window layer only shows and writes its values.

#include "ZVVariant.h"

#include <string>
#include <vector>

class IDialogModelBase {
public:
    virtual ~IDialogModelBase() = default;

    // The current (pending or committed) value; its kind is the kind an item is read back in.
    virtual ZVVariant GetValueForPath(const std::string& path) = 0;
    // Pending until Commit, or final at once when the model commits by itself; false when the
    // model did not take the value.
    virtual bool SetValueForPath(const ZVVariant& value, const std::string& path) = 0;
    // Empty when the path has no limits.
    virtual ZVVariant GetMinimumValueForPath(const std::string& path) = 0;
    virtual ZVVariant GetMaximumValueForPath(const std::string& path) = 0;
    // The rows of a list-valued path.
    virtual int GetTableRowsCount(const std::string& path) = 0;
    virtual ZVVariant GetTableCellValue(const std::string& path, int row) = 0;
    virtual bool ValueIsEnabled(const std::string& path) = 0;
    virtual bool ValueIsVisible(const std::string& path) = 0;
    // Sets every known path back to its default; the paths reverted.
    virtual std::vector<std::string> RevertKnownPathsToDefaults() = 0;
    virtual void Commit() = 0;
};
