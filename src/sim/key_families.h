#pragma once

#include "sim/model_profile.h"

namespace vorn::sim {

// Makes a model of the numeric-key families what its printer is: the ranges
// its keys accept, defaults inside them, its speed range as "max_speed" and
// "min_speed", and (Alder) keys kept as soon as they are set. Other models
// are left as they are.
void ApplyKeyFamily(ModelProfile& profile);

}  // namespace vorn::sim
