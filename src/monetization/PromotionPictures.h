#pragma once
// What the promotion picture and the cross-promotion icon share: taking a
// list of games from the document (store links paired by position with
// picture addresses), downloading each picture once into its own folder of
// the app data folder, and reading the pictures and click flags back.
//
// Keys per position n: store link, picture address, the picture's stored
// name (as derived from its address: the text after the last "/", query
// kept) and its click flag (1 = clicked). A file holds the picture as PNG,
// named by the stored name reduced to [A-Za-z0-9._-] (DataFiles).

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/net/Picture.h"

namespace prowl {

class Texture;
class World;

struct PromotionKeys {
  const char* storeLink;   // "storeLink" + n
  const char* imageLink;   // "imgLink" + n
  const char* imageName;   // "ImageName_" + n
  const char* imageClick;  // "Imageclick_" + n
  const char* folder;      // of the app data folder
  bool logLinks;           // the icon logs each store link and picture address
};

class PromotionPictures {
 public:
  static const PromotionKeys kPromotion;
  static const PromotionKeys kIcon;

  explicit PromotionPictures(const PromotionKeys& keys) : keys_(keys) {}

  // Takes the lists into storeIds / imgLinks and stores each pair. False
  // when the picture list is shorter than the store list: the positions up
  // to its length are taken and nothing is downloaded.
  bool TakeLists(World& world, const std::vector<std::string>& stores, const std::vector<std::string>& pictures,
                 std::vector<std::string>& storeIds, std::vector<std::string>& imgLinks) const;
  // One picture after the other, each written where its position has no
  // picture of that name yet, then prepared. Walks its own copy of the list.
  Routine Download(World& world, std::vector<std::string> links);
  // Starts reading and decoding position n's stored picture off the main
  // thread, so a draw only hands a texture over.
  void Prepare(World& world, int n);
  // Whether position n's prepared picture is decoded (a draw waits for nothing).
  bool Ready(int n) const;

  // Positions with both a store link and a picture address.
  static int Count(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
  bool Clicked(World& world, int n) const;
  void SetClicked(World& world, int n) const;
  // The picture of position n; null when it has none on disk. The prepared
  // picture of its stored name is taken, waited for while it decodes; any
  // other is read and decoded here.
  std::shared_ptr<Texture> LoadSprite(World& world, int n) const;

 private:
  std::string Key(const char* prefix, int n) const { return prefix + std::to_string(n); }
  // The name a picture address gives position n; empty when it gives none.
  static std::string DerivedName(const std::vector<std::string>& links, size_t n);
  std::future<std::string> WritePicture(std::vector<unsigned char> bytes, PictureLimits limits, std::string name) const;
  void StoreName(World& world, int n, const std::string& name) const;

  struct PreparedPicture {
    std::string name;
    std::shared_future<std::shared_ptr<Texture>> texture;
  };

  PromotionKeys keys_;
  std::vector<PreparedPicture> prepared_;  // by position
};

}  // namespace prowl
