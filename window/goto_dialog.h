// The speed-dial question of Ctrl+G: a small modal dialog over the window.
#pragma once
#include "directory/state/navigation_ops.h"
