#include "learn/progress_file.h"
