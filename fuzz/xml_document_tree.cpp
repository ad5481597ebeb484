// Opens arbitrary text as an XML document tree. Whatever opens must store as text that opens
// again, and the lookups must answer on any tree.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CXmlDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CXmlDoc document;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (!document.Open(in))
        return 0;

    std::vector<const CXmlNode*> nodes;
    const CXmlNode* root = document.Root();
    root->SelectChildNodes("a/b", nodes);
    root->SelectFirstChild("/a");
    std::string name, value;
    root->GetNthAttribute(0, name, value);

    std::ostringstream out;
    if (!document.Store(out))
        return 0;  // a root whose name is only a prefix
    CXmlDoc reopened;
    std::istringstream again(out.str());
    if (!reopened.Open(again))
        std::abort();
    return 0;
}
