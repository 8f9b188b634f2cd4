#include "learn/exam.h"
