/*
 * Groups the volumes, pitches and song durations of the game's sounds and hands them to a visitor
 * under fixed keys. The main values are Required, whereas the light signals form an Optional block
 * with usable defaults of their own.
 */
#pragma once

#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/MinMaxRange.h"

namespace KestruneSDKSlim
{
// Volumes 0..1, pitches as multipliers; pitch ranges are drawn per play.
struct SoundsData
{
    // The sounds that tell green from red without looking at the colours.
    struct LightSignalsData
    {
        float GreenVolume = 0.7f;
        float RedVolume = 0.8f;

        template <typename V> void Visit(V& i_V)
        {
            // Both light volumes are checked as fractions, in contrast to the volumes of the outer
            // block, which are passed without a check.
            i_V.Optional("GreenVolume", GreenVolume, k_CheckFraction);
            i_V.Optional("RedVolume", RedVolume, k_CheckFraction);
        }
    };

    // These zeros are placeholders until loading, since every key of the outer block except
    // LightSignals is Required.
    float DollSongVolume = 0.0f;
    float ShootVolume = 0.0f;
    // A single number, unlike the other pitches, which are ranges.
    float ShootPitch = 0.0f;
    float KilledVolume = 0.0f;
    MinMaxRange KilledPitch;
    float KickVolume = 0.0f;
    MinMaxRange KickPitch;
    float ActiveKickVolume = 0.0f;
    MinMaxRange ActiveKickPitch;
    float CompleteVolume = 0.0f;
    MinMaxRange MinMaxSongDuration;
    float DollSongDuration = 0.0f;
    LightSignalsData LightSignals;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("DollSongVolume", DollSongVolume);
        i_V.Required("ShootVolume", ShootVolume);
        i_V.Required("ShootPitch", ShootPitch);
        i_V.Required("KilledVolume", KilledVolume);
        i_V.Required("KilledPitch", KilledPitch);
        i_V.Required("KickVolume", KickVolume);
        i_V.Required("KickPitch", KickPitch);
        i_V.Required("ActiveKickVolume", ActiveKickVolume);
        i_V.Required("ActiveKickPitch", ActiveKickPitch);
        i_V.Required("CompleteVolume", CompleteVolume);
        // The same check object is given a MinMaxRange here and a plain float on the next line, so
        // it has to accept both types.
        i_V.Required("MinMaxSongDuration", MinMaxSongDuration, k_CheckSeconds);
        i_V.Required("DollSongDuration", DollSongDuration, k_CheckSeconds);
        i_V.Optional("LightSignals", LightSignals);
    }
};
} // namespace KestruneSDKSlim
