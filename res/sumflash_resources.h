// The program's resources, translated from sumflash.rc when the program is built.
#pragma once

#include "framework/resource_bundle.h"

const platform::ResourceBundle& SumflashResources();
