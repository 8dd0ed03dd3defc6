#pragma once

// The slide-show controller has moved; this header forwards until its last caller includes the
// real one.
#include "Viewer/KXViewerCtrl.h"
