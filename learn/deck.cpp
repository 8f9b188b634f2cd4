#include "learn/deck.h"
