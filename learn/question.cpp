#include "learn/question.h"
