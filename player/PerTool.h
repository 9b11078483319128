#pragma once
// Reading the entry of a per-tool array (one entry per tool type, indexed by the selected tool number).

#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

// The live target of entry `index` of `entries`; null when the entry is missing, empty or destroyed.
template <class T>
T* perTool(const std::vector<ef::Ref<T>>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}
