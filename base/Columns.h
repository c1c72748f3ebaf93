#pragma once
// Panel columns. Each column is named by one bit, so a set of columns is a bit mask; the slot orders the
// columns in the setup dialog and the column menu, and decides where a column is inserted when shown.

#include <cstdint>

namespace tp {

constexpr uint32_t kColumnName = 1;
constexpr uint32_t kColumnExt = 2;
constexpr uint32_t kColumnSize = 4;
constexpr uint32_t kColumnFileType = 8;
constexpr uint32_t kColumnModified = 16;
constexpr uint32_t kColumnAccessed = 32;
constexpr uint32_t kColumnCreated = 64;
constexpr uint32_t kColumnAttrib = 128;
constexpr uint32_t kColumnPath = 512;
constexpr uint32_t kColumnComment = 1024;

// The slot of a column id; -1 for an id that names no column (0x100, for one, names none).
constexpr int ColumnSlot(uint32_t id) {
    switch (id) {
        case kColumnName: return 0;
        case kColumnExt: return 1;
        case kColumnSize: return 2;
        case kColumnFileType: return 3;
        case kColumnModified: return 4;
        case kColumnAccessed: return 5;
        case kColumnCreated: return 6;
        case kColumnAttrib: return 7;
        case kColumnPath: return 2;
        case kColumnComment: return 1;
        default: return -1;
    }
}

}  // namespace tp
