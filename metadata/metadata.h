// The image metadata library: the one header its users include.
#pragma once

#include "exif_errors.h"
#include "exif_msg.h"
#include "exif_settings.h"
