#pragma once
// The colour palette: a small dialog palette whose cells show the eight standard colours, up to
// sixteen custom colours gathered from the front document (its own list and the colours of its
// selection), the document's foreground and background colours, and a cell that opens the colour
// chooser. It presses the cell of the current colour, follows the selection's colour at idle time
// and, as the pop-up of a button, puts the chosen colour's image on that button. Main thread only.

#include "CwToolBar.h"
#include "ZVColor.h"

#include <map>
#include <memory>
#include <vector>

class CwColorBarUtil;
class Document;

// The palette's dialog resource ('DLOG' and 'DITL'); also the icon of the mixed-colours image.
inline constexpr short kColorBarDialogID = 12166;

class CwColorBar : public CwToolBar {
public:
    enum Item : int {
        kBlackItem = 1,
        kWhiteItem = 8,
        kFirstCustomItem = 9,
        kLastCustomItem = 24,
        kSpacingItem = 25,
        kRowEndItem = 26,
        kOtherColorItem = 27,
        kForegroundItem = 28,
        kBackgroundItem = 29,
    };
    static constexpr std::size_t kMaxCustomColors = 16;

    explicit CwColorBar(short id = kColorBarDialogID);
    ~CwColorBar() override;

    void Show(bool show) override;
    void Show(int item, bool show) override { CwToolBar::Show(item, show); }
    void OnIdle() override;
    void OnItemHit(int item) override;
    void OnInitDialog() override;
    int UseImageForReplacement(int item) override;
    void OnDocWindowActivated(void* document) override;

    // The document's colours into the palette: port defaults, custom cells (its own list, then
    // every colour its selection uses); redrawn at once.
    void RereadCustomColors(Document& document);
    void CustomColors(const std::vector<ZVColor>& colors);
    // A 17th colour is silently left out.
    void AddToCustomColors(const ZVColor& color);
    const std::vector<ZVColor>& GetCustomColors() const { return m_customColors; }

    // Makes the colour current and presses its cell; returns the colour current before.
    ZVColor SetCurrentColor(const ZVColor& color);
    // SetCurrentColor, and the owner button takes the new colour's image.
    void RefreshColor(const ZVColor& color);
    void CurrentColor(const ZVColor& color);
    const ZVColor& CurrentColor() const { return m_currentColor; }
    // No colour current; the owner button shows the mixed-colours image.
    void ClearCurrentColor();
    void SetButtonColor(int item, const ZVColor& color);
    // Repaints and lays out the cells (nothing before the dialog is set up).
    void UpdateColors();
    bool IsSetUp() const { return m_setUp; }

    // The two flags set at construction; the second lets the idle pass enable the other-colour
    // cell and follow the selection's colour.
    void SetFlags(bool first, bool followSelection)
    {
        m_firstFlag = first;
        m_followSelection = followSelection;
    }
    bool FollowsSelection() const { return m_followSelection; }

    // The lowest item whose colour in the process-wide colour table equals the colour, or -1.
    static int FindColorCorrespondence(const ZVColor& color);
    static const std::map<int, ZVColor>& ColorCorrespondence();
    // The standard colour of items 1 to 8 (black, red, yellow, green, cyan, blue, magenta, white).
    static ZVColor StandardColor(int item);

private:
    void Press(int item, bool in);

    ZVColor m_currentColor{kColorMethodNone};
    std::vector<ZVColor> m_customColors;
    std::map<int, LongRect> m_initialRects;
    bool m_firstFlag = true;
    bool m_followSelection = true;
    bool m_setUp = false;
    int m_pressedItem = -1;
    std::shared_ptr<CwColorBarUtil> m_util;
};

// The colour bar of the table borders dialog: after its own handling of the other-colour cell it
// repaints its cells.
class TableBordersColorBar : public CwColorBar {
public:
    using CwColorBar::CwColorBar;
    void OnItemHit(int item) override;
};
