/*
 * Returns the program folder as the path fixed at build time.
 */
#include "support/syntheticproject.h"

namespace quarnel::bench {

std::filesystem::path programFolder()
{
    return QUARNEL_PROGRAM_DIR;
}

} // namespace quarnel::bench
