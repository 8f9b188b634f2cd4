// The id of CATALOG's first aspect with a name, for tests that name aspects as a learner
// reads them.
#pragma once

#include "learn/catalog.h"

#include <gtest/gtest.h>

#include <string>

namespace lumitrak::learn {

inline std::string named(const Catalog& catalog, const std::string& name) {
    for (const Aspect& aspect : catalog.aspects()) {
        if (aspect.name == name) {
            return aspect.id;
        }
    }
    ADD_FAILURE() << "no aspect " << name;
    return {};
}

} // namespace lumitrak::learn
