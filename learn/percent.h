// Every share the learning mode shows as a percentage, rounded one way everywhere: down, so
// that a score shown as the pass mark has reached it and 100 % means nothing was wrong.
#pragma once

namespace lumitrak::learn {

struct Share {
    int right = 0;
    int asked = 0;
};

// A share of answers as a whole percentage, rounded down: 2 of 3 is 66, 0 of 0 is 0.
int percent(const Share& share);

// A predicted share (0..1, kept within it) as a whole percentage, rounded down as above; a
// share a hair below a whole percent through floating point counts as that percent.
int percent(double share);

// A setting kept as a share, as the whole percent it is set in: 0.88 is 88.
int settingPercent(double share);

} // namespace lumitrak::learn
