// The edition profile seen by the edition-dependent code: the constants of
// the edition being built (profile.h of editions/tftd or editions/ufo, chosen
// by the include path) and the vocabulary and help tables both editions have.
#pragma once

#include "profile.h"

namespace edition {

inline constexpr int soldier_dat_size = 250 * soldier_rec_size;

}  // namespace edition
