/*
 * Keeps a name's bytes either in the object's own 36-byte array or, when longer, in a heap block
 * whose address is stored in the first bytes of that array. size_ alone tells which, so every
 * reader of the bytes (data, Free, the moves) tests size_ > kInline. Neither place holds a
 * terminating NUL, so callers go by size() and never treat data() as a C string. Copies allocate a
 * fresh block, while moves hand the bytes over and set the source's size to 0, after which the
 * source frees nothing.
 */
#pragma once
// The name of an item, as bytes. Names up to 36 bytes (almost all of them) live inside the record, so that a
// listing of 100,000 files does not make 100,000 small heap blocks; longer ones go to the heap. Reads like a
// std::string_view, and converts to std::string where a caller wants one.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tp {

class ItemName {
public:
    // The longest name kept inline: 36 bytes stay in bytes_, while 37 go to a heap block of
    // exactly 37 bytes.
    static constexpr size_t kInline = 36;

    ItemName() noexcept = default;
    ItemName(std::string_view text) { Assign(text); }  // NOLINT: names come from strings everywhere
    ItemName(const std::string& text) : ItemName(std::string_view(text)) {}  // NOLINT
    ItemName(const char* text) : ItemName(std::string_view(text)) {}         // NOLINT
    // A copy of a long name gets a heap block of its own, so each object owns at most one block
    // and frees it alone.
    ItemName(const ItemName& other) { Assign(other.view()); }
    ItemName(ItemName&& other) noexcept;
    ItemName& operator=(const ItemName& other);
    ItemName& operator=(ItemName&& other) noexcept;
    ItemName& operator=(std::string_view text);
    ItemName& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemName& operator=(const char* text) { return *this = std::string_view(text); }
    ~ItemName() { Free(); }

    const char* data() const { return size_ > kInline ? Heap() : bytes_; }
    size_t size() const { return size_; }
    size_t length() const { return size_; }
    bool empty() const { return size_ == 0; }
    // No bounds check; front and back likewise need a name that is not empty.
    char operator[](size_t i) const { return data()[i]; }
    char front() const { return data()[0]; }
    char back() const { return data()[size_ - 1]; }
    const char* begin() const { return data(); }
    const char* end() const { return data() + size_; }

    // The view points at the inline or heap bytes, so it stays valid only until the name is
    // changed or destroyed.
    std::string_view view() const { return {data(), size_}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT
    operator std::string() const { return str(); }        // NOLINT

    // Returns a copy; a pos beyond size() throws std::out_of_range, as std::string_view::substr
    // does.
    std::string substr(size_t pos, size_t count = std::string_view::npos) const {
        return std::string(view().substr(pos, count));
    }
    size_t find(std::string_view what, size_t pos = 0) const { return view().find(what, pos); }
    size_t find(char what, size_t pos = 0) const { return view().find(what, pos); }
    size_t rfind(char what, size_t pos = std::string_view::npos) const { return view().rfind(what, pos); }
    bool starts_with(std::string_view prefix) const { return view().starts_with(prefix); }
    bool starts_with(char c) const { return view().starts_with(c); }
    bool ends_with(std::string_view suffix) const { return view().ends_with(suffix); }
    int compare(std::string_view other) const { return view().compare(other); }

    friend bool operator==(const ItemName& a, const ItemName& b) { return a.view() == b.view(); }
    friend bool operator==(const ItemName& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ItemName& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const ItemName& a, const char* b) { return a.view() == b; }
    // Orders byte by byte, the way std::string_view compares.
    friend auto operator<=>(const ItemName& a, const ItemName& b) { return a.view() <=> b.view(); }
    friend auto operator<=>(const ItemName& a, std::string_view b) { return a.view() <=> b; }

    friend std::string operator+(std::string_view a, const ItemName& b) { return std::string(a).append(b); }
    friend std::string operator+(const std::string& a, const ItemName& b) { return std::string(a).append(b); }
    friend std::string operator+(const char* a, const ItemName& b) { return std::string(a).append(b); }
    // Appends into the given temporary and returns it, so its buffer is reused.
    friend std::string operator+(std::string&& a, const ItemName& b) { return std::move(a.append(b)); }
    friend std::string operator+(const ItemName& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const ItemName& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const ItemName& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const ItemName& a, char b) { return a.str() + b; }

private:
    // Sets size_ and the bytes without freeing what is held, so it suits only an object that holds
    // nothing yet, as in the constructors.
    void Assign(std::string_view text);
    // A long name's bytes are on the heap, their address in the first bytes of `bytes_`.
    char* Heap() const;
    void SetHeap(char* p);
    // Leaves size_ as it is; whoever keeps the object afterwards must set a new size.
    void Free() {
        if (size_ > kInline) delete[] Heap();
    }

    // Aligned to 8 so the stored heap address sits on a pointer boundary; with the 4-byte size the
    // object is 40 bytes.
    alignas(8) char bytes_[kInline] = {};
    uint32_t size_ = 0;
};

// Writes the name's bytes as they are, with no quotes added.
std::ostream& operator<<(std::ostream& out, const ItemName& name);

}  // namespace tp
