#pragma once

namespace Engine
{
class GameObject;
class PhysicsWorld;
} // namespace Engine

namespace StillStanding
{
// Which physics layer each kind of object of the game scene is on. Everything not named here
// (the platforms, the board) stays on the default layer 0.
inline constexpr int k_CharacterLayer = 8;     // the capsule of a standing character
inline constexpr int k_LimbLayer = 9;          // the parts of a limp ragdoll
inline constexpr int k_KickLayer = 10;         // the volumes characters kick with
inline constexpr int k_WaterLayer = 11;        // the fall trigger under the grid
inline constexpr int k_KickDetectorLayer = 12; // where a character can be kicked
// What only the shop preview's camera draws (and the main camera leaves out): the preview's
// renderers and its pedestal, none of which has a collider.
inline constexpr int k_PreviewLayer = 13;

// How many kicked or dead characters may lie as articulated dolls at once; the rest fall as one
// body. A doll costs about as much as a dozen standing characters, and in a big crowd kicks
// cascade, so without a cap the step grows many times over.
inline constexpr int k_ArticulatedRagdollBudget = 8;

// Seconds a character (and what it touches) must stand all but still before it sleeps. Shorter
// than the engine's default: a crowd standing through a red light then costs the step little.
inline constexpr float k_SleepDelay = 0.8f;

// The game's physics settings. The layer matrix: kick volumes meet only each other and the kick
// detectors (detectors do not meet one another: neither side of such a pair kicks), the water
// only characters, and limp limbs of different characters pass through each other, so a crowd
// of kicked bots does not turn into a pile of contacts. And the budget of articulated dolls and
// the sleep delay.
void ConfigurePhysics(Engine::PhysicsWorld& io_World);

// Puts i_Object and everything below it on i_Layer.
void SetLayerRecursively(Engine::GameObject& i_Object, int i_Layer);
} // namespace StillStanding
