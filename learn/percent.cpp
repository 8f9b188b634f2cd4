#include "learn/percent.h"

#include <algorithm>
#include <cmath>

namespace lumitrak::learn {

int percent(const Share& share) {
    return share.asked <= 0 ? 0 : share.right * 100 / share.asked;
}

int percent(double share) {
    // 0.29 * 100 is 28.999…; no share of the learning mode is that close to a percent
    // without being it.
    constexpr double kSlack = 1e-9;
    return static_cast<int>(std::floor(std::clamp(share, 0.0, 1.0) * 100 + kSlack));
}

int settingPercent(double share) {
    return static_cast<int>(std::lround(share * 100));
}

} // namespace lumitrak::learn
