#pragma once
// The plug-in's layers are the platform layer tree shared with the application's layer-backed
// document view.

#include "compatLayer.h"

using PluginLayer = compat::CALayer;
