#include "learn/practice.h"
