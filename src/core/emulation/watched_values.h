#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/link.h"

// The values a person follows while the emulation runs: the columns of
// `velk run --watch` and the program's plot. A name is one of the table of
// input references (VELK_RPM, ADC.1, TIM.3) or an @name of the project.

namespace velk {

struct Project;

// The slot a name denotes: its digital slot when it has one, else its
// analogue slot; an empty link for a name that denotes neither.
Link ResolveWatched(const Project& project, std::string_view name);

// The slot's value as a number: 0 or 1 for a digital slot, the real for an
// analogue one, 0 for a link that denotes no slot.
float WatchedValue(const Project& project, Link link);

// Every name ResolveWatched takes, as a picker lists them: the project's
// @names in their order, then the table of input references in its order,
// "NAME" for a family of one slot and "NAME.1" ... "NAME.n" otherwise.
std::vector<std::string> WatchableNames(const Project& project);

}  // namespace velk
