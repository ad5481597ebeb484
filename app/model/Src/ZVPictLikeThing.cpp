/*
 * Puts a picture-like object on a page and takes it out of the page's PictLikeThings list; removal
 * does not delete the object and does nothing without a page.
 */
#include "ZVPictLikeThing.h"

#include "Page.h"

#include <algorithm>

void ZVPictLikeThing::AddToPage(Page& page) { page.InsertObject(this); }

void ZVPictLikeThing::RemoveFromPage()
{
    if (Page* page = GetPage()) {
        auto& list = page->PictLikeThings();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}
