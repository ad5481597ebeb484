#pragma once
// The clipboard offer of the clipboard picture's tests: records what the drawing task asks of
// the clipboard, in order.

#include "DrawTask.h"

#include <string>
#include <vector>

namespace viewtest {

class RecordingOffer : public ClipboardOffer {
public:
    std::int16_t PutPromises() override { return log.push_back("promises"), 0; }
    void CopyFromDocument(const ZvSelection&) override { log.push_back("copy"); }
    void InsertInPicture(CwPortBase*) override { log.push_back("insert"); }
    std::int16_t PutAll(CwPict*) override { return log.push_back("put all"), 0; }
    std::int16_t PutFlavour(std::uint32_t, const ZvSelection&) override { return log.push_back("flavour"), 0; }
    std::string MakePDF(const ZvSelection&) override { return log.push_back("pdf"), "%PDF-1.5"; }
    std::vector<std::string> log;
};

}  // namespace viewtest
