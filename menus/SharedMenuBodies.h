#pragma once
// Menu bodies and entry lists that menus in different files share word for word.
#include "core/ItemId.h"

class MenuTemplate;

// The relays' limit-switch state, shown beside the contacts.
inline constexpr ItemId kLimitSwitchState[] = {ItemId::manu_relay_limit_switch_state};

// The device status: the general and the diagnosis page (the diagnosis
// window and the host's diagnosis entry menu).
void deviceStatus(MenuTemplate& m);
