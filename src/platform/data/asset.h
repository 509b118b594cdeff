#pragma once
// Asset fields name an entry of the content's asset manifest (content/assets.json); the loader
// refuses names the manifest does not have. An animation clip's name is the state it plays.

#include <string>
#include <string_view>

namespace hollyfen {

enum class AssetKind { material, sprite, sound, clip, controller };

// The manifest section of each kind: "materials", "sprites", "sounds", "clips", "controllers".
[[nodiscard]] std::string_view asset_section(AssetKind kind);

template <AssetKind K>
struct Asset {
  static constexpr AssetKind kind = K;
  std::string name;  // empty: none

  Asset() = default;
  explicit Asset(std::string n) : name(std::move(n)) {}
  explicit operator bool() const { return !name.empty(); }
  friend bool operator==(const Asset&, const Asset&) = default;
};

using Material = Asset<AssetKind::material>;
using Sprite = Asset<AssetKind::sprite>;
using AudioClip = Asset<AssetKind::sound>;
using AnimationClip = Asset<AssetKind::clip>;
using ControllerAsset = Asset<AssetKind::controller>;

}  // namespace hollyfen
