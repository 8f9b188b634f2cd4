#include "learn/catalog.h"
