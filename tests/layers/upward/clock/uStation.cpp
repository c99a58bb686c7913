#include "admin/forms/fOptions.h"
