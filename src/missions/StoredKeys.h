#pragma once
// The preferences-store keys of the mission game and their values when
// absent. A read of an absent key gives the default; nothing checks presence.

namespace prowl::stored {

// (int) mission index from 0. Absent: 0.
inline constexpr const char* kCurrentQuest = "currentQuest";
// (int) the spendable total, the skin shop's currency. Absent: 0.
inline constexpr const char* kScore = "Score";
// (int) the creature's maximum health and mana carried between missions.
inline constexpr const char* kHP = "HP";
inline constexpr const char* kMP = "MP";
// (int) the chosen skin: index into the shop's skin list and QuestManager.PlayerMat.
inline constexpr const char* kSetTexture = "setTexture";
// (text) the player's name.
inline constexpr const char* kPlayerName = "PlayerName";
// (int) 1 once the first name has been saved.
inline constexpr const char* kStarted = "Started";
// (int) 1 asks the skin shop to reset score, skins and mission.
inline constexpr const char* kGameEnd = "gameEnd";
// (float) where the creature last died.
inline constexpr const char* kPlayerPositionX = "PlayerPositionX";
inline constexpr const char* kPlayerPositionY = "PlayerPositionY";
inline constexpr const char* kPlayerPositionZ = "PlayerPositionZ";
inline constexpr float kPlayerPositionXDefault = 525.8f;
inline constexpr float kPlayerPositionYDefault = 20.63f;
inline constexpr float kPlayerPositionZDefault = 523.0f;
// (int) character choice, 0 = the default creature, the only one there is.
inline constexpr const char* kPlayer = "Player";
inline constexpr int kPlayerChoices = 1;
// (int) demo mode flag.
inline constexpr const char* kDemo = "demo";
// (int) 1 = the privacy notice must still be shown (the default), 2 = agreed.
inline constexpr const char* kPolicy = "Policy";
inline constexpr int kPolicyDefault = 1;

}  // namespace prowl::stored
