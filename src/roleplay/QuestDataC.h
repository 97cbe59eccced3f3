#pragma once
// The quest database: quests referred to by their index; entry 0 is "no
// quest". A quest is finished at `finishProgress` and pays its rewards
// (money, experience, one of each item, each piece of equipment) through
// QuestClear; a reward that does not fit the inventory is lost.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace prowl {

class QuestDataC : public Component {
  PROWL_COMPONENT(QuestDataC, Component)
 public:
  struct Quest {
    PROWL_RECORD(Quest)
    std::string questName;
    AssetRef<Texture> icon;
    std::string description;
    int finishProgress = 5;
    int rewardCash = 100;
    int rewardExp = 100;
    std::vector<int> rewardItemID;       // usable items, one of each
    std::vector<int> rewardEquipmentID;  // equipment pieces
    static void Register(TypeBuilder<Quest>& t);
  };

  std::vector<Quest> questData = std::vector<Quest>(3);

  bool Has(int id) const { return id >= 0 && static_cast<size_t>(id) < questData.size(); }
  // The quest of an id; an id outside the table reads as entry 0, with a log line.
  const Quest& Entry(int id) const;
  // Pays quest `id`'s rewards to `player` (its inventory and statistics record).
  void QuestClear(int id, SceneObject& player) const;

  static void Register(TypeBuilder<QuestDataC>& t);
};

}  // namespace prowl
