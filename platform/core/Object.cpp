/*
 * Gives each registered object a slot in a shared table and frees it in the destructor, so a
 * remembered index and generation stop matching once the object dies.
 */
#include "platform/core/Object.h"

#include <cassert>

namespace ef {

std::uint32_t ObjectTable::add(Object* object) {
    if (!free_.empty()) {
        const std::uint32_t index = free_.back();
        free_.pop_back();
        slots_[index].object = object;
        return index;
    }
    slots_.push_back(Slot{object, 1});
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void ObjectTable::remove(std::uint32_t index) {
    assert(index < slots_.size() && slots_[index].object != nullptr);
    slots_[index].object = nullptr;
    // Must change before the slot is reused: a handle holding (4, 1) misses once slot 4 moves to
    // generation 2.
    ++slots_[index].generation;
    free_.push_back(index);
}

Object::~Object() {
    if (id_.table) id_.table->remove(id_.index);
}

void Object::registerIn(const std::shared_ptr<ObjectTable>& table) {
    assert(!id_.table && "an object is registered once");
    id_.table = table;
    id_.index = table->add(this);
    id_.generation = table->generationOf(id_.index);
}

}  // namespace ef
