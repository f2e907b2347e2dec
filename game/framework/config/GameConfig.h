/*
 * Gathers the game's setting blocks into one object that is filled in a single visitor pass.
 * GameConfigBase carries a few top-level settings and the singleton base, and GameConfig adds one
 * member per area. Visit goes through the base's keys first, then passes each block under its
 * section name, where the block's own Visit takes over. Of these sections only Shop is required;
 * another one may be left out and then keeps its constructed values.
 */
#pragma once

#include "game/framework/config/AdsMediation.h"
#include "game/framework/config/CameraVariablesEditor.h"
#include "game/framework/config/CustomizationParametersEditor.h"
#include "game/framework/config/DebugVariablesEditor.h"
#include "game/framework/config/GamePlayVariablesEditor.h"
#include "game/framework/config/GridEdgeVariablesEditor.h"
#include "game/framework/config/HUDVariablesEditor.h"
#include "game/framework/config/HapticsVariablesEditor.h"
#include "game/framework/config/InputVariablesEditor.h"
#include "game/framework/config/LevelsVariablesEditor.h"
#include "game/framework/config/MenuVariablesEditor.h"
#include "game/framework/config/PlayerVariablesEditor.h"
#include "game/framework/config/ResolutionsData.h"
#include "game/framework/config/ShopParametersEditor.h"
#include "game/framework/config/SignalsParametersEditor.h"
#include "game/framework/config/SoundsData.h"
#include "game/framework/managers/SingletonAsset.h"

#include <string>

namespace KestruneSDKSlim
{
// Declared early because the base class below names GameConfig as a template argument before it is
// defined.
class GameConfig;

class GameConfigBase : public SingletonAsset<GameConfig>
{
public:
    // Authoring only.
    bool IsIOSATT = false;
    std::string ATTPrivacyPolicy = "https://example.com/privacy";
    bool MAXControlsLocalizations = false;

    ::KestruneSDKSlim::AdsMediation AdsMediation;
    ::KestruneSDKSlim::ResolutionsData ResolutionsData;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("IsIOSATT", IsIOSATT);
        i_V.Optional("ATTPrivacyPolicy", ATTPrivacyPolicy);
        i_V.Optional("MAXControlsLocalizations", MAXControlsLocalizations);
        i_V.Optional("AdsMediation", AdsMediation);
        i_V.Optional("ResolutionsData", ResolutionsData);
    }

protected:
    // Protected, so the base can be built only as part of a derived class.
    GameConfigBase() = default;
};

// Every tunable of the game. Read the blocks at the moment of use; only the debug toggles, the grid
// curves' mode and the haptics gate change during a run.
class GameConfig : public GameConfigBase
{
public:
    DebugVariablesEditor Debug;
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    MenuVariablesEditor Menus;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;
    CustomizationParametersEditor Customization;
    SoundsData Sounds;
    HapticsVariablesEditor Haptics;
    ShopParametersEditor Shop;
    GridEdgeVariablesEditor GridEdge;
    SignalsParametersEditor Signals;

    template <typename V> void Visit(V& i_V)
    {
        // The base's Visit is hidden by this one and is not virtual. Without this call its keys
        // would be skipped.
        GameConfigBase::Visit(i_V);
        i_V.Optional("Debug", Debug);
        i_V.Optional("Input", Input);
        // Optional as a section, yet most keys inside are required: a file may omit GamePlay
        // whole, but one that gives it must supply those keys.
        i_V.Optional("GamePlay", GamePlay);
        i_V.Optional("Levels", Levels);
        i_V.Optional("HUD", HUD);
        i_V.Optional("Menus", Menus);
        i_V.Optional("Player", Player);
        i_V.Optional("Camera", Camera);
        i_V.Optional("Customization", Customization);
        i_V.Optional("Sounds", Sounds);
        i_V.Optional("Haptics", Haptics);
        // Not made by the constructor: the file has to give it.
        i_V.Required("Shop", Shop);
        i_V.Optional("GridEdge", GridEdge);
        i_V.Optional("Signals", Signals);
    }
};
} // namespace KestruneSDKSlim
