// The structure display at the head of the explanation table: the title, the SMILES in pieces
// of 66 characters and, in detail, per-atom rows (atom number, isolating-carbon type, fragment,
// hydrogens) and one row per ring under the characters of the SMILES.
#include "FlpExplain.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <cstdio>
#include <string>

namespace flp {

namespace {
// Lays out the structure display and passes it row by row to exbuff_. spiel_ cuts the SMILES into
// pieces and, from level 3 on, builds marker strings as long as the piece, so each mark stands
// under its character. AtomAt links a character to its atom, and the atom and ring arrays supply
// the marks; they must be filled before the call.
constexpr size_t kPiece = 66;

std::string Rule() { return "+" + std::string(77, '-') + "+"; }

// Prefix 11, content 66 and the closing two characters make 79 columns, the same as Rule.
std::string Row(std::string_view prefix, std::string_view content)
{
    return Fixed(prefix, 11) + Fixed(content, kPiece) + " |";
}

// The text up to (not including) the first occurrence of stop.
std::string_view UpTo(std::string_view s, std::string_view stop)
{
    const size_t p = s.find(stop);
    return p == std::string_view::npos ? s : s.substr(0, p);
}

int AtomAt(size_t position)
{
    // Positions count from 1, and those outside the table give 0. This lets callers ask for the
    // position before the first character.
    return position >= 1 && position <= static_cast<size_t>(kMaxAtoms) ? cid(static_cast<int>(position)) : 0;
}
}  // namespace

void spiel_(int level, std::string_view smiles)
{
    const char filler = Switch(19) ? '.' : '_';
    const char noType = Switch(19) ? '.' : '-';
    const std::string numbers = std::string(1, filler) + "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Clamps to the string's 36 characters: 0 gives the filler, 10 gives A, and 35 or more gives
    // Z.
    auto numberChar = [&numbers](int n) {
        if (n < 0)
            n = 0;
        if (n >= static_cast<int>(numbers.size()))
            n = static_cast<int>(numbers.size()) - 1;
        return numbers[static_cast<size_t>(n)];
    };
    if (level <= 0)
        return;

    // A title ends at its first double blank, so single blanks may stand within it; the SMILES
    // below ends at its first blank.
    const std::string_view title = UpTo(ssblk1.title, "  ");
    const bool titled = level >= 2 && !Trimmed(title).empty();
    if (titled) {
        exbuff_("1", Rule());
        for (size_t p = 0; p < title.size(); p += kPiece)
            exbuff_("N", Row("|    NAME: ", title.substr(p, kPiece)));
        exbuff_("3", Rule());
        exbuff_(" ", "");
    }

    const std::string_view text = UpTo(smiles, " ");
    exbuff_("1", Rule());
    for (size_t start = 0; start < text.size(); start += kPiece) {
        if (start > 0)
            exbuff_("2", "|" + std::string(77, ' ') + "|");
        const std::string_view piece = text.substr(start, kPiece);
        exbuff_("S", Row("|  SMILES: ", piece));
        if (level < 3)
            continue;
        std::string number(piece.size(), filler);
        std::string type(piece.size(), noType);
        std::string fragment(piece.size(), filler);
        std::string hydrogens(piece.size(), filler);
        for (size_t q = 0; q < piece.size(); ++q) {
            const size_t pos = start + q + 1;
            const int a = AtomAt(pos);
            // An atom written with several characters is marked under its first one only. As pos
            // counts over the whole SMILES, this also holds where a piece boundary cuts through an
            // atom.
            if (a <= 0 || a > natoms || a == AtomAt(pos - 1))
                continue;
            // One column leaves room for the last digit only: atom 12 shows as 2.
            number[q] = static_cast<char>('0' + a % 10);
            // Only atoms outside every fragment get a type letter. A nonzero naromsmi replaces it:
            // types 1 and 2 show R, 3 shows W, 4 and 5 the empty mark.
            if (fmap(a) == 0 && imap(a) >= 1 && imap(a) <= 5) {
                char letter = isotyp(imap(a) + 1)[0];
                if (naromsmi(a) != 0)
                    letter = (imap(a) <= 2) ? 'R' : (imap(a) == 3 ? 'W' : noType);
                type[q] = letter;
            }
            const int f = fmap(a);
            // Fragment 34 still has its own character, Y; all higher ones share Z.
            if (f >= 1)
                fragment[q] = f <= 34 ? numberChar(f) : 'Z';
            hydrogens[q] = numberChar(hcount(a));
        }
        exbuff_("M", Row("|  ATOM #: ", number));
        exbuff_("M", Row("| ISOC-ID: ", type));
        exbuff_("M", Row("| FRAG-ID: ", fragment));
        exbuff_("M", Row("| H-COUNT: ", hydrogens));
        for (int r = 1; r <= rrblok.nrings && r <= kMaxRings; ++r) {
            std::string marks(piece.size(), filler);
            for (size_t q = 0; q < piece.size(); ++q) {
                const size_t pos = start + q + 1;
                const int a = AtomAt(pos);
                if (a <= 0 || a == AtomAt(pos - 1))
                    continue;
                // Marks the atom if it is a member of ring r, with a small letter when cyarom is
                // set for the ring.
                for (int m = 1; m <= cylen(r) && m <= kMaxRingSize; ++m)
                    if (cycle(r, m) == a)
                        marks[q] = cyarom(r) != 0 ? 'a' : 'A';
            }
            char prefix[16];
            // The remainder keeps the number to two digits and the prefix to its 11 columns; ring
            // 103 shows as 3.
            std::snprintf(prefix, sizeof prefix, "| RING %2d: ", r % 100);
            std::string line = Row(prefix, marks);
            line[78] = '|';
            exbuff_("R", line);
        }
    }
    if (titled) {
        exbuff_("3", Rule());
        exbuff_(" ", "");
    }
}

}  // namespace flp
