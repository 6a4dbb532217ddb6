#pragma once

#include <string>
#include <string_view>

namespace velmor {

// Upper-cases a name the way Save stores it: one code unit at a time, same
// length; a-z become A-Z and everything else stays as it is.
std::u16string UpperCaseName(std::u16string_view text);

}  // namespace velmor
