#pragma once
// What the input-road tests share: an object that moves with the translations it is given, the
// tools' part of finishing a move, and a command that records that it ran.

#include "AppModelTestBed.h"

#include "CommandDispatch.h"

#include <vector>

namespace inputkit {

class Movable : public testbed::TestObject {
public:
    using testbed::TestObject::TestObject;
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        position.x += m.e;
        position.y += m.f;
        bounds = {bounds.top + m.f, bounds.left + m.e, bounds.bottom + m.f, bounds.right + m.e};
    }
};

// The tools' side of a move: finishing it and the lasso's changes are counted; no lasso margin.
class MoveTools : public testbed::TestTools {
public:
    void FinishMovingAtoms(Page&, const std::vector<ZVBond*>&, const std::vector<ZVBond*>&, const std::vector<ZVAtom*>&,
                           bool) override
    {
        ++finishedMoves;
    }
    void ModifiedLasso(Page&) override { ++lassoChanges; }
    int GetLassoMargin(bool) override { return 0; }
    int finishedMoves = 0;
    int lassoChanges = 0;
};

class RecordingCommand : public CommandHandler {
public:
    RecordingCommand(CommandNumber number, std::vector<CommandNumber>& log)
        : CommandHandler(number, "", nullptr, nullptr)
        , m_log(log)
    {
    }
    using CommandHandler::Execute;
    CommandStatus Execute(Document*) override
    {
        m_log.push_back(GetCommandID());
        return 0;
    }

private:
    std::vector<CommandNumber>& m_log;
};

}  // namespace inputkit
