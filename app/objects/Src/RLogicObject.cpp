/*
 * Turns condition items into text, checks entries, and keeps the page object that displays them.
 * Update joins the strings of its items into one styled caption, while the dialog's model uses the
 * same string function for its list rows and the same validity test before changing its list. Text
 * shown on the page is derived from the items, so Update has to follow a change to them.
 */
#include "RLogicObject.h"

#include "Document.h"
#include "Page.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kCarriageReturn = 13;

bool NoEquals(const std::string& occurrence)
{
    // An occurrence with its own comparison sign needs no "=": ">0" stays as it is, while "1" is
    // shown as "=1".
    return !occurrence.empty() && (occurrence.front() == '<' || occurrence.front() == '>');
}

}  // namespace

std::string GetRLogicString(const RLogicItem& item, bool multiLine, const std::vector<RLogicItem>& items)
{
    // Group R1 with ">0" and THEN group R2 gives "IF R1 >0 THEN R2" on one line. The multi-line
    // form breaks after the condition and after the THEN part, and adds R2's own occurrence if the
    // items hold one. The items are not consulted for the one-line form.
    std::string s;
    const bool ifThen = !item.ifThenGroup.empty();
    if (ifThen)
        s += "IF ";
    s += item.group + " ";
    if (!NoEquals(item.occurrence))
        s += "=";
    s += item.occurrence;
    if (item.restH)
        s += " (RestH)";
    s += multiLine ? kCarriageReturn : ' ';
    if (ifThen) {
        s += "THEN " + item.ifThenGroup;
        if (multiLine) {
            const auto target = std::find_if(items.begin(), items.end(),
                                             [&](const RLogicItem& other) { return other.group == item.ifThenGroup; });
            if (target != items.end()) {
                s += " ";
                if (!NoEquals(target->occurrence))
                    s += "=";
                s += target->occurrence;
            }
            s += kCarriageReturn;
        }
    }
    return s;
}

bool IsValidRLogicEntry(const RLogicItem& entry, const std::vector<RLogicItem>& items, bool groupChanged)
{
    if (entry.group.empty() || entry.group == entry.ifThenGroup)
        return false;
    // Only the characters are checked, so an empty occurrence passes as well.
    if (entry.occurrence.find_first_not_of("0123456789-<>, ") != std::string::npos)
        return false;
    if (groupChanged)
        return std::none_of(items.begin(), items.end(),
                            [&](const RLogicItem& item) { return item.group == entry.group; });
    return true;
}

RLogicObject::RLogicObject(Page* page)
    : ZVTextObjectOf<ZVRLogic>(page)
{
    SetEditable(false);
}

void RLogicObject::Update()
{
    const std::vector<RLogicItem>& items = GetItems();
    if (items.empty())
        return;
    std::set<std::string> targets;
    for (const RLogicItem& item : items)
        if (!item.ifThenGroup.empty())
            targets.insert(item.ifThenGroup);
    std::string text;
    for (const RLogicItem& item : items) {
        // A THEN target without a condition of its own is already printed, with its occurrence, on
        // the THEN line that names it.
        if (targets.count(item.group) != 0 && item.ifThenGroup.empty())
            continue;
        text += GetRLogicString(item, true, items);
    }
    CaptionStyleElement run;
    run.font = static_cast<std::int16_t>(GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    run.face = 0;
    run.color = GetDrawSetting(kZVXProp_ForegroundColor).GetColor();
    SetStyles({run});
    SetText(text, false);
    Invalidate();
}

void RLogicObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (page != nullptr) {
        // The page's list and the document's hot key hold plain pointers to this object, so both
        // are cleared before the base class takes it off the page.
        std::vector<ZVRLogic*>& list = page->RLogicTexts();
        list.erase(std::remove(list.begin(), list.end(), static_cast<ZVRLogic*>(this)), list.end());
        if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
            document->SetHotKeyObject(nullptr);
    }
    ZVTextObjectOf<ZVRLogic>::RemoveFromPage();
}
