/*
 * Holds the look and timing values for themes, platforms, characters and the red area, and picks
 * the theme for a level. Each struct names its fields in a Visit template, where one line sets a
 * field's JSON key, whether the file must give it, and the rule for its value. The outer Visit
 * reaches the nested structs, so one pass over the outer class reads or writes the whole tree. The
 * theme part also has level queries, which rely on the rules in its Visit having been applied.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
class CustomizationParametersEditor
{
public:
    struct LevelThemeData
    {
        // Image name shown by the theme progress bar; empty for none.
        std::string ThemePreview;
        // The colour scheme applied while this theme runs.
        int ThemeId = 0;
        Engine::Color BlockColor;
        Engine::Color GreenHighlightColor;
        Engine::Color RedHighlightColor;

        // A field added to the struct must be listed here too. Otherwise it keeps its initial
        // value, and a file that gives its key is refused for an unknown field.
        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("ThemePreview", ThemePreview);
            // No range rule is possible here, because the valid ids depend on the colour schemes
            // file. LoadAndProvideConfigs compares the two once both are loaded.
            i_V.Required("ThemeId", ThemeId);
            i_V.Required("BlockColor", BlockColor);
            i_V.Required("GreenHighlightColor", GreenHighlightColor);
            i_V.Required("RedHighlightColor", RedHighlightColor);
        }
    };

    // Levels run through the themes in order, m_ThemesLevelChange levels each, and start over after
    // the last. The level number starts at 1.
    class ThemeParametersEditor
    {
    public:
        std::vector<int> ChangeThemePeriod;
        // Level slots on the theme progress bar.
        int ChangeLevelPeriod = 0;
        bool IsUseBonusLevels = false;

        int ThemesLevelChange() const { return m_ThemesLevelChange; }
        bool IsLastThemeLevel(int i_Level) const;
        // The level's 0-based position inside its theme.
        int ThemeProgression(int i_Level) const;
        // The reference points into m_Themes, so it must not outlive this object or be kept while
        // the record is read again.
        const LevelThemeData& CurrentTheme(int i_Level) const;
        const LevelThemeData& NextTheme(int i_Level) const;
        size_t ThemeCount() const { return m_Themes.size(); }
        // i_Index must be below ThemeCount(); this access does not wrap as CurrentTheme and
        // NextTheme do.
        const LevelThemeData& Theme(size_t i_Index) const { return m_Themes[i_Index]; }
        bool IsBonusLevel(int) const { return false; }
        bool IsCurrentLevelBonus(int) const { return false; }

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("ChangeThemePeriod", ChangeThemePeriod);
            i_V.Required("ChangeLevelPeriod", ChangeLevelPeriod, CheckIntBetween{1, 100});
            i_V.Required("IsUseBonusLevels", IsUseBonusLevels);
            i_V.Required("m_EnemyCount", m_EnemyCount);
            // A file may leave this out and keep the initial value; the rule is run on the value
            // in either case.
            i_V.Optional("m_ThemesLevelChange", m_ThemesLevelChange, CheckPositive{});
            // ThemeAt takes a remainder by the size of this list, so an empty one has to be
            // refused while loading.
            i_V.Required("m_Themes", m_Themes, CheckNotEmpty{});
        }

    private:
        const LevelThemeData& ThemeAt(int i_ThemeIndex) const;

        std::vector<int> m_EnemyCount;
        // Divisor of the level arithmetic, so it must stay above zero. With the initial 5, levels
        // 1 to 5 use the first theme and 6 to 10 the second, if there is one.
        int m_ThemesLevelChange = 5;
        std::vector<LevelThemeData> m_Themes;
    };

    struct PlatformParametersEditor
    {
        float ResetOffset = 0.0f;
        float ResetMoveDuration = 0.0f;
        // Unset lasts only until the record is read: the key is required, so a file without it
        // fails instead of leaving this value in use.
        Engine::eEase ResetMoveEase = Engine::eEase::Unset;
        float GreenHighlightFadeValue = 0.0f;
        float GreenHighlightAppearDuration = 0.0f;
        float GreenHighlightAppearDelay = 0.0f;
        Engine::eEase GreenHighlightAppearEase = Engine::eEase::Unset;
        // This initial value matters after loading too, since the key is optional and a file
        // without it keeps 0.05.
        float GreenHighlightOffsetY = 0.05f;
        bool IsUseRedHighliight = false;
        float RedHighlightFadeValue = 0.0f;
        float RedHighlightAppearDuration = 0.0f;
        Engine::eEase RedHighlightAppearEase = Engine::eEase::Unset;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("ResetOffset", ResetOffset);
            // The rule runs after the value is stored. If it reports a problem, reading stops with
            // an error at this field's path, and the record is left partly filled.
            i_V.Required("ResetMoveDuration", ResetMoveDuration, k_CheckSeconds);
            i_V.Required("ResetMoveEase", ResetMoveEase);
            i_V.Required("GreenHighlightFadeValue", GreenHighlightFadeValue);
            i_V.Required("GreenHighlightAppearDuration", GreenHighlightAppearDuration, k_CheckSeconds);
            i_V.Required("GreenHighlightAppearDelay", GreenHighlightAppearDelay, k_CheckSeconds);
            i_V.Required("GreenHighlightAppearEase", GreenHighlightAppearEase);
            i_V.Optional("GreenHighlightOffsetY", GreenHighlightOffsetY);
            // The key's spelling is part of the file format. Changing only this string would make
            // files that use the present one fail with an unknown field.
            i_V.Required("IsUseRedHighliight", IsUseRedHighliight);
            i_V.Required("RedHighlightFadeValue", RedHighlightFadeValue);
            i_V.Required("RedHighlightAppearDuration", RedHighlightAppearDuration, k_CheckSeconds);
            i_V.Required("RedHighlightAppearEase", RedHighlightAppearEase);
        }
    };

    struct CharacterParametersEditor
    {
        float MuscleWeight = 0.0f;
        float PinWeight = 0.0f;
        MinMaxRange ScaleDownOnDeathDelay;
        float FadeValue = 0.0f;
        float AppearDuration = 0.0f;
        Engine::eEase AppearEase = Engine::eEase::Unset;
        float Duration = 0.0f;
        float DisappearDuration = 0.0f;
        Engine::eEase DisappearEase = Engine::eEase::Unset;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("MuscleWeight", MuscleWeight);
            i_V.Required("PinWeight", PinWeight);
            // The same rule is applied here to a whole MinMaxRange, so it has to accept that type
            // as well as a plain float.
            i_V.Required("ScaleDownOnDeathDelay", ScaleDownOnDeathDelay, k_CheckSeconds);
            i_V.Required("FadeValue", FadeValue);
            i_V.Required("AppearDuration", AppearDuration, k_CheckSeconds);
            i_V.Required("AppearEase", AppearEase);
            i_V.Required("Duration", Duration, k_CheckSeconds);
            i_V.Required("DisappearDuration", DisappearDuration, k_CheckSeconds);
            i_V.Required("DisappearEase", DisappearEase);
        }
    };

    struct GameParamtersEditor
    {
        float RedAreaFade = 0.0f;
        // Seconds of the red area's show cycle; also the doll's turn.
        float RedAreaRotateDuration = 0.0f;
        float RedAreaAppearDelay = 0.0f;
        float RedAreaAppearDuration = 0.0f;
        Engine::eEase RedAreaAppearEase = Engine::eEase::Unset;
        float RedAreaDisappearDuration = 0.0f;
        Engine::eEase RedAreaDisappearEase = Engine::eEase::Unset;

        // The order of these lines is the order of the fields in a written file. It also decides
        // which error is seen first, because the reader stops at the first missing or refused
        // field.
        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("RedAreaFade", RedAreaFade);
            i_V.Required("RedAreaRotateDuration", RedAreaRotateDuration, k_CheckSeconds);
            i_V.Required("RedAreaAppearDelay", RedAreaAppearDelay, k_CheckSeconds);
            i_V.Required("RedAreaAppearDuration", RedAreaAppearDuration, k_CheckSeconds);
            i_V.Required("RedAreaAppearEase", RedAreaAppearEase);
            i_V.Required("RedAreaDisappearDuration", RedAreaDisappearDuration, k_CheckSeconds);
            i_V.Required("RedAreaDisappearEase", RedAreaDisappearEase);
        }
    };

    ThemeParametersEditor ThemeParameters;
    PlatformParametersEditor PlatformParameters;
    CharacterParametersEditor CharacterParameters;
    GameParamtersEditor GameParameters;

    // Each part has its own Visit, so it is read from a nested object by the same codec. All four
    // are required: leaving a part out is an error at that part's key, before any of its own
    // fields is looked at.
    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("ThemeParameters", ThemeParameters);
        i_V.Required("PlatformParameters", PlatformParameters);
        i_V.Required("CharacterParameters", CharacterParameters);
        i_V.Required("GameParameters", GameParameters);
    }
};
} // namespace KestruneSDKSlim
