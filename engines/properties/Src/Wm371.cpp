/*
 * Holds the group table, the running sums and the lookup by code that the group contribution
 * estimation shares.
 */
#include "Wm371.h"

namespace Wm371 {

Joback_group* Joback_data = nullptr;
int32_t Actual_number_of_joback_groups = 0;
double Delta_t = 0.0;
double Delta_p = 0.0;
double A_coeff = 0.0, B_coeff = 0.0, C_coeff = 0.0, D_coeff = 0.0;
int32_t N_at = 0;
double Tb = 0.0;
double Actual_temperature = 0.0;

// Rows count from 1, leaving 0 to mean not found or no table.
int Joback_row(std::string_view code)
{
    if (Joback_data == nullptr)
        return 0;
    for (int i = 1; i <= Actual_number_of_joback_groups; ++i)
        if (Joback_data[i].Group_code == code)
            return i;
    return 0;
}

void init() { }
void fini() { }

}  // namespace Wm371
