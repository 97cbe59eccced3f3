#pragma once
// Assets (meshes, textures, clips, sounds, controllers, ...) are shared, named
// data loaded from content on first use. A component field of type
// AssetRef<T> names one; the scene loader resolves it through the asset
// registry. Each asset class names its kind in `static constexpr kKind`.

#include <memory>
#include <string>
#include <string_view>

namespace prowl {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

template <class T>
class AssetRef {
 public:
  using Target = T;

  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}

  T* Get() const { return asset_.get(); }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  bool operator==(std::nullptr_t) const { return asset_ == nullptr; }
  const std::shared_ptr<T>& Shared() const { return asset_; }
  std::string_view Name() const { return asset_ ? std::string_view(asset_->Name()) : std::string_view(); }

 private:
  std::shared_ptr<T> asset_;
};

}  // namespace prowl
