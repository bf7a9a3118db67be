#include "client/ui/joystick/JoystickMap.h"

// TODO(M): the action map and its panel.
