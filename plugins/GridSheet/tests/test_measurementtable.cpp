#include "gridsheettestenv.h"
