#pragma once
// One table row per document command that a group registers: number, name, enable callback and
// the function that runs it.

#include "CommandStash.h"

#include <initializer_list>

struct DocCommandRow {
    CommandNumber number;
    const char* name;
    EnableCallback enable;
    OSErrCommandHandlerDocCmd::Function function;
};

inline void RegisterDocCommands(std::initializer_list<DocCommandRow> rows)
{
    CommandStash& stash = CommandStash::Instance();
    for (const DocCommandRow& row : rows) {
        stash.Add(row.enable);
        stash.Add(row.number, row.name,
                  new OSErrCommandHandlerDocCmd(row.number, row.name, row.function, row.enable, nullptr));
    }
}
