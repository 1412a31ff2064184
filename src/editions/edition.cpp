// The tables both editions share, and the long facility names.
#include "editions/edition.h"

namespace edition {

const char *const rdy_status[rdy_states] = {
    "Ready",
    "Out",
    "Repairs",
    "Refuelling",
    "Rearming",
};

const char *facil_long_names[facility_types];

void set_fac_long_names()
{
    if (facil_long_names[0] != nullptr)
        return;
    for (int i = 0; i < facility_types; i++)
        facil_long_names[i] = facil_name[i];
    if constexpr (is_tftd) {
        for (int i = 0; i < tftd_long_count; i++)
            facil_long_names[tftd_long_first + i] = tftd_long_names[i];
    }
}

}  // namespace edition
