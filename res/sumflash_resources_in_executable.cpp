// On Windows the resources are the executable's own, compiled by windres from
// sumflash.rc; the framework finds them there, so the tables are empty.
#include "res/sumflash_resources.h"

const platform::ResourceBundle& SumflashResources()
{
    static const platform::ResourceBundle none{};
    return none;
}
