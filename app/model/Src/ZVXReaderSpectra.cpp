// Spectrum objects from the exchange tree.

#include "ZVXReader.h"

#include "Page.h"
#include "ZVSpectrum.h"
#include "ZvServices.h"
#include "ZvTableService.h"

#include "ZVXSpectrum.h"

#include <utility>

ZVSpectrum* ZVXReader::BuildZVSpectrum(const ZVXSpectrum* tree, Page* page, bool placed)
{
    ZVSpectrum* spectrum = page->MakeZVSpectrum(tree->GetID());
    if (!spectrum)
        return nullptr;
    spectrum->SetGroup(CurrentGroup());
    if (tree->boundingBox.present) {
        Rect rect = ConvertToPageCoords(tree->boundingBox.value, placed, false);
        if (rect.right < rect.left)
            std::swap(rect.left, rect.right);
        if (rect.bottom < rect.top)
            std::swap(rect.top, rect.bottom);
        spectrum->SetInternalRect(rect);
    }
    SetColor(tree, spectrum);
    ZvServices::Tables()->SetSpectFromZVX(*spectrum, *tree);
    spectrum->SetInternalRect(spectrum->GetBounds());
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, spectrum);
    BuildZVTags(tree, spectrum, page, placed);
    spectrum->ReadZVX(tree, *fonts);
    return spectrum;
}
