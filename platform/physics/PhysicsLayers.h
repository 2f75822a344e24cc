#pragma once
// How physics layers are numbered, and masks built from them. An entity sits on one of
// 32 layers; a mask holds one bit per layer. The engine gives meaning to two layers only:
// the default layer, where new entities start, and the layer that plain rays look
// through. What the other layers hold is up to the game, which names them in its own
// header and builds masks from those names with LayerMaskOf.
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace platform {

using LayerMask = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaysLayer = 2;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

// A layer given as a number or as a value of a game's layer enum.
template <class L>
concept LayerName = std::same_as<L, int> || (std::is_enum_v<L> && std::same_as<std::underlying_type_t<L>, int>);

template <LayerName L>
constexpr int LayerIndex(L layer) {
  return static_cast<int>(layer);
}

// The mask of exactly these layers: LayerMaskOf(Layer::Enemy, Layer::Detector).
template <LayerName... L>
constexpr LayerMask LayerMaskOf(L... layers) {
  return (LayerMask{0} | ... | LayerBit(LayerIndex(layers)));
}

// Every layer but these.
template <LayerName... L>
constexpr LayerMask AllLayersBut(L... layers) {
  return ~LayerMaskOf(layers...);
}

// What a ray looks at unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers = AllLayersBut(kIgnoreRaysLayer);

}  // namespace platform
