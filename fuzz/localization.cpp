// The localization table: comma-separated text, split into rows and typed cells.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const CSVReader::Row& row : CSVReader::Parse(std::string_view(reinterpret_cast<const char*>(data), size)))
        for (const auto& [key, cell] : row) CSVReader::ToText(cell);
    return 0;
}
