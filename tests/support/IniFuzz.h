// The fuzz entry of the INI file class: arbitrary bytes as the file, read, every key written back as it was
// read, and read again. Shared by the libFuzzer target and the test that replays the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tovrak::test {

// Input: the file's bytes. Every section is read, each of its keys written back with the value it read and
// the file read again, twice over, and a third time with spaces added at the values' ends. Returns "" or what
// broke: after the first round every section, key and value a text the code page holds on one line reads as
// before, after the second every value reads as the first round wrote it, and after the third every value
// reads as before, without the spaces.
std::string FuzzIniFile(const std::uint8_t* data, std::size_t size);

}  // namespace tovrak::test
