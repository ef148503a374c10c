/*
 * Registers the component under its name; Awake in the header does the work.
 */
#include "game/DontDestroy.h"

#include "engine/core/register.h"

REGISTER_COMPONENT(DontDestroy) {}
