#pragma once
// Corrections for polar groups that sit close together: on the aliphatic skeleton (proximity),
// on neighbouring aromatic ring positions (ortho and benzyl ortho), and the peptide correction
// for a sequence of residue codes. Each adds its amounts through total_ and, with the table flag
// set, one explanation line per amount.

#include <string_view>

namespace flp {

void proxim_(int explain);
// Whether two amine nitrogen attachments a and b interact (ok) and whether at half strength.
void proxim_nn__(std::string_view tag, int a, int b, int& ok, int& half);
void orthoc_(int explain);
void orthonew_(int explain);
void peptide_(std::string_view text, int explain);

}  // namespace flp
