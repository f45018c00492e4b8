// Identifiers of the setup's own resources (besides the payload), shared by the
// resource script and the program entry; those the windows load are the forms'.
#pragma once

#include "FormResources.h"

// The main icon comes first, so that the shell shows it for the executable and the
// taskbar button uses it; the window icon is a different image.
#define IDI_MAIN 1

// The application manifest.
#define IDR_MANIFEST 1
