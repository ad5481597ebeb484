// Writes the program's own "SpecialPurpose" folder into the staged data tree at build time: the
// items folder with the element table the program starts from, an empty GUI folder (the program
// describes its menus itself), and the sample document Samples/Benzene.zvx.
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr std::int32_t kFixed = 65536;

template <class T, class... Args>
T* Add(ZVXObject& parent, Args&&... args)
{
    auto* child = parent.AddChild(std::make_unique<T>(std::forward<Args>(args)...));
    return child;
}

ZVXPoint2D At(double x, double y)
{
    return {static_cast<std::int32_t>(std::lround(x * kFixed)), static_cast<std::int32_t>(std::lround(y * kFixed))};
}

// A page with a Kekulé benzene ring (bond length 30 points, ring centre at 150, 150) and its name
// as a caption beneath.
std::string BenzeneDocument()
{
    ZVXDocument document(1);
    auto* page = Add<ZVXPage>(document, 2);
    auto* fragment = Add<ZVXFragment>(*page, 3);
    ZVXNode* nodes[6];
    for (int i = 0; i < 6; ++i) {
        const double angle = std::numbers::pi / 6 + i * std::numbers::pi / 3;
        nodes[i] = Add<ZVXNode>(*fragment, 10 + i);
        nodes[i]->position2D.Set(At(150 + 30 * std::cos(angle), 150 + 30 * std::sin(angle)));
    }
    for (int i = 0; i < 6; ++i) {
        auto* bond = Add<ZVXBond>(*fragment, 20 + i);
        bond->Connects(nodes[i], nodes[(i + 1) % 6]);
        if (i % 2 == 0)
            bond->Order = kZVXBondOrder_Double;
    }
    auto* caption = Add<ZVXText>(*page, 30, "Benzene");
    caption->position2D.Set(At(130, 205));
    std::ostringstream bytes;
    ZVXostream sink(bytes);
    ZVXWriteDocToStorage(&document, sink);
    return bytes.str();
}

bool Write(const fs::path& file, const std::string& bytes)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_special_purpose <SpecialPurpose folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code error;
    fs::create_directories(root / "GUI", error);
    if (error || !Write(root / "Zelvane Items" / "Elements.txt", qk::kDefaultElementTableText) ||
        !Write(root / "Samples" / "Benzene.zvx", BenzeneDocument())) {
        std::cerr << "make_special_purpose: cannot write into " << root << "\n";
        return 1;
    }
    return 0;
}
