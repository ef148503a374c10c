// The physics layer in one include: bodies, colliders, wheels, contacts and queries.
#pragma once

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/debug_view.h"
#include "engine/physics/joints.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/types.h"
#include "engine/physics/wheel_collider.h"
