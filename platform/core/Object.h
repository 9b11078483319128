#pragma once
// Base of everything a scene owns (entities and components), and the table that lets handles to them
// read as missing once they are destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ef {

class Object;

// Slots of live objects with a generation each. A slot's generation changes when its object dies, so a
// handle that remembers (index, generation) can tell that its target is gone. The table is shared by the
// handles, so it outlives the world that filled it and a handle never dangles.
class ObjectTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    // Takes a free slot for `object`; returns its index.
    std::uint32_t add(Object* object);
    // Frees the slot: every handle to it now reads as missing.
    void remove(std::uint32_t index);
    Object* find(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    std::uint32_t generationOf(std::uint32_t index) const { return slots_[index].generation; }
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Identity of an object in its table.
struct ObjectId {
    std::shared_ptr<ObjectTable> table;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Registered in a table (by the world) when created; the table frees the slot on destruction.
    void registerIn(const std::shared_ptr<ObjectTable>& table);
    const ObjectId& id() const { return id_; }

private:
    std::string name_;
    ObjectId id_;
};

}  // namespace ef
