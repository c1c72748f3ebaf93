#include "items/ItemName.h"

#include <cstring>
#include <ostream>

namespace tp {

static_assert(sizeof(ItemName) == 40);

char* ItemName::Heap() const {
    char* p = nullptr;
    std::memcpy(&p, bytes_, sizeof p);
    return p;
}

void ItemName::SetHeap(char* p) { std::memcpy(bytes_, &p, sizeof p); }

void ItemName::Assign(std::string_view text) {
    size_ = static_cast<uint32_t>(text.size());
    if (size_ > kInline) {
        char* p = new char[size_];
        std::memcpy(p, text.data(), size_);
        SetHeap(p);
    } else if (size_ > 0) {
        std::memcpy(bytes_, text.data(), size_);
    }
}

// Moving copies the bytes: the inline name, or the heap address that they hold.
ItemName::ItemName(ItemName&& other) noexcept : size_(other.size_) {
    std::memcpy(bytes_, other.bytes_, kInline);
    other.size_ = 0;
}

ItemName& ItemName::operator=(const ItemName& other) {
    if (this != &other) *this = other.view();
    return *this;
}

ItemName& ItemName::operator=(ItemName&& other) noexcept {
    if (this != &other) {
        Free();
        size_ = other.size_;
        std::memcpy(bytes_, other.bytes_, kInline);
        other.size_ = 0;
    }
    return *this;
}

ItemName& ItemName::operator=(std::string_view text) {
    // The text may point into this name (a part of it assigned back): copy before freeing.
    ItemName copy(text);
    return *this = std::move(copy);
}

std::ostream& operator<<(std::ostream& out, const ItemName& name) { return out << name.view(); }

}  // namespace tp
