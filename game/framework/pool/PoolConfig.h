#pragma once

#include "engine/core/ObjectTemplate.h"

#include <vector>

namespace KestruneSDKSlim
{
// How one kind of pooled object is made. A template without a builder counts as none.
struct PoolConfig
{
    // Take templates from TemplateList instead of Template.
    bool UseList = false;
    Engine::ObjectTemplate Template;
    std::vector<Engine::ObjectTemplate> TemplateList;
    // Pre-creation passes at wake: each pass makes one object of Template, or one of every
    // non-empty entry of TemplateList.
    int InitialQuantity = 0;
};
} // namespace KestruneSDKSlim
