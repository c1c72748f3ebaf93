#pragma once
// The title line of the Copy/Move dialog and the delete question.

#include <cstddef>
#include <string>

#include "fileops/FileOpRequest.h"

namespace tp {

class Texts;

// "Copy 'path'", "Move 3 items", "Do you really want to delete 'path' ?"... for `count` items, the first
// of them `firstPath`, in the language of `texts`.
std::string FormatOperationTitle(const Texts& texts, FileOpKind kind, size_t count,
                                 const std::string& firstPath);

}  // namespace tp
