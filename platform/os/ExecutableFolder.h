#pragma once
// Where the running program lies, for finding what was installed beside it (its data folder).

#include <filesystem>

namespace ef::os {

// The folder of the running executable; empty when it cannot be told.
std::filesystem::path executableFolder();

}  // namespace ef::os
