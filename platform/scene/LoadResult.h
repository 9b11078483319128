#pragma once
// The scene loader's names for the engine's one result type (platform/core/Result.h). Nothing throws out
// of the scene loader.

#include "platform/core/Result.h"

namespace ef {

using LoadError = Error;
using Loaded = Done;
template <class T = Loaded>
using LoadResult = Result<T>;

}  // namespace ef
