// JSON text for the messages the worker posts to the page.
#pragma once

#include <string>
#include <string_view>

namespace velmor::web {

// `text` as a JSON string, quotes included; every character outside
// printable ASCII as \uXXXX, so the result is ASCII.
std::string JsonString(std::u16string_view text);
std::string JsonString(std::string_view ascii);

}  // namespace velmor::web
