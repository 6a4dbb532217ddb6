// JSON text for the --json output of velmor-cli, written by hand: a file name
// that is not valid UTF-8 must come out escaped and reversible, which a JSON
// library refuses to write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmor::cli {

// The text as a JSON string, quotes included. Valid UTF-8 is written as it
// is, with only what JSON requires escaped, and U+0085, U+2028 and U+2029,
// which some readers take for line ends. What is not, is escaped visibly
// and reversibly: on POSIX each stray byte 0xHH as \udcHH (the convention of
// Python's os.fsdecode, so os.fsencode gives the bytes back); on Windows an
// unpaired surrogate as its own \uXXXX.
std::string JsonString(std::string_view text);

// One JSON object on one line, its members in the order they are added,
// written compactly ({"a":1,"b":"x"}).
class JsonObject {
 public:
  JsonObject& String(std::string_view key, std::string_view text);
  JsonObject& Number(std::string_view key, std::int64_t value);
  JsonObject& Bool(std::string_view key, bool value);
  JsonObject& Null(std::string_view key);
  std::string Text() const { return "{" + members_ + "}"; }

 private:
  JsonObject& Member(std::string_view key, std::string_view valueText);
  std::string members_;
};

}  // namespace velmor::cli
