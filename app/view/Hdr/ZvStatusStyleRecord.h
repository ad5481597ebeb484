#pragma once
// A page's record of the styles in use, as the Text menu and the style palettes show them for
// the selection: fonts, sizes, colours and justifications, and which faces some runs and all
// runs have. Gathered lazily from the text being edited and the selected objects, dropped on
// every change; also the face names of style-change messages. Main thread only.

#include "CaptionStyleElement.h"
#include "ZVColor.h"
#include "ZvStatusStyle.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Page;
class ZVText;

class ZvStatusStyleRecord : public ZvStatusStyle {
public:
    // Stale, with no sets and both face codes -1.
    ZvStatusStyleRecord(const Page& page, bool withTablePages, bool allObjects);

    // Drops the sets and tells the menus; the records that depend on this one are invalidated
    // too, also when this one is stale already.
    void Invalidate() const override;
    // Rebuilds the sets when stale.
    void ValidateAllStyles() const override;

    bool IsStale() const { return m_stale; }
    bool HasEditedText() const { return m_hasEditedText; }
    bool HasPartialSelection() const { return m_partialSelection; }
    bool HasLabels() const { return m_hasLabels; }
    bool HasCaptions() const { return m_hasCaptions; }
    // Null while stale.
    const std::set<std::int16_t>* Fonts() const override { return m_fonts.get(); }
    const std::set<double>* Sizes() const override { return m_sizes.get(); }
    const std::set<ZVColor>* Colors() const override { return m_colors.get(); }
    const std::set<std::int16_t>* Justifications() const { return m_justifications.get(); }
    const std::vector<CaptionStyleElement>* Runs() const { return m_runs.get(); }
    // OR and AND of the runs' extended style codes (256 plain, 512 formula, else face bits).
    std::int16_t FacesInAny() const { return m_facesInAny; }
    std::int16_t FacesInAll() const { return m_facesInAll; }

    // Folds runs into the face codes and the font, size and colour sets (the last step of
    // validation).
    void AddRuns(const std::vector<CaptionStyleElement>& runs) const;

private:
    void Drop() const;
    void Create() const;
    // A label or a caption contributes its justification.
    void AddJustification(const ZVText& text) const;

    mutable bool m_hasEditedText = false;
    mutable bool m_partialSelection = false;
    mutable bool m_hasLabels = false;
    mutable bool m_hasCaptions = false;
    bool m_allObjects;
    bool m_withTablePages;
    mutable bool m_stale = true;
    const Page* m_page;
    mutable std::unique_ptr<std::set<std::int16_t>> m_fonts;
    mutable std::unique_ptr<std::set<double>> m_sizes;
    mutable std::unique_ptr<std::set<ZVColor>> m_colors;
    mutable std::unique_ptr<std::set<std::int16_t>> m_justifications;
    mutable std::int16_t m_facesInAny = -1;
    mutable std::int16_t m_facesInAll = -1;
    mutable std::unique_ptr<std::vector<CaptionStyleElement>> m_runs;
};

// Face names in messages about face changes: appends the name of the command's face group (the
// mask's bits all set) when the group is in one face and not the other; a removed group is
// prefixed with string 55.
void AppendStyleName(std::uint8_t before, std::string& text, std::uint8_t after, std::uint8_t mask,
                     std::uint32_t command);
// The outline and the shadow groups.
void AppendSpecificStyleName(std::uint8_t before, std::string& text, std::uint8_t after);
// "Outline" for 132, "Shadow" for 133, else nothing.
void GetSpecificStyleName(std::uint32_t command, std::string& text);
// The face of the platform's extra style commands: 8 for 132, 16 for 133.
bool GetSpecificStyleMenu(std::uint32_t command, std::uint8_t& face);
// Renames a font menu item: the font menu here lists names as they are.
inline void ChangeFontName(std::int16_t, const std::string&) { }

// Registers 132 "textStyleOutline" and 133 "textStyleShadow" with the text style handler; the
// start-up calls it. The two lookup commands (156, 157) need the system's dictionary and search
// windows, which this desktop does not offer, and are not registered.
void RegisterSpecificStyleCommands();
