// Wildcards in FILE operands. Windows shells pass * and ? on as typed and
// leave them to each program, so velmor-cli expands them there itself, in
// FILE operands only: a --name of "AB?" stays a name whatever files exist.
#pragma once

#include <string>
#include <vector>

namespace velmor::cli {

// On Windows, each operand with * or ? in its last path component becomes
// the names it matches, in name order (case ignored), after the folder part
// as typed; "." and ".." are left out. An operand matching nothing is kept as
// typed, so its error names it. Elsewhere the shell has expanded them
// already, and the operands come back as they are.
std::vector<std::string> ExpandFileWildcards(std::vector<std::string> operands);

}  // namespace velmor::cli
