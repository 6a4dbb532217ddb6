// What the web view tells the browser's file layer, beyond the seam every
// platform's file layer has (item/file_layer.h): how a save reaches each
// file the user gave the page. The layer itself decides nothing about it.
#pragma once

#include <filesystem>

#include "web/engine_contract.h"

namespace velmor::web {

// Whether the browser gave `file` with a handle that writes back into it.
bool HasWritableHandle(const std::filesystem::path& file);

// How a save reaches `file` from now on. Until told, a save of it is
// refused as "File access denied.", never guessed.
void SaveFileBy(const std::filesystem::path& file, SaveWay way);

}  // namespace velmor::web
