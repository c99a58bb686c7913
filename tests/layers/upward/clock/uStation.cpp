#include "fOptions.h"
