// The navigation layer in one include.
#pragma once

#include "engine/nav/agent.h"
#include "engine/nav/navmesh.h"
