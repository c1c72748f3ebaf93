#include "items/ItemName.h"

#include <cstring>
#include <ostream>

namespace tp {

void ItemName::Assign(std::string_view text) {
    size_ = static_cast<uint32_t>(text.size());
    if (size_ > kInline) {
        heap_ = new char[size_];
        std::memcpy(heap_, text.data(), size_);
    } else if (size_ > 0) {
        std::memcpy(inline_, text.data(), size_);
    }
}

ItemName::ItemName(ItemName&& other) noexcept : size_(other.size_) {
    if (size_ > kInline)
        heap_ = other.heap_;
    else
        std::memcpy(inline_, other.inline_, size_);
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
        if (size_ > kInline)
            heap_ = other.heap_;
        else
            std::memcpy(inline_, other.inline_, size_);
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
