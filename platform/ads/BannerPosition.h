#pragma once

namespace platform {

enum class BannerPosition { Top, Bottom };

}  // namespace platform
