// Reads arbitrary text as CML. A read either fails with the reader's own error or gives a document
// whose CML, read back, holds the same atoms (element, type, charge, isotope) and no more bonds
// with both ends than the document had.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZvxFuzzKit.h"
#include "ffReadCML.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

using zvxfuzz::Require;

struct Content {
    std::vector<std::tuple<int, int, int, int>> atoms;
    std::size_t connectedBonds = 0;
};

void Collect(const ZVXObject& object, Content& content)
{
    for (const auto& [tag, child] : object.Children()) {
        if (const auto* node = dynamic_cast<const ZVXNode*>(child))
            content.atoms.emplace_back(node->Element, node->NodeType, node->Charge, node->Isotope);
        else if (const auto* bond = dynamic_cast<const ZVXBond*>(child))
            content.connectedBonds += bond->B != 0 && bond->E != 0;
        Collect(*child, content);
    }
}

Content Read(const std::string& text, bool mustRead)
{
    std::istringstream in(text);
    const CMLFile file(in);
    std::unique_ptr<ZVXObject> document;
    try {
        document = file.MakeDocument();
    } catch (const ffTextError&) {
        Require(!mustRead);
        throw;
    }
    Require(dynamic_cast<const ZVXDocument*>(document.get()) != nullptr);
    Content content;
    Collect(*document, content);
    std::sort(content.atoms.begin(), content.atoms.end());
    if (!mustRead) {
        const std::string written = CMLFile(document.get()).str();
        const Content back = Read(written, true);
        Require(back.atoms == content.atoms);
        Require(back.connectedBonds <= content.connectedBonds);
    }
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    try {
        Read(std::string(reinterpret_cast<const char*>(data), size), false);
    } catch (const ffTextError&) {
    }
    return 0;
}
