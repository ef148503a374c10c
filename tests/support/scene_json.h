// Reading and breaking scene files in contract tests: the file's data, an object found by
// name anywhere in the tree, and whether a list of faults names a text. Named as the tests
// that use them always named them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/scene_files.h"

namespace test {

inline nlohmann::json readScene(const std::string& path) {
    nlohmann::json scene;
    EXPECT_TRUE(eng::data::ReadJsonFile(path, scene)) << path;
    return scene;
}

inline nlohmann::json* objectNamed(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (nlohmann::json* found = objectNamed(o["children"], name)) return found;
    }
    return nullptr;
}

inline bool mentions(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& f : faults)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace test
