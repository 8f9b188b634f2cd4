#include "learn/fsrs.h"
