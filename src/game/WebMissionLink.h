#pragma once
// What a web carrier asks of the level's mission director (QuestManager):
// the mission being played and the check-point counter it webs in mission 15.
// Found as the first one in the world.

namespace prowl {

class WebMissionLink {
 public:
  static constexpr const char* kPartnerName = "mission director";

  // The effective mission index (a stored index outside the level reads as 0).
  virtual int MissionIndex() const = 0;
  // One more check point reached (the mission counters' CheckPoint).
  virtual void CountCheckPoint() = 0;

 protected:
  ~WebMissionLink() = default;
};

}  // namespace prowl
