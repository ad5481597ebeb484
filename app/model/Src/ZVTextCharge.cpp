/*
 * Decides whether a plain caption is just one charge or radical sign, ruling out atom labels and
 * the special kinds of text.
 */
#include "ZVText.h"

#include "ZVSequence.h"

#include "qkCharUtils.h"

bool ZVText::IsChargeOrRadical() const
{
    const std::string& text = GetText();
    // The size counts bytes, so a sign stored as several bytes is not recognised.
    if (text.size() != 1 || GetLabelAtom() || IsAltGroup() || IsRLogic() || IsCrossReference() || IsObjectTag() ||
        dynamic_cast<const ZVSequence*>(this))
        return false;
    const auto c = static_cast<unsigned char>(text[0]);
    return c == '+' || c == '.' || c == ':' || qk::IsDashedChar(c) || qk::IsBulletChar(c);
}
