#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/eCollectableType.h"

#include <limits>
#include <string>

namespace KestruneSDKSlim
{
// One currency's definition.
struct CollectableData
{
    // The interface draws procedural shapes, so a currency's picture is a shape and its tint.
    struct SpriteLook
    {
        // "Circle", "Ring" or "RoundedRect".
        std::string Shape = "Circle";
        Engine::Color Tint{1.0f, 0.82f, 0.36f, 1.0f};

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("Shape", Shape, CheckShape{});
            i_V.Optional("Tint", Tint);
        }

        struct CheckShape
        {
            std::optional<std::string> operator()(const std::string& i_Shape) const
            {
                if (i_Shape == "Circle" || i_Shape == "Ring" || i_Shape == "RoundedRect")
                    return std::nullopt;
                return std::string(R"(expected one of "Circle", "Ring", "RoundedRect")");
            }
        };
    };

    // What a player holds before anything was stored for the currency; never negative.
    int InitialValue = 0;
    SpriteLook CollectableSprite;
    // The shared material of the earn-message sparkles.
    std::string ParticlesMaterial = "Confetti";
    // Per-axis multiplier of the sparkles' start size.
    Engine::Vector3 ParticlesSize{1.0f, 1.0f, 1.0f};
    // Always the key this record sits under; the loader writes it.
    Collectable::eCollectableType Type = Collectable::eCollectableType::Coin;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("InitialValue", InitialValue, CheckIntBetween{0, std::numeric_limits<int>::max()});
        i_V.Optional("CollectableSprite", CollectableSprite);
        i_V.Optional("ParticlesMaterial", ParticlesMaterial);
        i_V.Optional("ParticlesSize", ParticlesSize);
        i_V.Optional("Type", Type);
    }
};
} // namespace KestruneSDKSlim
