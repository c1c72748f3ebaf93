#pragma once
// Associations as test failures show them.

#include <ostream>

#include "app/Associations.h"

namespace tp {

inline void PrintTo(const Association& a, std::ostream* os) {
    *os << "{\"" << a.extensions << "\" -> \"" << a.program << "\"}";
}

}  // namespace tp
