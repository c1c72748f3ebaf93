#pragma once
// The outcome of one step of a walk, a file operation or opening a location.

namespace tp {

enum class Step : int {
    Failed = 0,  // failed or skipped: the rest goes on
    Done = 1,
    Abort = 2,  // stop everything
};

}  // namespace tp
